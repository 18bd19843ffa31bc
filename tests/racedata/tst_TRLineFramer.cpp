/*
 * Tests TRLineFramer, which collects bytes from successive Append calls and passes each line
 * ending in CR LF, terminator included, to a callback. Bytes after the last CR LF stay pending for
 * the next call, and pending bytes never exceed LineLimit. A callback may return nothing, true to
 * go on, or false to stop; stopping or raising drops the rest of the chunk and the pending bytes.
 * The cases split one stream at every point, feed long lines and floods, and check PendingSize
 * after each.
 */
#include "racedata/TRLineFramer.h"

#include <QTest>

#include <stdexcept>

namespace {
using Lines = QList<QByteArray>;

// Each line is copied out, since the view is not kept after the callback returns.
Lines Append(TRLineFramer& framer, QByteArrayView bytes)
{
    Lines lines;
    framer.Append(bytes, [&lines](QByteArrayView line) { lines << line.toByteArray(); });
    return lines;
}

// The last chunk holds what is left: 10 bytes in chunks of 4 go in as 4, 4 and 2.
Lines AppendInChunks(TRLineFramer& framer, QByteArrayView bytes, qsizetype chunkSize)
{
    Lines lines;
    for (qsizetype at = 0; at < bytes.size(); at += chunkSize)
        lines << Append(framer, bytes.sliced(at, std::min(chunkSize, bytes.size() - at)));
    return lines;
}

// Lone CRs and LFs, a CR before CR LF and an empty line all test the CR LF rule.
const QByteArray stream("$F,1,\"0:10\"\r\n"
                        "$A,\"a\rb\",\"c\nd\"\r\n"
                        "\r\n"
                        "\n\r\r\n"
                        "$J,\"7\"\r\n"
                        "$G,1,\"x");
const Lines streamLines = {"$F,1,\"0:10\"\r\n", "$A,\"a\rb\",\"c\nd\"\r\n", "\r\n", "\n\r\r\n",
                           "$J,\"7\"\r\n"};
// The tail $G,1,"x is 7 bytes.
constexpr qsizetype streamTail = 7;
} // namespace

class tst_TRLineFramer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every pair of split points, including empty slices at either end, must give the same lines
    // and leave the same tail pending.
    void sameLinesAtEverySplit()
    {
        for (qsizetype first = 0; first <= stream.size(); ++first) {
            for (qsizetype second = first; second <= stream.size(); ++second) {
                TRLineFramer framer;
                Lines lines = Append(framer, QByteArrayView(stream).first(first));
                lines << Append(framer, QByteArrayView(stream).sliced(first, second - first));
                lines << Append(framer, QByteArrayView(stream).sliced(second));
                QCOMPARE(lines, streamLines);
                QCOMPARE(framer.PendingSize(), streamTail);
            }
        }
    }

    void byteByByte()
    {
        TRLineFramer framer;
        QCOMPARE(AppendInChunks(framer, stream, 1), streamLines);
        QCOMPARE(framer.PendingSize(), streamTail);
    }

    void chunks_data()
    {
        QTest::addColumn<Lines>("chunks");
        QTest::addColumn<Lines>("expected");
        QTest::addColumn<qsizetype>("pending");
        // A CR at the end of one chunk must still pair with an LF at the start of the next, while
        // LF then CR never ends a line.
        QTest::newRow("CR and LF in separate chunks")
            << Lines{"$F,1\r", "\n"} << Lines{"$F,1\r\n"} << qsizetype(0);
        QTest::newRow("LF then CR is no line end")
            << Lines{"$F,1\n", "\r", "$G\r\n"} << Lines{"$F,1\n\r$G\r\n"} << qsizetype(0);
        QTest::newRow("trailing bytes are no line")
            << Lines{"$F,1\r\n$A,"} << Lines{"$F,1\r\n"} << qsizetype(3);
        QTest::newRow("CR alone at the end stays pending")
            << Lines{"$F,1\r"} << Lines{} << qsizetype(5);
        QTest::newRow("empty chunks change nothing")
            << Lines{"", "$F", "", ",\r", "", "\n", ""} << Lines{"$F,\r\n"} << qsizetype(0);
    }
    void chunks()
    {
        QFETCH(Lines, chunks);
        QFETCH(Lines, expected);
        QFETCH(qsizetype, pending);
        TRLineFramer framer;
        Lines lines;
        for (const QByteArray& chunk : chunks)
            lines << Append(framer, chunk);
        QCOMPARE(lines, expected);
        QCOMPARE(framer.PendingSize(), pending);
    }

    // A line whose CR LF arrives before more than LineLimit bytes are collected
    // is whole; a longer one is dropped at the limit and its remainder, up to
    // its CR LF, comes out as a broken line. The next line is always intact.
    void longLines_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QByteArray>("remainder");
        QTest::addColumn<qsizetype>("chunkSize");
        constexpr qsizetype limit = TRLineFramer::LineLimit;
        for (const qsizetype chunkSize : {qsizetype(1) << 20, qsizetype(1000), qsizetype(1)}) {
            const QByteArray chunks = QByteArray::number(chunkSize);
            QTest::addRow("whole at the limit, chunks of %s", chunks.constData())
                << limit - 1 << QByteArray() << chunkSize;
            QTest::addRow("CR over the limit, chunks of %s", chunks.constData())
                << limit << QByteArray("\r\n") << chunkSize;
            QTest::addRow("one over the limit, chunks of %s", chunks.constData())
                << limit + 1 << QByteArray("\r\n") << chunkSize;
            QTest::addRow("far over the limit, chunks of %s", chunks.constData())
                << limit + 5 << QByteArray("yyyy\r\n") << chunkSize;
        }
    }
    void longLines()
    {
        QFETCH(qsizetype, length);
        QFETCH(QByteArray, remainder);
        QFETCH(qsizetype, chunkSize);
        // Before the CR LF: length bytes, the last four of them "yyyy".
        const QByteArray line = "$F," + QByteArray(length - 7, 'x') + "yyyy\r\n";
        TRLineFramer framer;
        const Lines lines = AppendInChunks(framer, QByteArray(line + "$G,1\r\n"), chunkSize);
        const Lines expected =
            remainder.isEmpty() ? Lines{line, "$G,1\r\n"} : Lines{remainder, "$G,1\r\n"};
        QCOMPARE(lines, expected);
        QCOMPARE(framer.PendingSize(), qsizetype(0));
    }

    // 2500 chunks of 4093 bytes with no CR LF: pending never passes LineLimit and equals the total
    // modulo LineLimit + 1, so it starts again from empty each time it would pass the limit.
    void floodStaysBounded()
    {
        TRLineFramer framer;
        const QByteArray chunk(4093, 'x');
        qsizetype total = 0;
        for (int i = 0; i < 2500; ++i) {
            QVERIFY(Append(framer, chunk).isEmpty());
            total += chunk.size();
            QVERIFY(framer.PendingSize() <= TRLineFramer::LineLimit);
            QCOMPARE(framer.PendingSize(), total % (TRLineFramer::LineLimit + 1));
        }
        // The CR LF ends a broken line of the pending bytes plus 2, and the next line comes out
        // whole.
        const Lines lines = Append(framer, "\r\n$F,\r\n");
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].size(), total % (TRLineFramer::LineLimit + 1) + 2);
        QCOMPARE(lines[1], QByteArray("$F,\r\n"));
    }

    // A callback that raises or answers false ends the chunk; the lines behind
    // it and the pending bytes are dropped.
    void endingCallbackStartsOver_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("raises");
        for (const bool raises : {true, false}) {
            const char* ending = raises ? "raises" : "says stop";
            QTest::addRow("line from the chunk, %s", ending)
                << QByteArray() << QByteArray("$F,1\r\n$A,2\r\n$B") << raises;
            QTest::addRow("line from pending bytes, %s", ending)
                << QByteArray("$F") << QByteArray(",1\r\n$A,2\r\n$B") << raises;
        }
    }
    // "$F" pending before the chunk must join the first line just as bytes in the chunk do.
    void endingCallbackStartsOver()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, raises);
        TRLineFramer framer;
        QVERIFY(Append(framer, before).isEmpty());
        Lines seen;
        const auto end = [&seen, raises](QByteArrayView line) {
            seen << line.toByteArray();
            if (raises)
                throw std::runtime_error("handler failed");
            return false;
        };
        if (raises)
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, framer.Append(bytes, end));
        else
            framer.Append(bytes, end);
        QCOMPARE(seen, Lines{"$F,1\r\n"});
        QCOMPARE(framer.PendingSize(), qsizetype(0));
        // After a stop nothing is left pending, so ",3" starts a fresh line instead of joining the
        // dropped "$B".
        QCOMPARE(Append(framer, ",3\r\n$C,4\r\n"), (Lines{",3\r\n", "$C,4\r\n"}));
    }

    // Answering true goes on as a callback that answers nothing.
    void goingOnCallbackTakesEveryLine()
    {
        // A callback returning true gives the same lines and tail as one returning nothing.
        TRLineFramer framer;
        Lines seen;
        framer.Append(stream, [&seen](QByteArrayView line) {
            seen << line.toByteArray();
            return true;
        });
        QCOMPARE(seen, streamLines);
        QCOMPARE(framer.PendingSize(), streamTail);
    }
};

QTEST_GUILESS_MAIN(tst_TRLineFramer)
#include "tst_TRLineFramer.moc"
