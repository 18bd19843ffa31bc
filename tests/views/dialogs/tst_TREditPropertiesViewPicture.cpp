/*
 * Tests the picture view dialog, whose line editor holds a picture file name. The name set on the
 * dialog, or typed into the editor, is returned unchanged. Its browse button opens a file picker
 * rooted at the program root folder. A temporary root directory with a small PNG in it is prepared
 * once in initTestCase for all test functions.
 */
#include "views/dialogs/TREditPropertiesViewPicture.h"

#include "foundation/RegistrySettings.h"
#include "support/DialogScript.h"
#include "support/TemporaryRootDir.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// canonicalFilePath resolves links and returns an empty string for a missing file, so both
// compared paths must exist. That is why the PNG is written in initTestCase and chosen.bmp is
// saved first.
QString Canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}
} // namespace

class tst_TREditPropertiesViewPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(root.IsValid());
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(root.WritePicture(u"logo.png"_s, picture));
    }

    void editHoldsFileName()
    {
        TREditPropertiesViewPicture dialog;
        QCOMPARE(dialog.windowTitle(), u"Edit picture view properties"_s);
        auto* edit = dialog.findChild<QLineEdit*>(u"eLabel"_s);
        QVERIFY(edit);
        QVERIFY(dialog.GetFileName().isEmpty());

        dialog.SetFileName(u"C:\\Pictures\\logo.png"_s);
        QCOMPARE(edit->text(), u"C:\\Pictures\\logo.png"_s);
        edit->setText(u"other.png"_s);
        ClickButton(dialog, u"bOK"_s);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetFileName(), u"other.png"_s);
    }

    // Layouts set no limit on a file name; the dialog gives it back whole.
    void editKeepsLongFileName()
    {
        TREditPropertiesViewPicture dialog;
        // The name is 40004 characters long: 40000 'n' plus ".png".
        const QString name = QString(40000, u'n') + u".png"_s;

        dialog.SetFileName(name);

        QCOMPARE(dialog.GetFileName().size(), name.size());
        QCOMPARE(dialog.GetFileName(), name);
    }

    void fileDialogStartsInRootFolder_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void fileDialogStartsInRootFolder()
    {
        QFETCH(bool, choose);
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(u"chosen.bmp"_s);
        QVERIFY(QImage(1, 1, QImage::Format_RGB32).save(chosen));
        TREditPropertiesViewPicture dialog;
        dialog.SetFileName(u"logo.png"_s);
        DialogScript script;
        if (choose)
            script.File = chosen;

        // Here bFont opens the file picker. It is offered the root folder and the current relative
        // name resolved inside that folder. A chosen absolute path replaces the name, while
        // cancelling leaves "logo.png" as it was.
        QTest::mouseClick(dialog.findChild<QWidget*>(u"bFont"_s), Qt::LeftButton);

        QCOMPARE(script.Dialogs, 1);
        QCOMPARE(Canonical(script.OfferedFolder), Canonical(GetProgramRootDir()));
        QCOMPARE(script.OfferedFiles.size(), 1);
        QCOMPARE(Canonical(script.OfferedFiles.constFirst()),
                 Canonical(root.FilePath(u"logo.png"_s)));
        QVERIFY(script.OfferedFilter.contains(u"*.png"));
        QVERIFY(script.OfferedFilter.contains(u"*.bmp"));
        QCOMPARE(dialog.GetFileName(), choose ? chosen : u"logo.png"_s);
    }

private:
    // Kept as a member so the temporary root and its logo.png last across all test functions. The
    // offered-file check expects the relative name to resolve inside it.
    TemporaryRootDir root;
};

QTEST_MAIN(tst_TREditPropertiesViewPicture)
#include "tst_TREditPropertiesViewPicture.moc"
