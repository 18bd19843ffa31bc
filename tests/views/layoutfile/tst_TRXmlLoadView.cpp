/*
 * Checks how TRXmlLoadView reads a layout into a panel. Each data row writes bytes to a temporary
 * file, loads them into a fresh LayoutTestScreen, and compares the views handed to the keep
 * callback, the panel colour and geometry, the form colour and the start of any raised message.
 * The rows cover the XML forms the reader accepts, which elements it skips, how it reads numbers
 * and colours, and how an error stops the load either partway or before anything is applied. The
 * remaining tests load from text, from empty and unreadable files, onto a panel off the main
 * window, and without a keep callback. One test checks when a view is handed over relative to
 * reading its settings.
 */
#include "views/layoutfile/TRXmlLoadView.h"

#include "platform/Exception.h"
#include "support/LayoutTestScreen.h"
#include "support/RaisedMessage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Raises when it meets a "fail" element, as a view does on a picture it
// cannot read.
class RaisingTestView : public LabelTestView
{
public:
    using LabelTestView::LabelTestView;
    // Matches the name registered in initTestCase; the expected descriptions start with it, as in
    // "RaisingTestView:created".
    QString GetViewClassName() const override { return u"RaisingTestView"_s; }

protected:
    // Runs for each child element of the Viewer. A "fail" element throws before the base class
    // sees it, so the view already exists and has been handed over when the load stops.
    void LoadSetting(const QDomElement& Setting) override
    {
        if (Setting.tagName() == u"fail")
            throw Exception(u"view error"_s);
        // Every other element, such as the caption, gets the label view's own handling.
        LabelTestView::LoadSetting(Setting);
    }
};

// Puts body inside a UTF-8 declaration, a CRLF and a <view> document element. The body is inserted
// unescaped, so rows that expect success must pass well-formed XML.
QByteArray Layout(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<view>" + body + "</view>";
}

// Puts className first, which the loader needs (see the row "className not first"). Both arguments
// go in unescaped, so a caption may carry CDATA or markup.
QByteArray Viewer(const QByteArray& className, const QByteArray& caption)
{
    return "<Viewer><className>" + className + "</className><caption>" + caption +
           "</caption></Viewer>";
}

// Expected panel geometry whenever a layout sets no bounds, matching the screen's starting panel:
// x 10, y 20, width 300, height 200.
const QRect Initial(10, 20, 300, 200);
} // namespace

class tst_TRXmlLoadView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests, so every class name used in the rows resolves when a Viewer is
    // read.
    void initTestCase()
    {
        LayoutTestScreen::RegisterTestViews();
        RegisterViewClass(u"RaisingTestView"_s, [](QWidget* parent) {
            // Each created view starts with the text "created". That text stays in its description
            // when its load stops early, as in the "error of a view" row.
            return TRViewBase::Create<RaisingTestView>(parent, u"created"_s);
        });
    }

    void loadsFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("views");
        QTest::addColumn<TColor>("panelColor");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<TColor>("formColor");
        QTest::addColumn<QString>("error"); // the start of the message; empty: none

        // Expected colours for a layout that leaves them unset: panel clBtnFace, form clWhite.
        const TColor face = Colors::clBtnFace;
        const TColor white = Colors::clWhite;
        const TColor red = Colors::clRed;

        // panelBGColor sets the form's colour and not the panel's. Here the panel becomes red and
        // the form navy.
        QTest::newRow("as written here")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<view>\r\n"
               "  <panelColor>clRed</panelColor>\r\n  <panelBGColor>clNavy</panelBGColor>\r\n"
               "  <panelLeft>1</panelLeft>\r\n  <panelTop>2</panelTop>\r\n"
               "  <panelWidth>3</panelWidth>\r\n  <panelHeight>4</panelHeight>\r\n"
               "  <Viewer>\r\n    <className>LabelTestView</className>\r\n"
               "    <caption>a</caption></Viewer></view>\r\n"_ba
            << QStringList{u"LabelTestView:a"_s} << red << QRect(1, 2, 3, 4) << Colors::clNavy
            << QString();
        // An empty panelLeft reads as 0, like any non-integer, so only x changes from 10 to 0. An
        // empty caption gives the description "LabelTestView:".
        QTest::newRow("self-closing tags")
            << Layout("<panelLeft/><Viewer><className>LabelTestView</className><caption/></Viewer>")
            << QStringList{u"LabelTestView:"_s} << face << QRect(0, 20, 300, 200) << white
            << QString();
        // Whitespace between elements is ignored. panelTop 7 replaces only y, giving (10, 7, 300,
        // 200).
        QTest::newRow("LF-only lines, tabs, no declaration")
            << "<view>\n\t<panelTop>7</panelTop>\n\t<Viewer>\n\t\t<className>LabelTestView"
               "</className>\n\t\t<caption>b</caption>\n\t</Viewer>\n</view>\n"_ba
            << QStringList{u"LabelTestView:b"_s} << face << QRect(10, 7, 300, 200) << white
            << QString();
        // Comments split the text but are dropped when it is read, so "cl<!-- c -->Red" reads as
        // clRed and the caption reads as "ce".
        QTest::newRow("comments and processing instructions")
            << "<!-- by hand --><view><?editor x?><panelColor>cl<!-- c -->Red</panelColor>"
               "<Viewer><!-- first --><className>LabelTestView</className>"
               "<caption>c<!-- d -->e</caption></Viewer></view>"_ba
            << QStringList{u"LabelTestView:ce"_s} << red << Initial << white << QString();
        // Only element text counts. panelWidth 640 replaces the width alone.
        QTest::newRow("attributes ignored")
            << "<view version=\"2\"><panelWidth unit=\"px\">640</panelWidth><Viewer id=\"1\">"
               "<className kind=\"x\">LabelTestView</className><caption lang=\"de\">f</caption>"
               "</Viewer></view>"_ba
            << QStringList{u"LabelTestView:f"_s} << face << QRect(10, 20, 640, 200) << white
            << QString();
        // The UTF-8 byte-order mark in front of the declaration is skipped.
        QTest::newRow("byte-order mark")
            << "\xEF\xBB\xBF" + Layout(Viewer("LabelTestView", "g"))
            << QStringList{u"LabelTestView:g"_s} << face << Initial << white << QString();
        // Element names, colour identifiers and class names compare without case. The description
        // uses the registered spelling "LabelTestView".
        QTest::newRow("names and values in capitals")
            << "<VIEW><PANELCOLOR>CLRED</PANELCOLOR><PANELLEFT>3</PANELLEFT><VIEWER><CLASSNAME>"
               "LABELTESTVIEW</CLASSNAME><CAPTION>h</CAPTION></VIEWER></VIEW>"_ba
            << QStringList{u"LabelTestView:h"_s} << red << QRect(3, 20, 300, 200) << white
            << QString();
        // A Viewer whose first child is not className makes no view and raises nothing; the next
        // Viewer still loads.
        QTest::newRow("className not first: no view")
            << Layout("<Viewer><caption>i</caption><className>LabelTestView</className></Viewer>" +
                      Viewer("LabelTestView", "j"))
            << QStringList{u"LabelTestView:j"_s} << face << Initial << white << QString();
        // Unknown names are skipped silently. " LabelTestView" with a leading blank is unknown
        // too, because class names are not trimmed.
        QTest::newRow("class names not registered skipped")
            << Layout(Viewer("ViewNothing", "k") + Viewer(" LabelTestView", "k") +
                      Viewer("FontLabelTestView", "l"))
            << QStringList{u"FontLabelTestView:l"_s} << face << Initial << white << QString();
        // A Viewer with no child element is skipped, whether it is empty, holds the class name as
        // text, or holds a blank.
        QTest::newRow("viewer elements without children skipped")
            << Layout("<Viewer/><Viewer>LabelTestView</Viewer><Viewer> </Viewer>" +
                      Viewer("LabelTestView", "m"))
            << QStringList{u"LabelTestView:m"_s} << face << Initial << white << QString();
        // Caption text is kept exactly: two blanks stay two blanks, and CDATA yields the literal
        // "<&>".
        QTest::newRow("white space and character data kept")
            << Layout(Viewer("LabelTestView", "  ") + Viewer("LabelTestView", "<![CDATA[<&>]]>"))
            << QStringList{u"LabelTestView:  "_s, u"LabelTestView:<&>"_s} << face << Initial
            << white << QString();
        // The declared encoding is honoured, so the bytes \xFC and \xE4 read as ü and ä.
        QTest::newRow("declared ISO-8859-1")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<view>" +
                   Viewer("LabelTestView", "Z\xFCrich \xE4") + "</view>"
            << QStringList{u"LabelTestView:Zürich ä"_s} << face << Initial << white << QString();
        // Only direct children of the document element are read. The Viewer inside <group> is
        // ignored, <title> is skipped, and panelHeight 50 still applies.
        QTest::newRow("document element of any name, other elements skipped")
            << "<layout><title>x</title><group>" + Viewer("LabelTestView", "n") +
                   "</group><panelHeight>50</panelHeight></layout>"
            << QStringList() << face << QRect(10, 20, 300, 50) << white << QString();
        // Colours may be decimal integers or "$"-prefixed hex; both are taken as raw TColor
        // values.
        QTest::newRow("colours as integers")
            << Layout("<panelColor>255</panelColor><panelBGColor>$00B9FFFF</panelBGColor>")
            << QStringList() << TColor(255) << Initial << TColor(0x00B9FFFF) << QString();
        // "1e3", a blank and "12px" read as 0. "$100" is hex, giving width 256.
        QTest::newRow("bounds that are no integers read as 0")
            << Layout("<panelLeft>1e3</panelLeft><panelTop> </panelTop>"
                      "<panelWidth>$100</panelWidth><panelHeight>12px</panelHeight>")
            << QStringList() << face << QRect(0, 0, 256, 0) << white << QString();
        // Positions are clamped to -32767…32767 and sizes to 0…32767: -2147483648 → -32767, 99999
        // → 32767, 2147483647 → 32767, -5 → 0.
        QTest::newRow("bounds limited to what a window system places")
            << Layout("<panelLeft>-2147483648</panelLeft><panelTop>99999</panelTop>"
                      "<panelWidth>2147483647</panelWidth><panelHeight>-5</panelHeight>")
            << QStringList() << face << QRect(-32767, 32767, 32767, 0) << white << QString();
        // Settings apply in document order until "nothing" fails as a colour. panelLeft 5, view o
        // and red stay applied; panelTop 7 and view p are never read, and the form stays white.
        QTest::newRow("bad colour ends the load, keeping what came before")
            << Layout("<panelLeft>5</panelLeft>" + Viewer("LabelTestView", "o") +
                      "<panelColor>clRed</panelColor><panelBGColor>nothing</panelBGColor>"
                      "<panelTop>7</panelTop>" +
                      Viewer("LabelTestView", "p"))
            << QStringList{u"LabelTestView:o"_s} << red << QRect(5, 20, 300, 200) << white
            << u"'nothing' is not a valid integer value"_s;
        // The raising view is kept with its initial text and no caption applied. panelTop 7 and
        // view r after it are never reached.
        QTest::newRow("error of a view ends the load after the view was handed over")
            << Layout("<panelLeft>5</panelLeft><Viewer><className>RaisingTestView</className>"
                      "<caption>q</caption><fail/></Viewer><panelTop>7</panelTop>" +
                      Viewer("LabelTestView", "r"))
            << QStringList{u"RaisingTestView:created"_s} << face << QRect(5, 20, 300, 200) << white
            << u"view error"_s;
        // Expects exactly MostViews descriptions; the message text below assumes that limit is
        // 1000.
        QStringList allowed;
        for (int i = 0; i < LayoutFileLimits::MostViews; ++i)
            allowed.append(u"LabelTestView:v"_s);
        // MostViews + 1 viewers: the first MostViews are handed over, then the extra one raises,
        // and panelTop 7 is never applied.
        QTest::newRow("views beyond the most a layout holds end the load")
            << Layout("<panelLeft>5</panelLeft>" +
                      Viewer("LabelTestView", "v").repeated(LayoutFileLimits::MostViews + 1) +
                      "<panelTop>7</panelTop>")
            << allowed << face << QRect(5, 20, 300, 200) << white
            << u"The layout holds more than 1000 views."_s;
        // The mismatched end tag makes the document ill-formed. The parse fails before anything is
        // applied, so even the earlier panelColor and view are dropped.
        QTest::newRow("not well-formed: nothing applied")
            << Layout("<panelColor>clRed</panelColor>" + Viewer("LabelTestView", "s") +
                      "<panelLeft>5</panelTop>")
            << QStringList() << face << Initial << white << u"Parser error."_s;
        // Three hundred nested elements are rejected like ill-formed XML, with nothing applied.
        QTest::newRow("nested too deeply: nothing applied")
            << Layout("<panelColor>clRed</panelColor>" + QByteArray("<a>").repeated(300) +
                      QByteArray("</a>").repeated(300))
            << QStringList() << face << Initial << white << u"Parser error."_s;
    }
    // Each row gets its own folder and screen, so no state carries over between rows.
    void loadsFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, views);
        QFETCH(TColor, panelColor);
        QFETCH(QRect, bounds);
        QFETCH(TColor, formColor);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"layout.xml"_s);
        QFile written(path);
        // The whole buffer must reach the file; a short write would test different bytes.
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(file) == file.size());
        written.close();
        LayoutTestScreen screen;

        // RaisedMessage yields the message of any exception thrown by Load, and an empty string
        // when none is thrown, as the check below assumes.
        const QString raised =
            RaisedMessage([&] { TRXmlLoadView().Load(path, screen.Panel(), screen.Keep()); });

        // Only the start of the message is compared, so details after it may vary; the full
        // message is printed on failure.
        QVERIFY2(error.isEmpty() ? raised.isEmpty() : raised.startsWith(error), qPrintable(raised));
        QCOMPARE(screen.Described(), views);
        QCOMPARE(screen.Panel()->GetColor(), panelColor);
        QCOMPARE(screen.Panel()->geometry(), bounds);
        QCOMPARE(screen.Form().GetColor(), formColor);
        // Every kept view's control must end up as a child of the panel.
        for (const std::shared_ptr<IRViewBase>& view : screen.Views)
            QCOMPARE(view->GetControl()->parentWidget(), screen.Panel());
    }

    void loadsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("views");
        QTest::addColumn<TColor>("panelColor");

        // Empty text loads nothing and must not throw, since loadsText calls LoadFromString
        // without catching.
        QTest::newRow("empty: nothing") << QString() << QStringList() << Colors::clBtnFace;
        QTest::newRow("byte-order mark") << u"\uFEFF<view><panelColor>clRed</panelColor></view>"_s
                                         << QStringList() << Colors::clRed;
        // Text is already decoded, so the ISO-8859-1 declaration is ignored. A character outside
        // Latin-1, the emoji, survives.
        QTest::newRow("declared encoding does not apply to text")
            << u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><view>"_s +
                   QString::fromUtf8(Viewer("LabelTestView", "Zürich \U0001F3C1")) + u"</view>"_s
            << QStringList{u"LabelTestView:Zürich \U0001F3C1"_s} << Colors::clBtnFace;
    }
    // No row sets bounds, so the geometry must stay Initial.
    void loadsText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, views);
        QFETCH(TColor, panelColor);
        LayoutTestScreen screen;

        TRXmlLoadView().LoadFromString(text, screen.Panel(), screen.Keep());

        QCOMPARE(screen.Described(), views);
        QCOMPARE(screen.Panel()->GetColor(), panelColor);
        QCOMPARE(screen.Panel()->geometry(), Initial);
    }

    // A zero-byte file is not treated as ill-formed: Load is called directly, so any exception
    // would fail the test.
    void emptyFileDoesNothing()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"empty.xml"_s);
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        LayoutTestScreen screen;

        TRXmlLoadView().Load(path, screen.Panel(), screen.Keep());

        QVERIFY(screen.Views.empty());
        QCOMPARE(screen.Panel()->GetColor(), Colors::clBtnFace);
        QCOMPARE(screen.Panel()->geometry(), Initial);
    }

    // Each name fails in its own way: it does not exist, it is a folder, or it is one byte over
    // MostBytes.
    void fileThatCannotBeReadRaises_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << u"missing.xml"_s;
        QTest::newRow("a folder") << u"folder.xml"_s;
        QTest::newRow("larger than a layout") << u"huge.xml"_s;
    }
    void fileThatCannotBeReadRaises()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        // Every row creates all three cases, so each row's name finds its case in place.
        QVERIFY(QDir(folder.path()).mkdir(u"folder.xml"_s));
        QFile huge(folder.filePath(u"huge.xml"_s));
        // resize makes the file one byte over the limit without writing any data.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(LayoutFileLimits::MostBytes + 1));
        huge.close();
        const QString path = folder.filePath(name);
        LayoutTestScreen screen;

        const QString error =
            RaisedMessage([&] { TRXmlLoadView().Load(path, screen.Panel(), screen.Keep()); });

        // The message must quote the full path in double quotes.
        QVERIFY2(error.contains(u'"' + path + u'"'), qPrintable(error));
        QVERIFY(screen.Views.empty());
    }

    // With false, the panel is not on the main window. panelBGColor is then not even read as a
    // colour: "nothing" raises no error, the load goes on to panelColor, and the host's palette
    // and the form colour stay unchanged.
    void backgroundOnlyOnTheMainWindow()
    {
        LayoutTestScreen screen(false);
        const QColor hostColor = screen.Panel()->parentWidget()->palette().color(QPalette::Window);

        TRXmlLoadView().LoadFromString(
            u"<view><panelBGColor>nothing</panelBGColor><panelColor>clRed</panelColor></view>"_s,
            screen.Panel(), screen.Keep());

        QCOMPARE(screen.Panel()->GetColor(), Colors::clRed);
        QCOMPARE(screen.Panel()->parentWidget()->palette().color(QPalette::Window), hostColor);
        QCOMPARE(screen.Form().GetColor(), Colors::clWhite);
    }

    // The callback sees text "created" and one refresh, so each view is handed over before its
    // settings are read. Afterwards the captions are in place and the first view has refreshed
    // twice.
    void viewHandedOverBeforeItReadsItsSettings()
    {
        LayoutTestScreen screen;
        QStringList seen;
        const auto keep = screen.Keep();

        TRXmlLoadView().LoadFromString(
            QString::fromUtf8(
                Layout(Viewer("LabelTestView", "one") + Viewer("LabelTestView", "two"))),
            screen.Panel(), [&](const std::shared_ptr<IRViewBase>& view) {
                const auto* label = dynamic_cast<const LabelTestView*>(view.get());
                seen << label->Label()->text() + u'/' + QString::number(label->Refreshes);
                QCOMPARE(view->GetControl()->parentWidget(), screen.Panel());
                // Forwards to the screen's keep, so Views and Described see the views; otherwise
                // they would not be kept.
                keep(view);
            });

        QCOMPARE(seen, (QStringList{u"created/1"_s, u"created/1"_s}));
        QCOMPARE(screen.Described(), (QStringList{u"LabelTestView:one"_s, u"LabelTestView:two"_s}));
        QCOMPARE(dynamic_cast<LabelTestView*>(screen.Views.front().get())->Refreshes, 2);
    }

    void loadsWithoutViewCreatedStep()
    {
        LayoutTestScreen screen;

        TRXmlLoadView().LoadFromString(QString::fromUtf8(Layout("<panelColor>clRed</panelColor>" +
                                                                Viewer("LabelTestView", "x"))),
                                       screen.Panel(), nullptr);

        // A null callback is allowed. Panel settings still apply while the unkept view is
        // destroyed; QTRY_VERIFY waits on the event loop until its label is gone.
        QCOMPARE(screen.Panel()->GetColor(), Colors::clRed);
        // Nobody keeps the view, so it goes with its control.
        QTRY_VERIFY(screen.Panel()->findChildren<QLabel*>().isEmpty());
    }
};

QTEST_MAIN(tst_TRXmlLoadView)
#include "tst_TRXmlLoadView.moc"
