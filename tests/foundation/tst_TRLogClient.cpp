/*
 * Checks TRLogClient against a RecordingSink that writes each sink call as a line of text and
 * hands out ids counting up from nextId. SinkInstalled sets the global sink for the length of a
 * scope and then clears it. The tests fix the order of calls a log makes: register if there is no
 * valid id yet, then ask IsEnabled, then Write. They also check that nothing is formatted while no
 * sink is set, and that a bad format raises Exception once a sink is set.
 */
#include "foundation/TRLogClient.h"
#include "platform/Exception.h"

#include <QTest>

namespace {
struct RecordingSink : TRLogSink
{
    QStringList calls;
    bool enabled = true;
    // Starts at 7, so a registered id cannot be confused with -1 or with a level number.
    int nextId = 7;

    bool IsEnabled(int ClientId, int Level) override
    {
        calls << QStringLiteral("IsEnabled %1 %2").arg(ClientId).arg(Level);
        return enabled;
    }
    void Write(int ClientId, int Level, const QString& Text) override
    {
        calls << QStringLiteral("Write %1 %2 %3").arg(ClientId).arg(Level).arg(Text);
    }
    int RegisterClient(const QString& Name) override
    {
        calls << QStringLiteral("RegisterClient ") + Name;
        return nextId++;
    }
};

struct SinkInstalled
{
    explicit SinkInstalled(TRLogSink* sink) { SetLogSink(sink); }
    // Clearing the sink on scope exit keeps later tests free of a sink that no longer exists; each
    // test declares installed after sink, so it runs before the sink is destroyed.
    ~SinkInstalled() { SetLogSink(nullptr); }
};
} // namespace

class tst_TRLogClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void withoutSinkNothingIsFormatted()
    {
        TRLogClient client(QStringLiteral("quiet"));
        // Too few arguments would raise if the text were formatted.
        client.LogFmt(LogLevel::Error, u"%s and %s", QStringLiteral("one"));
        // -1 means the client never registered, because there was no sink to register with.
        QCOMPARE(client.GetId(), -1);
        QVERIFY(LogClients().contains(&client));
    }

    void lateSinkRegistersAtNextLog()
    {
        TRLogClient client(QStringLiteral("late"));
        RecordingSink sink;
        SinkInstalled installed(&sink);
        client.LogFmt(LogLevel::Trace, u"Parse \"%s\" %d", QStringLiteral("$F"), 3);
        // The client was made before the sink existed, so it registers on its first log. Trace is
        // level 2 and Error level 1, and %s and %d take the arguments in order.
        QCOMPARE(sink.calls, (QStringList{QStringLiteral("RegisterClient late"),
                                          QStringLiteral("IsEnabled 7 2"),
                                          QStringLiteral("Write 7 2 Parse \"$F\" 3")}));
        QCOMPARE(client.GetId(), 7);
    }

    void refusedLevelIsNotWritten()
    {
        RecordingSink sink;
        sink.enabled = false;
        SinkInstalled installed(&sink);
        TRLogClient client(QStringLiteral("early"));
        client.LogFmt(LogLevel::Error, u"%s", QStringLiteral("x"));
        // IsEnabled returned false, so no Write follows.
        QCOMPARE(sink.calls, (QStringList{QStringLiteral("RegisterClient early"),
                                          QStringLiteral("IsEnabled 7 1")}));
    }

    void negativeIdRegistersAgain()
    {
        RecordingSink sink;
        sink.nextId = -5;
        SinkInstalled installed(&sink);
        TRLogClient client(QStringLiteral("again"));
        client.LogFmt(LogLevel::Error, u"x");
        // A negative id is not kept as registered, so the client asks again; the count is exactly
        // 2.
        QCOMPARE(sink.calls.count(QStringLiteral("RegisterClient again")), 2);
    }

    void mismatchedFormatRaisesWithSink()
    {
        RecordingSink sink;
        SinkInstalled installed(&sink);
        TRLogClient client(QStringLiteral("strict"));
        // With a sink set, the text is formatted, and two %s with one argument raises Exception.
        QVERIFY_THROWS_EXCEPTION(Exception, client.LogFmt(LogLevel::Error, u"%s %s", 1));
        // %% gives a single %, and %u accepts an argument passed as a string.
        QCOMPARE(FormatLogText(u"100%% %u", {QStringLiteral("5")}), QStringLiteral("100% 5"));
    }
};

QTEST_GUILESS_MAIN(tst_TRLogClient)
#include "tst_TRLogClient.moc"
