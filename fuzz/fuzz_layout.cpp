// Arbitrary bytes through the layout reader, as a file's bytes and as a text,
// onto a layout panel on the main window, with the display's views registered.
// The panel and every view keep sane bounds, every view stands on the panel,
// and whatever loaded saves to a text that loads back to the same text.
#include "platform/Exception.h"
#include "platform/gui/TRForm.h"
#include "views/BuiltInViews.h"
#include "views/ViewRegistry.h"
#include "views/layoutfile/TRXmlLoadView.h"
#include "views/layoutfile/TRXmlSaveView.h"
#include "views/layoutfile/XmlFunctions.h"

#include <QApplication>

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

// Whether Bounds lie where the layout reader keeps the panel and every view.
bool WithinReach(const QRect& Bounds)
{
    const int most = LayoutBounds::MostCoordinate;
    return Bounds.left() >= -most && Bounds.left() <= most && Bounds.top() >= -most &&
           Bounds.top() <= most && Bounds.width() >= 0 && Bounds.width() <= most &&
           Bounds.height() >= 0 && Bounds.height() <= most;
}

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
        Check(WithinReach(Panel->geometry()));
        for (const std::shared_ptr<IRViewBase>& view : Views) {
            Check(view && view->GetControl() && view->GetControl()->parentWidget() == Panel);
            Check(WithinReach(view->GetControl()->geometry()));
        }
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
