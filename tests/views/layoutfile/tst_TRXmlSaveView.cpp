/*
 * Checks how TRXmlSaveView writes a panel, the form colour and a view list. It compares the exact
 * bytes written to a file or returned as a string, including CRLF line ends, two-space indents and
 * where each end tag falls. Round trips load with TRXmlLoadView and save again: shipped layouts
 * must come back byte for byte, and captions with markup, line breaks or characters XML cannot
 * hold must come back as expected. A failure test makes the write fail by lowering the process's
 * file size limit, making the folder read-only, or pointing at a folder or a missing folder. It
 * then checks the message, that the previous file is unchanged, and that nothing is left behind.
 */
#include "views/layoutfile/TRXmlSaveView.h"

#include "support/FileContents.h"
#include "support/LayoutTestScreen.h"
#include "support/RaisedMessage.h"
#include "support/TemporaryRootDir.h"
#include "views/BuiltInViews.h"
#include "views/layoutfile/TRXmlLoadView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/fsuid.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {
using Setup = void (*)(LayoutTestScreen&);

// Ends every line, including the last, with CRLF, so the expected file ends with a line break
// after </view>.
QString CrLfText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + u"\r\n"_s;
    return text;
}

// The empty middle entry becomes an empty line between the declaration and <view>.
const QStringList Head{u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s, QString(), u"<view>"_s};

// The bounds of the panel as the screen starts.
const QStringList StartBounds{u"  <panelLeft>10</panelLeft>"_s, u"  <panelTop>20</panelTop>"_s,
                              u"  <panelWidth>300</panelWidth>"_s,
                              u"  <panelHeight>200</panelHeight>"_s};

// Lowers the file size limit so that writes fail as on a full disk.
class FullDisk
{
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process. Only the soft limit is lowered, so the destructor can raise it back; the limit
    // covers the whole process.
    explicit FullDisk(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores both saved limits; SIGXFSZ stays ignored.
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved{};
};

// Root writes wherever it likes; as long as this object lives, this thread
// reaches files as the unprivileged user "nobody" instead, so that folder
// permissions hold. For other users it changes nothing.
class OrdinaryUser
{
public:
    // setfsuid returns the previous filesystem user id, which is kept so the destructor can switch
    // back.
    OrdinaryUser()
        : saved(setfsuid(NobodyUid))
    {}
    ~OrdinaryUser() { setfsuid(saved); }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    static constexpr uid_t NobodyUid = 65534;
    // Held as int because setfsuid returns int.
    int saved;
};
} // namespace

class tst_TRXmlSaveView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The built-in views are needed to load the shipped layouts.
    void initTestCase()
    {
        LayoutTestScreen::RegisterTestViews();
        RegisterBuiltInViews();
    }

    // The shipped layouts were written by this writer: loaded with the real
    // views and saved again, each gives its own bytes back.
    void shippedLayoutSavesToItsOwnBytes_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* name :
             {"Q-Practice and qualifying.xml", "Q-Small screen practice and qualifying.xml",
              "R-Race.xml", "R-Small screen race.xml"})
            QTest::newRow(name) << QFINDTESTDATA(u"../../../resources/layouts/"_s +
                                                 QString::fromLatin1(name));
        // Every view kind, with settings none of them has by default: tables
        // with moved, hidden and restyled columns (the glyph column moved in
        // one of them), a caption with markup and a line break, colours as
        // identifiers, system colours and "$" values, fonts with styles.
        QTest::newRow("every view kind")
            << qEnvironmentVariable("VARLIX_TEST_DATA") + u"/layouts/Every view kind.xml"_s;
    }
    // Loads the layout, saves it to a new file, and needs the same bytes back.
    void shippedLayoutSavesToItsOwnBytes()
    {
        QFETCH(QString, path);
        const QByteArray original = ReadFile(path);
        // Fails early, naming the path, when the file was not found or is not XML.
        QVERIFY2(original.startsWith("<?xml"), qPrintable(path));
        // Writes a small logo.png into the temporary root before loading, so a layout that names
        // that picture finds one.
        TemporaryRootDir root;
        QImage logo(16, 8, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        QVERIFY(root.WritePicture(u"logo.png"_s, logo));
        LayoutTestScreen screen;

        TRXmlLoadView().Load(path, screen.Panel(), screen.Keep());
        const QString saved = root.FilePath(u"saved.xml"_s);
        TRXmlSaveView().Save(saved, screen.Panel(), &screen.Views);

        // Every <Viewer> in the file must have become a view; none may be skipped.
        QCOMPARE(screen.Views.size(), std::size_t(original.count("<Viewer>")));
        QCOMPARE(ReadFile(saved), original);
    }

    // onForm puts the panel on the main window, which decides whether panelBGColor is written.
    void writesExactFile_data()
    {
        QTest::addColumn<bool>("onForm");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("lines");

        // Off the main window no panelBGColor is written. A colour with no name is written as "$"
        // and eight hex digits, and a negative left as is.
        QTest::newRow("panel alone, no view list")
            << false << Setup([](LayoutTestScreen& screen) {
                   screen.Panel()->SetColor(TColor(0x00B9FFFF));
                   screen.Panel()->setGeometry(-5, 0, 1920, 1080);
               })
            << Head + QStringList{u"  <panelColor>$00B9FFFF</panelColor>"_s,
                                  u"  <panelLeft>-5</panelLeft>"_s, u"  <panelTop>0</panelTop>"_s,
                                  u"  <panelWidth>1920</panelWidth>"_s,
                                  u"  <panelHeight>1080</panelHeight></view>"_s};
        // On the main window the form colour follows panelColor as panelBGColor. An empty caption
        // is written as an open and close tag, not self-closed.
        QTest::newRow("panel on the main window, label with an empty caption")
            << true << Setup([](LayoutTestScreen& screen) {
                   screen.Panel()->SetColor(Colors::clGreen);
                   screen.Form().SetColor(Colors::clInactiveCaptionText);
                   screen.Add<LabelTestView>(QString());
               })
            << Head +
                   QStringList{u"  <panelColor>clGreen</panelColor>"_s,
                               u"  <panelBGColor>clInactiveCaptionText</panelBGColor>"_s} +
                   StartBounds +
                   QStringList{u"  <Viewer>"_s, u"    <className>LabelTestView</className>"_s,
                               u"    <caption></caption></Viewer></view>"_s};
        // &, < and > become entities and CR becomes &#xD;, since a raw CR would be normalised away
        // when read. LF is written raw and so splits the line.
        QTest::newRow("markup and CR as references, LF as a line break of the file")
            << false << Setup([](LayoutTestScreen& screen) {
                   screen.Add<LabelTestView>(u"a&b<c>d\re/f\ng"_s);
               })
            << Head + QStringList{u"  <panelColor>clBtnFace</panelColor>"_s} + StartBounds +
                   QStringList{u"  <Viewer>"_s, u"    <className>LabelTestView</className>"_s,
                               u"    <caption>a&amp;b&lt;c&gt;d&#xD;e/f"_s,
                               u"g</caption></Viewer></view>"_s};
        // Non-ASCII text, the emoji included, is written as UTF-8 without escapes. Inside a font
        // the colour is written as a signed integer, not a name. Each true style flag becomes its
        // own <style> element, here bold then strike-out.
        QTest::newRow("views in list order, the last with a font with styles")
            << false << Setup([](LayoutTestScreen& screen) {
                   screen.Add<LabelTestView>(u"Zürich \U0001F3C1"_s);
                   auto view = screen.Add<FontLabelTestView>(u"Laps"_s);
                   view->Font = TRFont{
                       u"Arial"_s, Colors::clInactiveCaptionText, 12, true, false, false, true};
               })
            << Head + QStringList{u"  <panelColor>clBtnFace</panelColor>"_s} + StartBounds +
                   QStringList{u"  <Viewer>"_s,
                               u"    <className>LabelTestView</className>"_s,
                               u"    <caption>Zürich \U0001F3C1</caption></Viewer>"_s,
                               u"  <Viewer>"_s,
                               u"    <className>FontLabelTestView</className>"_s,
                               u"    <caption>Laps</caption>"_s,
                               u"    <font>"_s,
                               u"      <name>Arial</name>"_s,
                               u"      <color>-16777197</color>"_s,
                               u"      <size>12</size>"_s,
                               u"      <style>fsBold</style>"_s,
                               u"      <style>fsStrikeOut</style></font></Viewer></view>"_s};
    }
    // The same expected text must appear in three places: the file as UTF-8, SaveToString with the
    // same list, and SaveToString with an empty vector in place of the null list.
    void writesExactFile()
    {
        QFETCH(bool, onForm);
        QFETCH(Setup, setup);
        QFETCH(QStringList, lines);
        LayoutTestScreen screen(onForm);
        setup(screen);
        // A screen without views passes a null list, so the null case is exercised.
        const auto* list = screen.Views.empty() ? nullptr : &screen.Views;
        QTemporaryDir folder;
        const QString path = folder.filePath(u"layout.xml"_s);

        TRXmlSaveView().Save(path, screen.Panel(), list);

        const QString expected = CrLfText(lines);
        QCOMPARE(ReadFile(path), expected.toUtf8());
        QCOMPARE(TRXmlSaveView().SaveToString(screen.Panel(), list), expected);
        const std::vector<std::shared_ptr<IRViewBase>> none;
        QCOMPARE(TRXmlSaveView().SaveToString(screen.Panel(), list ? list : &none), expected);
    }

    void savedLayoutLoadsToTheSameBytes_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("readBack");

        QTest::newRow("plain") << u"Best lap"_s << u"Best lap"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks only") << u"  "_s << u"  "_s;
        QTest::newRow("line feed only") << u"\n"_s << u"\n"_s;
        QTest::newRow("line breaks of every kind") << u"a\r\nb\rc\nd\n"_s << u"a\r\nb\rc\nd\n"_s;
        QTest::newRow("tab and blanks around") << u" \ta b\t "_s << u" \ta b\t "_s;
        QTest::newRow("markup") << u"<b>&amp;</b> ]]> \"x\" 'y'"_s
                                << u"<b>&amp;</b> ]]> \"x\" 'y'"_s;
        QTest::newRow("non-ASCII") << u"Ærø \U0001F3C1 日本"_s << u"Ærø \U0001F3C1 日本"_s;
        // The control characters and U+FFFF are dropped on saving, so only "abc" comes back.
        QTest::newRow("characters XML cannot hold left out")
            << u"a\u0001b\u001Bc\uFFFF"_s << u"abc"_s;
    }
    // Non-default panel, form and geometry values must survive a save and load, and saving the
    // loaded screen must repeat the first file byte for byte.
    void savedLayoutLoadsToTheSameBytes()
    {
        QFETCH(QString, caption);
        QFETCH(QString, readBack);
        LayoutTestScreen first;
        first.Panel()->SetColor(TColor(0x00B9FFFF));
        first.Form().SetColor(Colors::clNone);
        first.Panel()->setGeometry(-3, 40, 1024, 700);
        first.Add<LabelTestView>(caption);
        // The font name is the caption too, so it goes through the same escaping inside <font>.
        first.Add<FontLabelTestView>(caption)->Font =
            TRFont{caption, -1, 30, false, true, true, false};
        QTemporaryDir folder;
        const QString firstPath = folder.filePath(u"first.xml"_s);
        const QString secondPath = folder.filePath(u"second.xml"_s);
        TRXmlSaveView().Save(firstPath, first.Panel(), &first.Views);

        LayoutTestScreen second;
        TRXmlLoadView().Load(firstPath, second.Panel(), second.Keep());
        TRXmlSaveView().Save(secondPath, second.Panel(), &second.Views);

        QCOMPARE(second.Described(),
                 (QStringList{u"LabelTestView:"_s + readBack, u"FontLabelTestView:"_s + readBack}));
        QCOMPARE(std::dynamic_pointer_cast<FontLabelTestView>(second.Views.back())->Font.Name,
                 readBack);
        QCOMPARE(second.Panel()->GetColor(), TColor(0x00B9FFFF));
        QCOMPARE(second.Form().GetColor(), Colors::clNone);
        QCOMPARE(second.Panel()->geometry(), QRect(-3, 40, 1024, 700));
        QCOMPARE(ReadFile(secondPath), ReadFile(firstPath));
    }

    void failedSaveKeepsThePreviousFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("captionLength");
        // The 64-byte limit is below any layout this writes.
        QTest::newRow("full disk") << u"full disk"_s << 60;
        // More than the file's write buffer goes to the disk at once, and the
        // write stops short without an error.
        QTest::newRow("full disk, a layout larger than the write buffer")
            << u"full disk"_s << 40000;
        QTest::newRow("read-only folder") << u"read-only folder"_s << 60;
        QTest::newRow("name of a folder") << u"name of a folder"_s << 60;
        QTest::newRow("missing folder") << u"missing folder"_s << 60;
    }
    void failedSaveKeepsThePreviousFile()
    {
        QFETCH(QString, failure);
        QFETCH(int, captionLength);
        LayoutTestScreen screen;
        // The caption length sets the size of the layout written.
        screen.Add<LabelTestView>(QString(captionLength, u'x'));
        QTemporaryDir folder;
        QDir dir(folder.path());
        QString path = folder.filePath(u"layout.xml"_s);
        // The existing file must still read "previous layout" after the failed save.
        QFile previous(path);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous layout");
        previous.close();

        std::unique_ptr<FullDisk> fullDisk;
        std::optional<OrdinaryUser> ordinaryUser;
        if (failure == u"full disk") {
            fullDisk = std::make_unique<FullDisk>(64);
        } else if (failure == u"read-only folder") {
            // Makes the folder read-only, then switches file access to an unprivileged user, since
            // root ignores folder permissions. Others keep read and search rights, so the folder
            // can still be entered.
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadOther | QFile::ExeOther));
            ordinaryUser.emplace();
            // If a write still succeeds, this user ignores folder permissions: restore access and
            // skip the row.
            QFile probe(folder.filePath(u"probe"_s));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                ordinaryUser.reset();
                QFile::setPermissions(folder.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("This user writes into read-only folders.");
            }
        } else if (failure == u"name of a folder") {
            // The target path names a folder, so the file cannot be created there.
            QVERIFY(dir.mkdir(u"layout2.xml"_s));
            path = folder.filePath(u"layout2.xml"_s);
        } else {
            // The parent folder does not exist.
            path = folder.filePath(u"missing/layout.xml"_s);
        }

        const QString error =
            RaisedMessage([&] { TRXmlSaveView().Save(path, screen.Panel(), &screen.Views); });
        // Restores the limit, user and permissions before any check, so that an early return from
        // a failed check leaves none of them changed and QTemporaryDir can delete the folder.
        fullDisk.reset();
        ordinaryUser.reset();
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // The message must start with this text and carry some reason after it.
        const QString start = u"Cannot create file \""_s + path + u"\". "_s;
        QVERIFY2(error.startsWith(start) && error.size() > start.size(), qPrintable(error));
        QCOMPARE(ReadFile(folder.filePath(u"layout.xml"_s)), QByteArray("previous layout"));
        // Only layout.xml may remain, hidden files included, so a failed save leaves no temporary
        // file behind.
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden), QStringList{u"layout.xml"_s});
    }
};

QTEST_MAIN(tst_TRXmlSaveView)
#include "tst_TRXmlSaveView.moc"
