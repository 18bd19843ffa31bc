/*
 * Checks the field helpers on text split by a set of delimiter characters. Positions and field
 * numbers count from 1, and 0 means none. The delimiters are tried in their given order: the first
 * one that occurs anywhere in the rest of the text is used, not the one that comes earliest in the
 * text. That explains the "Delims order" rows of GetField and SplitToStrings. CountFields counts
 * every delimiter character, so SplitToStrings pads its list with empty items up to that count.
 */
#include "foundation/TextFields.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_TextFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void posOfAnyChar_data()
    {
        QTest::addColumn<QString>("delims");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // ',' is listed first and occurs, so its position 4 is returned even though ';' comes
        // earlier, at 2.
        QTest::newRow("first delimiter in Delims order wins") << u",;"_s << u"a;b,c"_s << 4;
        QTest::newRow("falls back to the next delimiter") << u",;"_s << u"a;b"_s << 2;
        QTest::newRow("first occurrence") << u":"_s << u"1:2:3"_s << 2;
        QTest::newRow("at the start") << u" "_s << u" x"_s << 1;
        // None of the delimiters occurs, so the result is 0.
        QTest::newRow("none occurs") << u",;"_s << u"abc"_s << 0;
        QTest::newRow("empty delimiters") << QString() << u"a,b"_s << 0;
        QTest::newRow("empty text") << u","_s << QString() << 0;
    }
    void posOfAnyChar()
    {
        QFETCH(QString, delims);
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(PosOfAnyChar(delims, text), expected);
    }

    void getField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delims");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle") << u"a,b,c"_s << u","_s << 2 << u"b"_s;
        QTest::newRow("last") << u"a,b,c"_s << u","_s << 3 << u"c"_s;
        QTest::newRow("beyond the last") << u"a,b,c"_s << u","_s << 4 << QString();
        QTest::newRow("empty between delimiters") << u"a,,c"_s << u","_s << 2 << QString();
        QTest::newRow("empty after a trailing delimiter") << u"a,b,"_s << u","_s << 3 << QString();
        QTest::newRow("no delimiter") << u"abc"_s << u","_s << 1 << u"abc"_s;
        // Field numbers below 1 give an empty string.
        QTest::newRow("field zero") << u"a,b"_s << u","_s << 0 << QString();
        QTest::newRow("negative field") << u"a,b"_s << u","_s << -1 << QString();
        QTest::newRow("empty text") << QString() << u","_s << 1 << QString();
        // "1;2,3" is cut at ',' first, which gives "1;2". The rest, "3", has no delimiter, so
        // field 3 never exists even though CountFields gives 3.
        QTest::newRow("Delims order: field 1") << u"1;2,3"_s << u",;"_s << 1 << u"1;2"_s;
        QTest::newRow("Delims order: field 2") << u"1;2,3"_s << u",;"_s << 2 << u"3"_s;
        QTest::newRow("Delims order: counted but never cut")
            << u"1;2,3"_s << u",;"_s << 3 << QString();
        // After "a" is cut at ',', the rest "b;c;d" has no ',' left, so ';' cuts "b", then "c".
        QTest::newRow("next delimiter once the first is used up")
            << u"a,b;c;d"_s << u",;"_s << 3 << u"c"_s;
        // ',' first cuts "a;b". The rest "c;d" has no ',', so ';' cuts "c" and leaves "d" as field
        // 3.
        QTest::newRow("later delimiter first, then the next one")
            << u"a;b,c;d"_s << u",;"_s << 3 << u"d"_s;
        // With no delimiters the whole text is field 1.
        QTest::newRow("empty delimiters") << u"a,b"_s << QString() << 1 << u"a,b"_s;
    }
    void getField()
    {
        QFETCH(QString, text);
        QFETCH(QString, delims);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(GetField(text, delims, n), expected);
    }

    void countFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delims");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QString() << u","_s << 0;
        QTest::newRow("no delimiter") << u"abc"_s << u","_s << 1;
        // A trailing delimiter adds an empty last field: "a,b," has 3.
        QTest::newRow("trailing delimiter") << u"a,b,"_s << u","_s << 3;
        QTest::newRow("delimiter only") << u","_s << u","_s << 2;
        // Both ';' and ',' count here, although GetField only ever cuts at ','.
        QTest::newRow("every delimiter counts") << u"1;2,3"_s << u",;"_s << 3;
    }
    void countFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, delims);
        QFETCH(int, expected);
        QCOMPARE(CountFields(text, delims), expected);
    }

    void splitToStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delims");
        QTest::addColumn<bool>("stopAtEmpty");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("date at blanks")
            << u"12 May 2024"_s << u" "_s << false << QStringList{u"12"_s, u"May"_s, u"2024"_s};
        QTest::newRow("double blank keeps an empty item")
            << u"12  May"_s << u" "_s << false << QStringList{u"12"_s, QString(), u"May"_s};
        QTest::newRow("time with empty fields")
            << u"1::3:"_s << u":"_s << false << QStringList{u"1"_s, QString(), u"3"_s, QString()};
        // GetField yields "1;2" and "3", and the list is padded with one empty item to the count
        // of 3.
        QTest::newRow("Delims order pads with empty")
            << u"1;2,3"_s << u",;"_s << false << QStringList{u"1;2"_s, u"3"_s, QString()};
        // The first empty field ends the list and is not added to it.
        QTest::newRow("stop at the first empty")
            << u"12  May"_s << u" "_s << true << QStringList{u"12"_s};
        QTest::newRow("stop at an empty first field") << u":5"_s << u":"_s << true << QStringList();
        QTest::newRow("empty text") << QString() << u" "_s << false << QStringList();
    }
    void splitToStrings()
    {
        QFETCH(QString, text);
        QFETCH(QString, delims);
        QFETCH(bool, stopAtEmpty);
        QFETCH(QStringList, expected);
        // The list starts with an item so that the tests show SplitToStrings replaces the contents
        // instead of appending to them.
        QStringList list{u"left over"_s};
        SplitToStrings(text, list, delims, stopAtEmpty);
        QCOMPARE(list, expected);
    }

    // Field numbers are not limited to eight bits.
    void manyFields()
    {
        QStringList numbers;
        // 300 fields go past 255, so counts and field numbers above eight bits are exercised.
        for (int i = 1; i <= 300; ++i)
            numbers.append(QString::number(i));
        const QString text = numbers.join(u':');
        QCOMPARE(CountFields(text, u":"), 300);
        QCOMPARE(GetField(text, u":", 256), u"256"_s);
        QCOMPARE(GetField(text, u":", 300), u"300"_s);
        QCOMPARE(GetField(text, u":", 301), QString());
        QStringList list;
        SplitToStrings(text, list, u":", false);
        QCOMPARE(list, numbers);
    }
};

QTEST_GUILESS_MAIN(tst_TextFields)
#include "tst_TextFields.moc"
