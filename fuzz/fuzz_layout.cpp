// Arbitrary bytes through the layout reader, as a file's bytes and as a text,
// onto a layout panel on the main window, with the display's views and a text
// view of our own registered. The panel keeps sane bounds, every view stands on
// it, and whatever loaded saves to a text that loads back to the same text.
#include "foundation/TextCompare.h"
#include "platform/Exception.h"
#include "platform/gui/TRForm.h"
#include "views/BuiltInViews.h"
#include "views/TRViewBase.h"
#include "views/ViewRegistry.h"
#include "views/layoutfile/ColorText.h"
#include "views/layoutfile/TRXmlLoadView.h"
#include "views/layoutfile/TRXmlSaveView.h"
#include "views/layoutfile/XmlFunctions.h"

#include <QApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QLabel>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads its bounds, a caption, a colour text, an alignment and a font, as the
// display's text and table views do.
class FuzzTextView : public TRViewBase
{
public:
    explicit FuzzTextView(QWidget* Parent)
        : TRViewBase(QStringLiteral("FuzzTextView"), new QLabel(Parent), {})
    {}

    QString GetViewClassName() const override { return QStringLiteral("FuzzTextView"); }

protected:
    void SaveSettings(QDomElement& Viewer) override
    {
        const QRect bounds = GetControl()->geometry();
        XmlAddValue(Viewer, QStringLiteral("left"), QString::number(bounds.x()));
        XmlAddValue(Viewer, QStringLiteral("top"), QString::number(bounds.y()));
        XmlAddValue(Viewer, QStringLiteral("width"), QString::number(bounds.width()));
        XmlAddValue(Viewer, QStringLiteral("height"), QString::number(bounds.height()));
        XmlAddValue(Viewer, QStringLiteral("caption"), Caption);
        XmlAddValue(Viewer, QStringLiteral("color"), ColorToText(Color));
        XmlAddValue(Viewer, QStringLiteral("align"), AlignmentToStr(Alignment));
        QDomElement font = Viewer.ownerDocument().createElement(QStringLiteral("font"));
        XmlSaveFont(font, Font);
        Viewer.appendChild(font);
    }
    void LoadSetting(const QDomElement& Setting) override
    {
        const QString name = Setting.tagName();
        const QString text = Setting.text();
        QRect bounds = GetControl()->geometry();
        if (SameCompareText(name, u"left"))
            bounds.moveLeft(XmlToCoordinate(text));
        else if (SameCompareText(name, u"top"))
            bounds.moveTop(XmlToCoordinate(text));
        else if (SameCompareText(name, u"width"))
            bounds.setWidth(XmlToExtent(text));
        else if (SameCompareText(name, u"height"))
            bounds.setHeight(XmlToExtent(text));
        else if (SameCompareText(name, u"caption"))
            Caption = text;
        else if (SameCompareText(name, u"color"))
            Color = TextToColor(text);
        else if (SameCompareText(name, u"align"))
            Alignment = StrToAlignment(text).value_or(Alignment);
        else if (SameCompareText(name, u"font"))
            XmlLoadFont(Setting, Font);
        GetControl()->setGeometry(bounds);
    }
    void Refresh() override
    {
        auto* label = static_cast<QLabel*>(GetControl());
        label->setText(Caption);
        label->setAlignment(ToQtAlignment(Alignment));
        label->setFont(Font.ToQFont());
    }

private:
    QString Caption;
    TColor Color = Colors::clWindowText;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TRFont Font;
};

// The main window's layout panel and the views loaded onto it.
struct Screen
{
    TRForm Form{QStringLiteral("MainForm"), Colors::clWhite};
    TRPanel* Panel = new TRPanel(QStringLiteral("pCentral"), Colors::clBtnFace, &Form);
    std::vector<std::shared_ptr<IRViewBase>> Views;

    ~Screen()
    {
        for (const std::shared_ptr<IRViewBase>& view : Views)
            view->Detach();
    }

    TRViewPopupEvent Keep()
    {
        return [this](const std::shared_ptr<IRViewBase>& View) { Views.push_back(View); };
    }

    void CheckViews() const
    {
        const QRect bounds = Panel->geometry();
        const int most = LayoutBounds::MostCoordinate;
        Check(bounds.left() >= -most && bounds.left() <= most && bounds.top() >= -most &&
              bounds.top() <= most && bounds.width() <= most && bounds.height() <= most);
        for (const std::shared_ptr<IRViewBase>& view : Views)
            Check(view && view->GetControl() && view->GetControl()->parentWidget() == Panel);
    }

    QString Saved() const { return TRXmlSaveView().SaveToString(Panel, &Views); }
};

void LoadAndCheck(const std::function<void(Screen&)>& load)
{
    QString saved;
    {
        Screen screen;
        try {
            load(screen);
        } catch (const Exception&) {
            screen.CheckViews();
            return;
        }
        screen.CheckViews();
        saved = screen.Saved();
    }
    Screen again;
    try {
        TRXmlLoadView().LoadFromString(saved, again.Panel, again.Keep());
    } catch (const Exception&) {
        std::abort();
    }
    again.CheckViews();
    Check(again.Saved() == saved);
}
} // namespace

// Qt's font cache keeps the engines of every font asked for, where the leak
// checker cannot see them; what our own code allocates stays checked.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Gui.so\nleak:libfreetype.so\nleak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt takes its own arguments out of the list; libFuzzer's stay untouched.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    Q_UNUSED(argc);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(qtArgc, qtArgv);
    RegisterBuiltInViews();
    RegisterViewClass(QStringLiteral("FuzzTextView"),
                      [](QWidget* Parent) { return TRViewBase::Create<FuzzTextView>(Parent); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    LoadAndCheck(
        [&](Screen& screen) { TRXmlLoadView().LoadFromBytes(bytes, screen.Panel, screen.Keep()); });
    LoadAndCheck([&](Screen& screen) {
        TRXmlLoadView().LoadFromString(QString::fromUtf8(bytes), screen.Panel, screen.Keep());
    });
    // Deletions, and the font cache's clean-up timer.
    QCoreApplication::processEvents();
    return 0;
}
