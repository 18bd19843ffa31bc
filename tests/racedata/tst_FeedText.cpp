#include "racedata/FeedText.h"

#include <QTest>

class tst_FeedText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs raw feed bytes with the text DecodeFeedLine must return. Valid UTF-8 is
    // decoded as UTF-8, and any other bytes as Windows-1252.
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << QByteArray("$F,1\r\n") << QStringLiteral("$F,1\r\n");
        QTest::newRow("utf-8") << QByteArray("M\xc3\xbcller") << QStringLiteral(u"M\u00fcller");
        QTest::newRow("cp1252 latin") << QByteArray("M\xfcller") << QStringLiteral(u"M\u00fcller");
        // 0x80, 0x93 and 0x94 map to the euro sign and curly quotes only under cp1252; Latin-1
        // would give control characters.
        QTest::newRow("cp1252 euro and quotes")
            << QByteArray("\x80 \x93x\x94") << QStringLiteral(u"\u20ac \u201cx\u201d");
        // A lone lead byte at the end makes the whole line fall back, so \xc3 becomes Ã instead of
        // being dropped or replaced.
        QTest::newRow("truncated utf-8 falls back")
            << QByteArray("a\xc3") << QStringLiteral(u"a\u00c3");
        // Built with an explicit length so the NUL is part of the input; decoding must not stop
        // there.
        QTest::newRow("nul kept") << QByteArray("a\0b", 3)
                                  << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(DecodeFeedLine(bytes), expected);
    }
};

QTEST_GUILESS_MAIN(tst_FeedText)
#include "tst_FeedText.moc"
