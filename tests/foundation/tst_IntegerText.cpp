/*
 * Table-driven checks of TextToIntDef, which reads text as a 32-bit int and returns the default
 * passed in (99 here) when the text is not accepted. The rows accept leading spaces, an optional
 * sign, then decimal digits or hex after '$', 'x' or '0X'.
 */
#include "foundation/IntegerText.h"

#include <QTest>

class tst_IntegerText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void integerRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << QStringLiteral("42") << 42;
        QTest::newRow("leading blanks and sign") << QStringLiteral("  -3") << -3;
        QTest::newRow("plus") << QStringLiteral("+7") << 7;
        QTest::newRow("dollar hex") << QStringLiteral("$1F") << 31;
        QTest::newRow("x hex") << QStringLiteral("x10") << 16;
        QTest::newRow("0X hex") << QStringLiteral("0XfF") << 255;
        QTest::newRow("negative hex") << QStringLiteral("-$10") << -16;
        // Hex is taken as a 32-bit pattern, so $FFFFFFFF gives -1, while nine hex digits do not
        // fit and give the default.
        QTest::newRow("hex pattern") << QStringLiteral("$FFFFFFFF") << -1;
        QTest::newRow("hex too long") << QStringLiteral("$100000000") << 99;
        QTest::newRow("max") << QStringLiteral("2147483647") << 2147483647;
        QTest::newRow("min") << QStringLiteral("-2147483648") << int(-2147483647 - 1);
        // Decimal values outside the int range give the default instead of wrapping.
        QTest::newRow("overflow") << QStringLiteral("2147483648") << 99;
        QTest::newRow("huge") << QStringLiteral("99999999999999999999999") << 99;
        QTest::newRow("empty") << QString() << 99;
        QTest::newRow("blank only") << QStringLiteral(" ") << 99;
        // Only leading spaces are skipped; a trailing blank, a tab or a decimal point makes the
        // whole text fail.
        QTest::newRow("trailing blank") << QStringLiteral("5 ") << 99;
        QTest::newRow("text") << QStringLiteral("abc") << 99;
        QTest::newRow("sign only") << QStringLiteral("-") << 99;
        QTest::newRow("prefix only") << QStringLiteral("0x") << 99;
        QTest::newRow("blank then quote") << QStringLiteral(" \"x\"") << 99;
        QTest::newRow("decimal point") << QStringLiteral("34.5") << 99;
        QTest::newRow("tab is not a blank") << QStringLiteral("\t5") << 99;
    }
    void integerRule()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(TextToIntDef(text, 99), expected);
    }
};

QTEST_GUILESS_MAIN(tst_IntegerText)
#include "tst_IntegerText.moc"
