/*
 * Checks the CRC-16 helpers and the byte readers against fixed values, each test slot reading its
 * rows from the `_data` slot of the same name, as QTest pairs them. The table test pins single
 * entries of the precomputed table. The check-value rows run CalcCrc16 over whole buffers. The
 * reader rows cover reads inside a buffer, 1-based positions, and reads that start or run outside
 * it, where the readers give 0 or a shortened or empty result.
 */
#include "foundation/ByteReaders.h"
#include "foundation/Crc16.h"

#include <QTest>

#include <limits>

class tst_Crc16 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableEntries()
    {
        // Spot checks at the first three indices, the middle one and the last one.
        const auto& table = Crc16Table();
        QCOMPARE(table[0], quint16(0x0000));
        QCOMPARE(table[1], quint16(0x1021));
        QCOMPARE(table[2], quint16(0x2042));
        QCOMPARE(table[128], quint16(0x9188));
        QCOMPARE(table[255], quint16(0x1EF0));
    }

    void checkValues_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QByteArray() << 0xFFFF;
        QTest::newRow("abc") << QByteArray("abc") << 0xD278;
        QTest::newRow("check text") << QByteArray("123456789") << 0xA69D;
        QTest::newRow("single zero") << QByteArray(1, '\0') << 0xE1F0;
        QTest::newRow("single FF") << QByteArray(1, '\xFF') << 0xE10F;
        // The discovery query with its check value (fourth and fifth bytes) zeroed.
        QTest::newRow("discovery query")
            << QByteArray::fromHex("8E001B0000000000010001000200030004000500060007000800"
                                   "8F")
            << 0xC1A0;
    }
    void checkValues()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, expected);
        QCOMPARE(CalcCrc16(bytes), quint16(expected));
    }

    void longFromString_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("expected");
        // Bytes are read least significant first: 01 00 00 80 forms 0x80000001, which as a signed
        // int is -2147483647.
        const QByteArray minPlusOne = QByteArray::fromHex("01000080");
        QTest::newRow("least significant first") << minPlusOne << 1 << -2147483647;
        QTest::newRow("inside a packet")
            << QByteArray::fromHex("AABB78563412CC") << 3 << 0x12345678;
        QTest::newRow("all ones") << QByteArray::fromHex("FFFFFFFF") << 1 << -1;
        // From position 2 the four bytes 05 00 00 00 end exactly at the buffer's last byte, giving
        // 5. From position 3 only three bytes remain, so the read gives 0.
        QTest::newRow("last four bytes") << QByteArray::fromHex("0005000000") << 2 << 5;
        QTest::newRow("one byte short") << QByteArray::fromHex("0005000000") << 3 << 0;
        QTest::newRow("empty") << QByteArray() << 1 << 0;
        // Positions count from 1, so position 0, negative positions and int max all lie outside
        // the buffer and give 0.
        QTest::newRow("position zero") << minPlusOne << 0 << 0;
        QTest::newRow("negative position") << minPlusOne << -3 << 0;
        QTest::newRow("position at int max") << minPlusOne << std::numeric_limits<int>::max() << 0;
    }
    void longFromString()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pos);
        QFETCH(int, expected);
        // A copy of exactly the bytes under test, so a read past them shows under a sanitizer.
        const QByteArray exact(bytes.constData(), bytes.size());
        QCOMPARE(GetLongFromString(exact, 4, pos), expected);
    }

    void stringFromString_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QByteArray>("expected");
        // The count is cut at the buffer's end: ten bytes from position 4 of "abcdef" leave only
        // "def".
        QTest::newRow("cut at the end") << 10 << 4 << QByteArray("def");
        QTest::newRow("middle") << 2 << 2 << QByteArray("bc");
        QTest::newRow("whole") << 6 << 1 << QByteArray("abcdef");
        QTest::newRow("last byte") << 1 << 6 << QByteArray("f");
        QTest::newRow("past the end") << 3 << 7 << QByteArray();
        QTest::newRow("count zero") << 0 << 2 << QByteArray();
        QTest::newRow("negative count") << -5 << 2 << QByteArray();
        // Position 0 lies before the first byte and its slot still uses up part of the count:
        // three bytes from 0 cover slots 0, 1 and 2, leaving "ab".
        QTest::newRow("position zero drops before start") << 3 << 0 << QByteArray("ab");
        QTest::newRow("negative position") << 2 << -4 << QByteArray();
        // The rows at the int limits check that extreme counts and positions do not wrap: int max
        // bytes from position 5 still give "ef", and from the lowest position they give nothing.
        QTest::newRow("huge count") << std::numeric_limits<int>::max() << 5 << QByteArray("ef");
        QTest::newRow("huge position")
            << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() << QByteArray();
        QTest::newRow("lowest position")
            << std::numeric_limits<int>::max() << std::numeric_limits<int>::min() << QByteArray();
    }
    void stringFromString()
    {
        QFETCH(int, count);
        QFETCH(int, pos);
        QFETCH(QByteArray, expected);
        // Every row reads from the same six-byte text "abcdef", so the expected slices can be
        // checked by hand.
        QCOMPARE(GetStringFromString("abcdef", count, pos), expected);
    }
};

QTEST_GUILESS_MAIN(tst_Crc16)
#include "tst_Crc16.moc"
