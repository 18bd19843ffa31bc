/*
 * Tests the layout file helpers: the caption derived from a layout file name, and finding and
 * listing layout files under the program root, which is pointed at a temporary folder for the
 * test.
 */
#include "shell/LayoutFiles.h"

#include "foundation/RegistrySettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_LayoutFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The caption runs from after the last dash in the whole path to the next dot, and is empty
    // without either. "R-Heat-Final.xml" gives "Final", and a dash in a folder makes
    // "/meet-2024/QTop.xml" give "2024/QTop".
    void captionFromFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("blank inside") << u"Q-Top 10.xml"_s << u"Top 10"_s;
        QTest::newRow("two dots") << u"Q-Top.old.xml"_s << u"Top"_s;
        QTest::newRow("no dash") << u"QTop.xml"_s << QString();
        QTest::newRow("no dot") << u"Q-Top"_s << QString();
        QTest::newRow("last dash") << u"R-Heat-Final.xml"_s << u"Final"_s;
        QTest::newRow("dash in a folder") << u"/meet-2024/QTop.xml"_s << u"2024/QTop"_s;
    }
    void captionFromFileName()
    {
        QFETCH(QString, name);
        QTEST(LayoutCaptionFromFileName(name), "caption");
    }

    // Files are found by their first letters with case ignored and listed in
    // the locale's order; other files and folders do not count.
    void findsAndListsLayoutFiles()
    {
        QTemporaryDir folder;
        // All files below are made in the temporary folder; the override is cleared at the end so
        // later code sees the usual root.
        OverrideProgramRootDir(folder.path());
        const QString root = GetProgramRootDir();
        for (const QString& name :
             {u"q-b.xml"_s, u"Q-a.XML"_s, u"R-Final.xml"_s, u"Q-notes.txt"_s}) {
            QFile file(root + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A folder named like a layout must not be found or listed.
        QVERIFY(QDir(root).mkdir(u"Q-0.xml"_s));

        QCOMPARE(FindFirstLayoutFile(u"Q"_s), root + u"Q-a.XML"_s);
        QCOMPARE(FindFirstLayoutFile(u"R"_s), root + u"R-Final.xml"_s);
        // With an empty prefix the result here is the same file as for "Q".
        QCOMPARE(FindFirstLayoutFile(QString()), root + u"Q-a.XML"_s);
        QCOMPARE(FindFirstLayoutFile(u"P"_s), QString());
        // A run description may name anything: it never reaches another folder.
        QCOMPARE(FindFirstLayoutFile(u"../"_s), QString());
        // Listing returns bare names sorted with Q-a.XML ahead of q-b.xml. The *.xml pattern also
        // matches the .XML file, giving 3 entries and no folder.
        QCOMPARE(ListLayoutFiles(root + u"Q*.xml"_s), QStringList({u"Q-a.XML"_s, u"q-b.xml"_s}));
        QCOMPARE(ListLayoutFiles(root + u"*.xml"_s).size(), 3);
        OverrideProgramRootDir(QString());
    }
};

QTEST_GUILESS_MAIN(tst_LayoutFiles)
#include "tst_LayoutFiles.moc"
