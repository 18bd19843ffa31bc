#include "foundation/TextCompare.h"

#include <QTest>

class tst_TextCompare : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void compareTextFoldsOnlyAscii()
    {
        QCOMPARE(CompareText(u"monitorinfo", u"MonitorInfo"), 0);
        QVERIFY(CompareText(u"\u00e9", u"\u00c9") != 0);
        QVERIFY(CompareText(u"ab", u"abc") < 0);
        QVERIFY(CompareText(u"B", u"a") > 0);
        // Letters fold to upper case, so "_" (95) sorts after "a" (as 65).
        QVERIFY(CompareText(u"_", u"a") > 0);
    }

    void isSameTextIgnoresCase()
    {
        QVERIFY(IsSameText(u"TRACKNAME", u"TrackName"));
        QVERIFY(!IsSameText(u"TRACKNAME", u"TrackNames"));
    }
};

QTEST_GUILESS_MAIN(tst_TextCompare)
#include "tst_TextCompare.moc"
