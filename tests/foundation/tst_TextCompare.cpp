/*
 * Checks CompareText, which folds only ASCII letters to upper case and orders by character code.
 * It also checks IsSameText, which ignores case for non-ASCII letters too, as the umlaut row
 * shows.
 */
#include "foundation/TextCompare.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_TextCompare : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void compareTextFoldsOnlyAscii()
    {
        QCOMPARE(CompareText(u"monitorinfo", u"MonitorInfo"), 0);
        // é and É differ because only ASCII letters are folded.
        QVERIFY(CompareText(u"\u00e9", u"\u00c9") != 0);
        // A string that is a prefix of another sorts before it.
        QVERIFY(CompareText(u"ab", u"abc") < 0);
        QVERIFY(CompareText(u"B", u"a") > 0);
        // Letters fold to upper case, so "_" (95) sorts after "a" (as 65).
        QVERIFY(CompareText(u"_", u"a") > 0);
    }

    void isSameTextIgnoresCase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("setting name") << u"TRACKNAME"_s << u"TrackName"_s << true;
        QTest::newRow("element name") << u"Caption"_s << u"CAPTION"_s << true;
        QTest::newRow("umlaut") << u"Höhe"_s << u"HÖHE"_s << true;
        QTest::newRow("longer") << u"TRACKNAME"_s << u"TrackNames"_s << false;
        // A trailing blank makes the strings differ.
        QTest::newRow("blank") << u"caption"_s << u"caption "_s << false;
    }
    void isSameTextIgnoresCase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(IsSameText(a, b), same);
    }
};

QTEST_GUILESS_MAIN(tst_TextCompare)
#include "tst_TextCompare.moc"
