/*
 * Tests the picture view, which shows a file looked up by its bare name in the program root
 * folder, stretched over its control. A TemporaryRootDir member provides that folder, and
 * initTestCase fills it with a red-and-blue test picture under several names, plus a folder named
 * like a picture. Each test compares a grab of the control with an image painted the same way, and
 * checks the file name through GetFileName, the accessible name and the saved layout XML.
 * Unreadable files must raise an Exception and leave name and picture as they were, while the
 * properties dialog turns such errors into a message.
 */
#include "views/values/TRViewPicture.h"

#include "foundation/RegistrySettings.h"
#include "platform/Exception.h"
#include "support/DialogScript.h"
#include "support/LayoutTestScreen.h"
#include "support/MessageCapture.h"
#include "support/TemporaryRootDir.h"
#include "support/ViewChecks.h"
#include "support/ViewFixture.h"
#include "views/Pictures.h"
#include "views/layoutfile/TRXmlLoadView.h"
#include "views/layoutfile/TRXmlSaveView.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {
using Fixture = ViewFixture<TRViewPicture>;

// Red on the left, blue on the right.
QImage Halves()
{
    QImage picture(10, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, 5, 4, Qt::red);
    return picture;
}

// Converted to the format Expected builds, so QCOMPARE compares pixels instead of failing on
// differing formats.
QImage Painted(QWidget* control)
{
    return control->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Picture stretched to the control's size, on the control's background.
QImage Expected(QWidget* control, const QPixmap& picture)
{
    QImage expected(control->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(control->palette().color(QPalette::Window));
    QPainter(&expected).drawPixmap(expected.rect(), picture);
    return expected;
}

QImage ExpectedEmpty(QWidget* control)
{
    return Expected(control, LoadPicture(PictureId::EmptyImage));
}

QImage ExpectedHalves(QWidget* control)
{
    return Expected(control, QPixmap::fromImage(Halves()));
}

QDomElement SavedFileName(TRViewPicture& view)
{
    // Relies on the file name being the last element the view saves, as savesElementsInOrder
    // checks.
    return SaveViewer(view).documentElement().lastChildElement();
}

QByteArray PngOf(const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return png;
}

// The header of a 24-bit BMP file that claims Size, followed by a few bytes.
QByteArray BmpHeader(QSize Size)
{
    // The 54-byte header starts zeroed, so every field not written below stays 0.
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    // The stored size 54 + 64 equals the 118 bytes returned: this header plus the 64 filler bytes
    // appended at the end.
    qToLittleEndian<quint32>(54 + 64, bmp.data() + 2);
    qToLittleEndian<quint32>(54, bmp.data() + 10);
    qToLittleEndian<quint32>(40, bmp.data() + 14);
    qToLittleEndian<qint32>(Size.width(), bmp.data() + 18);
    qToLittleEndian<qint32>(Size.height(), bmp.data() + 22);
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(24, bmp.data() + 28);
    // The file stays tiny while its header claims a large picture.
    return bmp + QByteArray(64, '\x7f');
}

QString ErrorOf(const std::function<void()>& action)
{
    // Only Exception is caught, so any other exception leaves the test with it; an empty result
    // means the action raised nothing.
    try {
        action();
    } catch (const Exception& e) {
        return e.GetMessage();
    }
    return QString();
}

// Files of the program root folder that cannot be shown, and the beginning of
// the error that each raises.
void AddUnreadableFileRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // its beginning

    QTest::newRow("unknown extension")
        << u"notes.xyz"_s << QByteArray("text") << u"Unknown picture file extension (.xyz)"_s;
    // The content is a valid PNG, so this row shows that the extension alone decides, whatever the
    // bytes are.
    QTest::newRow("picture with unknown extension")
        << u"picture.Pic"_s << PngOf(Halves()) << u"Unknown picture file extension (.Pic)"_s;
    QTest::newRow("no extension") << u"noextension"_s << QByteArray("text")
                                  << u"Unknown picture file extension (.)"_s;
    QTest::newRow("not a picture") << u"broken.png"_s << QByteArray("no picture at all")
                                   << u"Cannot read the picture file broken.png: "_s;
    QTest::newRow("empty file") << u"empty.bmp"_s << QByteArray()
                                << u"Cannot read the picture file empty.bmp: "_s;
    // 256 MB of pixels claimed by 118 bytes: above the image allocation limit.
    QTest::newRow("huge picture") << u"huge.bmp"_s << BmpHeader(QSize(8000, 8000))
                                  << u"Cannot read the picture file huge.bmp: "_s;
}

bool SameFolder(const QString& a, const QString& b)
{
    // Canonical paths make the comparison ignore separator style, relative parts and symbolic
    // links between the two names.
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}
} // namespace

class tst_TRViewPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        LayoutTestScreen::RegisterTestViews();
        // Registering the class name lets layout XML whose className is ViewPicture create a
        // picture view, which the reload in dialogErrorShownAsMessageAndLayoutStaysLoadable needs.
        RegisterViewClass(u"ViewPicture"_s, [](QWidget* Parent) -> std::shared_ptr<IRViewBase> {
            return TRViewBase::Create<TRViewPicture>(Parent);
        });
        // Every file written here goes into the root folder the view reads from; folder.png is a
        // directory whose name carries a picture extension, used by the folder row.
        QVERIFY(root.IsValid());
        QVERIFY(root.WritePicture(u"halves.png"_s, Halves()));
        QVERIFY(root.WritePicture(u"UPPER.PNG"_s, Halves()));
        QVERIFY(root.WritePicture(u"halves.bmp"_s, Halves()));
        QVERIFY(QDir(root.FilePath(QString())).mkdir(u"folder.png"_s));
    }

    void startsWithEmptyPicture()
    {
        Fixture f;
        // The fixture's control starts at 40,40 with size 100x25, the size all pixel expectations
        // below are stretched to.
        QCOMPARE(f.Control()->geometry(), QRect(40, 40, 100, 25));
        QVERIFY(f.view->GetFileName().isEmpty());
        QCOMPARE(Painted(f.Control()), ExpectedEmpty(f.Control()));
    }

    void showsFileOfRootFolderStretched_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("shown");
        QTest::newRow("name") << u"halves.png"_s << u"halves.png"_s << true;
        QTest::newRow("bitmap") << u"halves.bmp"_s << u"halves.bmp"_s << true;
        QTest::newRow("upper-case extension") << u"UPPER.PNG"_s << u"UPPER.PNG"_s << true;
        // Only the part after the last backslash, slash or colon is kept, as the mixed row
        // "a/b\c:d/halves.png" giving halves.png shows.
        QTest::newRow("drive and folders")
            << u"C:\\Pictures\\Logos\\halves.png"_s << u"halves.png"_s << true;
        QTest::newRow("drive") << u"D:halves.png"_s << u"halves.png"_s << true;
        QTest::newRow("network share")
            << u"\\\\server\\share\\halves.png"_s << u"halves.png"_s << true;
        QTest::newRow("slashes") << u"/elsewhere/pictures/halves.png"_s << u"halves.png"_s << true;
        QTest::newRow("up one folder") << u"../halves.png"_s << u"halves.png"_s << true;
        QTest::newRow("mixed") << u"a/b\\c:d/halves.png"_s << u"halves.png"_s << true;
        // A missing file raises no error: its name is kept and the empty picture shows.
        QTest::newRow("missing") << u"C:\\Pictures\\missing.png"_s << u"missing.png"_s << false;
        QTest::newRow("missing, unknown extension")
            << u"missing.xyz"_s << u"missing.xyz"_s << false;
        QTest::newRow("folder") << u"folder.png"_s << u"folder.png"_s << false;
        // The name must match in case: HALVES.png does not find halves.png, while an upper-case
        // extension such as UPPER.PNG is accepted.
        QTest::newRow("name case differs") << u"HALVES.png"_s << u"HALVES.png"_s << false;
        QTest::newRow("empty") << QString() << QString() << false;
        // A name ending in a separator leaves an empty file name.
        QTest::newRow("folder only") << u"C:\\Pictures\\"_s << QString() << false;
    }
    void showsFileOfRootFolderStretched()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(bool, shown);
        Fixture f;
        // Starting from a shown picture makes each row that expects the empty picture prove that
        // loading replaced it, not that nothing was ever shown.
        f.view->SetFileName(u"halves.png"_s);

        // toHtmlEscaped keeps the row's text literal inside the XML element.
        LoadViewer(*f.view, u"<FILENAME>"_s + name.toHtmlEscaped() + u"</FILENAME>"_s);

        QCOMPARE(f.view->GetFileName(), fileName);
        QCOMPARE(f.Control()->accessibleName(), fileName);
        const QImage painted = Painted(f.Control());
        QCOMPARE(painted, shown ? ExpectedHalves(f.Control()) : ExpectedEmpty(f.Control()));
        if (shown) {
            // Halves is 10 pixels wide and stretched to 100, so red covers x 0 to 49 and blue x 50
            // to 99; x 10 and x 90 sample well inside each half.
            QCOMPARE(painted.pixelColor(10, 12), QColor(Qt::red));
            QCOMPARE(painted.pixelColor(90, 12), QColor(Qt::blue));
        }
        const QDomElement saved = SavedFileName(*f.view);
        QCOMPARE(saved.tagName(), u"fileName"_s);
        QCOMPARE(saved.text(), fileName);
    }

    void savesElementsInOrder()
    {
        Fixture f;
        f.Control()->setGeometry(-3, 4, 500, 60);
        f.view->SetFileName(u"C:\\x\\halves.png"_s);
        // toString(-1) writes the XML without indentation, so the expected string fixes the exact
        // element order; the negative left of -3 is kept as written.
        QCOMPARE(SaveViewer(*f.view).toString(-1).trimmed(),
                 u"<Viewer><className>ViewPicture</className><left>-3</left><top>4</top>"
                 u"<width>500</width><height>60</height><fileName>halves.png</fileName>"
                 u"</Viewer>"_s);

        Fixture target;
        // Loading accepts the elements in any order and any letter case, and skips unknown ones
        // such as other.
        LoadViewer(*target.view, u"<Height>60</Height><fileName>halves.png</fileName><other/>"
                                 u"<width>500</width><LEFT>-3</LEFT><top>4</top>"_s);
        QCOMPARE(target.Control()->geometry(), f.Control()->geometry());
        QCOMPARE(Painted(target.Control()), ExpectedHalves(target.Control()));
    }

    void unreadableFileRaisesAndKeepsNameAndPicture_data() { AddUnreadableFileRows(); }
    void unreadableFileRaisesAndKeepsNameAndPicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QVERIFY(root.WriteFile(name, content));
        Fixture f;
        f.view->SetFileName(u"halves.png"_s);

        const QString error = ErrorOf([&] { f.view->SetFileName(u"C:\\"_s + name); });

        // Only the beginning is fixed per row; the whole message goes into the failure output so a
        // mismatch shows it.
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QCOMPARE(f.view->GetFileName(), u"halves.png"_s);
        QCOMPARE(f.Control()->accessibleName(), u"halves.png"_s);
        QCOMPARE(Painted(f.Control()), ExpectedHalves(f.Control()));
        // Name, accessible name, pixels and saved XML all still belong to halves.png, so a failed
        // SetFileName changes none of them.
        QCOMPARE(SavedFileName(*f.view).text(), u"halves.png"_s);
    }

    void layoutLoadEndsAtUnreadableFile()
    {
        QVERIFY(root.WriteFile(u"notes.xyz"_s, "text"));
        Fixture f;

        const QString error = ErrorOf([&] {
            LoadViewer(*f.view, u"<left>5</left><fileName>notes.xyz</fileName><top>9</top>"_s);
        });

        QCOMPARE(error, u"Unknown picture file extension (.xyz)"_s);
        // Left 5, read before the file name, is applied; top 9 comes after the failing element and
        // is never read, so y stays at the default 40.
        QCOMPARE(f.Control()->pos(), QPoint(5, 40));
        // The failing name is not kept, and the empty picture still shows.
        QCOMPARE(f.view->GetFileName(), QString());
        QCOMPARE(Painted(f.Control()), ExpectedEmpty(f.Control()));
    }

    void dialogChoosesFile_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void dialogChoosesFile()
    {
        QFETCH(bool, accept);
        QTemporaryDir elsewhere;
        QImage green(4, 4, QImage::Format_RGB32);
        green.fill(Qt::green);
        // The chosen file lies outside the root folder and is green; only its name is kept, so on
        // OK the view shows the root folder's red and blue halves.png.
        QVERIFY(green.save(elsewhere.filePath(u"halves.png"_s)));
        // Passing false turns end-user mode off, as in popupMenuOnlyOutsideEndUserMode, so the
        // menu offers the properties action.
        Fixture f(false);
        f.view->SetFileName(u"missing.png"_s);
        // Fill runs on the properties dialog; the file dialog gets File as its answer and records
        // the folder it offered in OfferedFolder.
        DialogScript script;
        script.Result = accept ? QDialog::Accepted : QDialog::Rejected;
        script.File = elsewhere.filePath(u"halves.png"_s);
        script.Fill = [&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), u"Edit picture view properties"_s);
            auto* edit = dialog.findChild<QLineEdit*>(u"eLabel"_s);
            QVERIFY(edit);
            QCOMPARE(edit->text(), u"missing.png"_s);
            // The button named bFont opens the file chooser here; the chooser starts in the
            // program root folder, and its full-path answer lands in the edit box.
            ClickButton(dialog, u"bFont"_s);
            QVERIFY(SameFolder(script.OfferedFolder, GetProgramRootDir()));
            QCOMPARE(edit->text(), *script.File);
        };

        f.view->GetPopupMenu()->actions().constFirst()->trigger();

        // Two dialogs: the properties dialog and the file chooser opened from it.
        QCOMPARE(script.Dialogs, 2);
        // On OK the chosen path is cut to halves.png; on Cancel the earlier missing.png stays.
        QCOMPARE(f.view->GetFileName(), accept ? u"halves.png"_s : u"missing.png"_s);
        QCOMPARE(Painted(f.Control()),
                 accept ? ExpectedHalves(f.Control()) : ExpectedEmpty(f.Control()));
    }

    // A file chosen in the dialog that is no picture is shown as a message
    // and leaves the view as it was, so that the layout saved afterwards
    // loads every view again.
    void dialogErrorShownAsMessageAndLayoutStaysLoadable_data() { AddUnreadableFileRows(); }
    void dialogErrorShownAsMessageAndLayoutStaysLoadable()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QVERIFY(root.WriteFile(name, content));
        LayoutTestScreen screen;
        // The picture comes first and a label second, so the reload below must get past the
        // picture to reach the label; the count of 2 checks that.
        const auto picture = TRViewBase::Create<TRViewPicture>(screen.Panel(), false);
        screen.Views.push_back(picture);
        picture->SetFileName(u"halves.png"_s);
        screen.Add<LabelTestView>(u"after the picture"_s);
        MessageCapture messages;
        DialogScript script;
        script.File = root.FilePath(name);
        script.Fill = [](QDialog& dialog) { ClickButton(dialog, u"bFont"_s); };

        picture->GetPopupMenu()->actions().constFirst()->trigger();

        // Exactly one message: the error from the chosen file, shown by the dialog instead of
        // thrown out of the menu action.
        QCOMPARE(messages.Messages().size(), 1);
        QVERIFY2(messages.Messages().constFirst().startsWith(message),
                 qPrintable(messages.Messages().constFirst()));
        QCOMPARE(picture->GetFileName(), u"halves.png"_s);
        QCOMPARE(Painted(picture->GetControl()), ExpectedHalves(picture->GetControl()));
        LayoutTestScreen again;
        // Saves the whole screen and loads it into a fresh one; a saved unreadable name would stop
        // loading at the picture, as layoutLoadEndsAtUnreadableFile shows.
        TRXmlLoadView().LoadFromString(TRXmlSaveView().SaveToString(screen.Panel(), &screen.Views),
                                       again.Panel(), again.Keep());
        QCOMPARE(again.Views.size(), 2u);
        const auto* loaded = dynamic_cast<TRViewPicture*>(again.Views.front().get());
        QVERIFY(loaded);
        QCOMPARE(loaded->GetFileName(), u"halves.png"_s);
    }

    void popupMenuOnlyOutsideEndUserMode_data() { AddEndUserModeRows(); }
    void popupMenuOnlyOutsideEndUserMode()
    {
        QFETCH(bool, endUserMode);
        Fixture f(endUserMode);
        // The expected items are the properties action and then a separator, written as "-".
        VerifyPopupMenu(*f.view, f.panel, endUserMode, {u"properties"_s, u"-"_s});
    }

private:
    // One folder for the whole test object: initTestCase and the rows that write files all add to
    // it, and the view looks names up there.
    TemporaryRootDir root;
};

QTEST_MAIN(tst_TRViewPicture)
#include "tst_TRViewPicture.moc"
