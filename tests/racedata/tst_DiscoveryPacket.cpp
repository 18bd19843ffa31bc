/*
 * Table-driven Qt tests for the discovery datagram reader. readsAnswers passes well-formed
 * datagrams to ReadDiscoveryAnswer and compares the name and address it returns, while
 * dropsInvalidDatagrams expects no answer at all. Rows are built from hex record bytes by the
 * DiscoveryAnswer and Sealed helpers. Each record is a tag (01 name, 02 address), a length and the
 * value. The length is one byte, or four little-endian bytes when flag bit 0 is set. A 10-byte
 * header comes before the records, and a final byte after them can be read into values that run
 * past the records.
 */
#include "racedata/DiscoveryPacket.h"

#include "support/DiscoveryAnswer.h"

#include <QTest>

namespace {
// Widens each byte to one QChar, so expected names match the datagram byte for byte, including raw
// NUL or 0x8F bytes.
QString Latin1(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

class tst_DiscoveryPacket : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The outgoing query must equal the fixed QueryBytes, which readsAnswers also accepts as a
    // datagram with no values.
    void queryIsTheWireQuery() { QCOMPARE(DiscoveryPacket::Query.toByteArray(), QueryBytes); }

    void readsAnswers_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");

        // The datagram's final byte, seen as U+008F when a name or address runs past the records
        // into it.
        const QString endByte(QChar(0x8F));
        const QByteArray hexTimer = QByteArray("Timer").toHex();

        QTest::newRow("own query: no values") << QueryBytes << QString() << QString();
        QTest::newRow("1-byte lengths") << DiscoveryAnswer("0105" + hexTimer + "0204c0a8010a")
                                        << Latin1("Timer") << Latin1("192.168.1.10");
        // The length 05000000 is little-endian 5, so "Timer" is read whole, as in the one-byte row
        // above.
        QTest::newRow("4-byte lengths")
            << DiscoveryAnswer("0105000000" + hexTimer + "02040000000a000001", 1) << Latin1("Timer")
            << Latin1("10.0.0.1");
        // The length 00010000 is 256, which a one-byte length cannot hold.
        QTest::newRow("4-byte length of 256")
            << DiscoveryAnswer("0100010000" + QByteArray(256, 'n').toHex() + "0204000000c0a80001",
                               1)
            << QString(256, u'n') << Latin1("192.168.0.1");
        // 0xFFFE sets every flag bit except bit 0, so 04 is still read as a one-byte length.
        QTest::newRow("only flag bit 0 selects 4-byte lengths")
            << DiscoveryAnswer("0204c0a8010a", 0xFFFE) << QString() << Latin1("192.168.1.10");
        QTest::newRow("4-byte lengths with other flag bits")
            << DiscoveryAnswer("0204000000c0a8010a", 0x8001) << QString() << Latin1("192.168.1.10");
        // The value's first four bytes, whatever the length; the walk goes on
        // behind the two value bytes and reads 01 0A as a name running to the end.
        QTest::newRow("address length 2 still reads four bytes")
            << DiscoveryAnswer("0202c0a8010a") << endByte << Latin1("192.168.1.10");
        QTest::newRow("name cut at the end of the datagram")
            << DiscoveryAnswer("01ff616263") << QString(Latin1("abc") + endByte) << QString();
        QTest::newRow("4-byte length 0xFFFFFFFF ends the walk")
            << DiscoveryAnswer("020400000001020304"
                               "01ffffffff7879"
                               "020400000005060708",
                               1)
            << QString(QString::fromLatin1("xy\x02\x04\0\0\0\x05\x06\x07\x08", 11) + endByte)
            << Latin1("1.2.3.4");
        QTest::newRow("a later record replaces an earlier one") << DiscoveryAnswer("010141"
                                                                                   "020401020304"
                                                                                   "010142"
                                                                                   "020405060708")
                                                                << Latin1("B") << Latin1("5.6.7.8");
        // Only three value bytes come before the end byte, which becomes the fourth octet (0x8F =
        // 143).
        QTest::newRow("address ending in the last byte")
            << DiscoveryAnswer("0203c0a801") << QString() << Latin1("192.168.1.143");
        QTest::newRow("address with fewer than four bytes left is dropped")
            << DiscoveryAnswer("020401020304"
                               "0204c0a8")
            << QString() << Latin1("1.2.3.4");
        // The answer is still returned, with neither value set.
        QTest::newRow("length in the last byte ends the walk")
            << DiscoveryAnswer("02") << QString() << QString();
        QTest::newRow("4-byte length reaching the last byte ends the walk")
            << DiscoveryAnswer("02040000", 1) << QString() << QString();
        QTest::newRow("tags 3 to 8 skipped with their values") << DiscoveryAnswer("0302aabb"
                                                                                  "0800"
                                                                                  "02040a000002"
                                                                                  "0700")
                                                               << QString() << Latin1("10.0.0.2");
        // Ten bytes are the smallest accepted size; the nine-byte row below is dropped.
        QTest::newRow("header only") << Sealed(QueryBytes.first(10)) << QString() << QString();
        QTest::newRow("bytes 1 to 3 and the end byte are not checked")
            << Sealed(QByteArray::fromHex("8e55ffff00000000010002047f000001"
                                          "00"))
            << QString() << Latin1("127.0.0.1");
    }
    void readsAnswers()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, name);
        QFETCH(QString, address);
        const std::optional<TRDiscoveryAnswer> answer = ReadDiscoveryAnswer(datagram);
        QVERIFY(answer);
        QCOMPARE(answer->Name, name);
        QCOMPARE(answer->Address, address);
    }

    void dropsInvalidDatagrams_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        const QByteArray valid = DiscoveryAnswer("0204c0a8010a");
        // Copies the valid datagram with one byte replaced and leaves the other bytes, including
        // the check value, unchanged.
        auto changed = [&valid](qsizetype offset, char value) {
            QByteArray datagram = valid;
            datagram[offset] = value;
            return datagram;
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("start byte only") << QByteArray(1, char(0x8E));
        QTest::newRow("nine bytes") << QueryBytes.first(9);
        QTest::newRow("check value") << changed(4, char(valid[4] ^ 1));
        QTest::newRow("end byte is checked") << changed(valid.size() - 1, 0);
        // Offset 13 falls inside the address value, past the 10-byte header and the bytes 02 04
        // c0.
        QTest::newRow("value byte is checked") << changed(13, 0);
        // Passed through Sealed, so the start byte itself causes the rejection, not a stale check
        // value.
        QTest::newRow("start byte") << Sealed(changed(0, char(0x8D)));
        QTest::newRow("type 2") << DiscoveryAnswer("0204c0a8010a", 0, 2);
        QTest::newRow("type 0x0101") << DiscoveryAnswer("0204c0a8010a", 0, 0x0101);
    }
    void dropsInvalidDatagrams()
    {
        QFETCH(QByteArray, datagram);
        QVERIFY(!ReadDiscoveryAnswer(datagram));
    }
};

QTEST_GUILESS_MAIN(tst_DiscoveryPacket)
#include "tst_DiscoveryPacket.moc"
