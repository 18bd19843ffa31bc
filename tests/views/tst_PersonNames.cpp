/*
 * Checks that JoinName joins the non-empty parts in first, middle, last order with one blank
 * between them and skips empty parts.
 */
#include "views/PersonNames.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_PersonNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void joinName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected");

        QTest::newRow("first and last") << u"Ann"_s << QString() << u"Berg"_s << u"Ann Berg"_s;
        QTest::newRow("all three") << u"Ann"_s << u"C."_s << u"Berg"_s << u"Ann C. Berg"_s;
        QTest::newRow("last only") << QString() << QString() << u"Berg"_s << u"Berg"_s;
        QTest::newRow("first only") << u"Ann"_s << QString() << QString() << u"Ann"_s;
        QTest::newRow("middle and last") << QString() << u"C."_s << u"Berg"_s << u"C. Berg"_s;
        QTest::newRow("none") << QString() << QString() << QString() << QString();
        // Parts are not trimmed: "Ann Marie" and " van Berg " joined by one blank give two blanks
        // before "van" and keep the trailing blank.
        QTest::newRow("blanks inside parts stay")
            << u"Ann Marie"_s << QString() << u" van Berg "_s << u"Ann Marie  van Berg "_s;
    }
    void joinName()
    {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(QString, expected);
        QCOMPARE(JoinName(first, middle, last), expected);
    }
};

QTEST_GUILESS_MAIN(tst_PersonNames)
#include "tst_PersonNames.moc"
