/*
 * Tests AppendCommands, which passes bytes through a TRLineFramer and hands each framed line to a
 * handler as a decoded TRVelmoraCommand. The handler may return nothing or a bool; an exception or
 * false stops the bytes of that call.
 */
#include "racedata/LineCommands.h"

#include <QTest>

#include <stdexcept>

class tst_LineCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void framesDecodedCommands()
    {
        TRLineFramer framer;
        QStringList seen;
        const auto record = [&seen](const TRVelmoraCommand& command) {
            const TRVelmoraCommandParameter* first = command.GetParameter(0);
            seen << QString::number(command.GetCommandType()) + u' ' +
                        (first ? first->StrValue : QString());
        };
        // Byte 0xFC decodes as the Latin-1 ü, and the '"1' left pending here joins '2"' from the
        // next call into the parameter 12.
        AppendCommands(framer, "$A,\"M\xfcller\"\r\n$J,\"1", record);
        // The line "bad" still reaches the handler, as type 0 with no first parameter, and "$F,"
        // stays pending as 3 bytes.
        AppendCommands(framer, "2\"\r\nbad\r\n$F,", record);
        QCOMPARE(seen, (QStringList{QStringLiteral(u"2 M\u00fcller"), QStringLiteral("10 12"),
                                    QStringLiteral("0 ")}));
        QCOMPARE(framer.PendingSize(), qsizetype(3));
    }

    // The handler's error, or its answer false, ends the bytes at hand.
    void endingHandlerStopsTheCommands_data()
    {
        QTest::addColumn<bool>("raises");
        QTest::newRow("raises") << true;
        QTest::newRow("says stop") << false;
    }
    void endingHandlerStopsTheCommands()
    {
        QFETCH(bool, raises);
        TRLineFramer framer;
        int handled = 0;
        const auto end = [&handled, raises](const TRVelmoraCommand&) {
            ++handled;
            if (raises)
                throw std::runtime_error("failed");
            return false;
        };
        if (raises)
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                     AppendCommands(framer, "$F,1\r\n$F,2\r\n$G", end));
        else
            AppendCommands(framer, "$F,1\r\n$F,2\r\n$G", end);
        // Exactly one call and nothing pending: the second line and the trailing "$G" are both
        // dropped.
        QCOMPARE(handled, 1);
        QCOMPARE(framer.PendingSize(), qsizetype(0));
    }
};

QTEST_GUILESS_MAIN(tst_LineCommands)
#include "tst_LineCommands.moc"
