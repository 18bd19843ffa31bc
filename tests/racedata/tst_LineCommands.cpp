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
        AppendCommands(framer, "$A,\"M\xfcller\"\r\n$J,\"1", record);
        AppendCommands(framer, "2\"\r\nbad\r\n$F,", record);
        QCOMPARE(seen, (QStringList{QStringLiteral(u"2 M\u00fcller"), QStringLiteral("10 12"),
                                    QStringLiteral("0 ")}));
        QCOMPARE(framer.PendingSize(), qsizetype(3));
    }

    void raisingHandlerPassesOn()
    {
        TRLineFramer framer;
        const auto raise = [](const TRVelmoraCommand&) { throw std::runtime_error("failed"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 AppendCommands(framer, "$F,1\r\n$F,2\r\n$G", raise));
        QCOMPARE(framer.PendingSize(), qsizetype(0));
    }
};

QTEST_GUILESS_MAIN(tst_LineCommands)
#include "tst_LineCommands.moc"
