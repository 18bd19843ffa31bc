/*
 * Checks the parser that turns a "$KEY,fields\r\n" line into a numeric command kind and a list of
 * integer or string parameters, and checks the log messages it writes. A RecordingSink is
 * installed as the log sink for the whole run and collects every message as text. Describe
 * flattens a parsed command into short strings, so each data row can compare one list of expected
 * parameters. The parse rows cover the accepted keys, field syntax and the line shapes that are
 * rejected. The log rows check the trace and the first error that each line produces.
 */
#include "racedata/TRVelmoraCommand.h"

#include "foundation/TRLogClient.h"

#include <QHash>
#include <QTest>

#include <algorithm>

namespace {
// Keeps every message as "<source> <level> <text>".
struct RecordingSink : TRLogSink
{
    // Maps client id to client name. Ids are handed out in registration order, starting at 0.
    QHash<int, QString> names;
    QStringList messages;

    // Enabling every client and level lets the logs test see both the level-2 trace and the
    // level-1 error.
    bool IsEnabled(int, int) override { return true; }
    void Write(int ClientId, int Level, const QString& Text) override
    {
        // An id that was never registered yields an empty name, because QHash::value returns a
        // default-constructed QString.
        messages << names.value(ClientId) + u' ' + QString::number(Level) + u' ' + Text;
    }
    int RegisterClient(const QString& Name) override
    {
        // The new id is the map size before the insert, so the first client gets 0 and the second
        // gets 1. This holds only while no entry is ever removed.
        names.insert(int(names.size()), Name);
        return int(names.size()) - 1;
    }
};

// "int 5" or "str text", checking that the unused field keeps its default.
QStringList Describe(const TRVelmoraCommand& command)
{
    QStringList parameters;
    for (int i = 0; i < command.ParameterCount(); ++i) {
        const TRVelmoraCommandParameter* parameter = command.GetParameter(i);
        // Adds an extra marker entry when the unused field is not at its default, so the
        // comparison with the expected list fails.
        if (parameter->IsInteger) {
            parameters << u"int " + QString::number(parameter->IntValue);
            if (!parameter->StrValue.isEmpty())
                parameters << QStringLiteral("integer with text");
        } else {
            parameters << u"str " + parameter->StrValue;
            if (parameter->IntValue != 0)
                parameters << QStringLiteral("string with value");
        }
    }
    return parameters;
}
} // namespace

class tst_TRVelmoraCommand : public QObject
{
    Q_OBJECT
    RecordingSink sink;

private Q_SLOTS:
    void logSourceExistsFromStart()
    {
        // Qt runs test slots in declaration order and this slot is declared first. The client must
        // therefore be registered before this run has parsed any command.
        const auto& clients = LogClients();
        QVERIFY(std::any_of(clients.begin(), clients.end(), [](const TRLogClient* client) {
            return client->GetName() == u"VelmoraCommand";
        }));
    }

    void parses_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("parameters");
        // Each key pairs with the value GetCommandType is expected to return. Every line built
        // from it, such as "$F,7\r\n", must give a single "int 7".
        const QList<std::pair<const char*, int>> keys = {{"F", 1}, {"A", 2}, {"COMP", 3}, {"B", 4},
                                                         {"C", 5}, {"E", 6}, {"G", 7},    {"H", 8},
                                                         {"I", 9}, {"J", 10}};
        for (const auto& [key, kind] : keys)
            QTest::addRow("key %s", key) << QString(u'$' + QString::fromLatin1(key) + u",7\r\n")
                                         << kind << QStringList{QStringLiteral("int 7")};

        const auto row = [](const char* name, const char16_t* line, int kind,
                            std::initializer_list<const char*> parameters) {
            QStringList texts;
            for (const char* parameter : parameters)
                texts << QString::fromUtf8(parameter);
            QTest::newRow(name) << QString::fromUtf16(line) << kind << texts;
        };
        // A comma followed by no fields gives a valid command with an empty parameter list.
        row("no parameters", u"$F,\r\n", 1, {});
        row("race status", u"$F,12,\"00:20:00\",\"14:02:33.123\",\"00:10:00\",\"Green \"\r\n", 1,
            {"int 12", "str 00:20:00", "str 14:02:33.123", "str 00:10:00", "str Green "});
        row("string with a comma", u"$A,\"Smith, J\",5\r\n", 2, {"str Smith, J", "int 5"});
        row("empty field is 0", u"$G,1,,2\r\n", 7, {"int 1", "int 0", "int 2"});
        row("trailing comma adds nothing", u"$G,1,\r\n", 7, {"int 1"});
        row("blank before quote makes an integer", u"$A,1, \"x\"\r\n", 2, {"int 1", "int 0"});
        row("unterminated string ends the list", u"$A,3,\"abc\r\n", 2, {"int 3"});
        // "$1F" is read as hexadecimal, which is 1*16 + 15 = 31.
        row("sign and hexadecimal", u"$G,-3,$1F\r\n", 7, {"int -3", "int 31"});
        row("text behind closing quote dropped", u"$A,\"ab\"cd,5\r\n", 2, {"str ab", "int 5"});
        row("text behind last closing quote dropped", u"$A,\"ab\"cd\r\n", 2, {"str ab"});
        row("empty string", u"$A,\"\",7\r\n", 2, {"str ", "int 7"});
        row("ends trimmed of blanks and controls", u"$G,\t 5 \x01\r\n", 7, {"int 5"});
        row("inner blank makes no number", u"$G,5 ,6,x\r\n", 7, {"int 0", "int 6", "int 0"});
        row("string keeps blanks and controls", u"$E,\" a\tb \"\r\n", 6, {"str  a\tb "});
        // Every rejected line gives kind 0 and no parameters.
        row("lower-case key", u"$f,1\r\n", 0, {});
        row("empty key", u"$,1\r\n", 0, {});
        row("LF alone", u"$F,1\n", 0, {});
        row("LF CR", u"$F,1\n\r", 0, {});
        row("too short", u"$F\r", 0, {});
        row("no dollar", u"F,1\r\n", 0, {});
        row("no comma", u"$F\r\n", 0, {});
    }
    void parses()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(QStringList, parameters);
        const TRVelmoraCommand command(line);
        QCOMPARE(int(command.GetCommandType()), kind);
        QCOMPARE(Describe(command), parameters);
        // Indices on both sides of the valid range return null rather than failing.
        QVERIFY(!command.GetParameter(-1));
        QVERIFY(!command.GetParameter(command.ParameterCount()));
    }

    void cutsLongStrings()
    {
        // 5000 characters is well past MaxStringLength. The string must be cut to that length, and
        // the field after it must still be parsed.
        const QString name(5000, u'x');
        const QString line = QStringLiteral("$A,\"") + name + QStringLiteral("\",7\r\n");
        const TRVelmoraCommand command(line);
        QCOMPARE(command.ParameterCount(), 2);
        QCOMPARE(command.GetParameter(0)->StrValue, name.first(VelmoraCommand::MaxStringLength));
        QCOMPARE(command.GetParameter(1)->IntValue, 7);
    }

    void decodesLineBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The same name is given as UTF-8 bytes and as single-byte Windows-1252. FromLine must
        // decode both to the same "ü".
        QTest::newRow("UTF-8") << QByteArray("$A,\"M\xc3\xbcller\"\r\n");
        QTest::newRow("Windows-1252") << QByteArray("$A,\"M\xfcller\"\r\n");
    }
    void decodesLineBytes()
    {
        QFETCH(QByteArray, bytes);
        const TRVelmoraCommand command = TRVelmoraCommand::FromLine(bytes);
        QCOMPARE(Describe(command), QStringList{QStringLiteral(u"str M\u00fcller")});
    }

    // The sink is a member of this object, so it is removed at the end of the run and the global
    // log no longer points at it.
    void initTestCase() { SetLogSink(&sink); }
    void cleanupTestCase() { SetLogSink(nullptr); }
    // Cleared per test so each logs row compares only what its own line produced.
    void init() { sink.messages.clear(); }

    // Every line is traced; a rejected one adds the first failing check only.
    void logs_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        const auto row = [](const char* name, const char16_t* line, const char16_t* error) {
            QTest::newRow(name) << QString::fromUtf16(line) << QString::fromUtf16(error);
        };
        row("accepted", u"$F,1\r\n", u"");
        row("unterminated string is no error", u"$F,\"a\r\n", u"");
        // The length check runs first. "x\r\n" is 3 characters, below the minimum of 4, so no
        // other error is reported.
        row("length before the rest", u"x\r\n", u"Parse command. Length < 4: \"x\r\n\"");
        // "F,1\n" has 4 characters and passes the length check. It then fails on the missing '$'
        // before the line ending is ever examined.
        row("dollar before line end", u"F,1\n",
            u"Parse command. Message didn't start with '$': \"F,1\n\"");
        row("line end before comma", u"$F1\n\r",
            u"Parse command. Message didn't end with <cr><lf>: \"$F1\n\r\"");
        row("comma", u"$F1\r\n", u"Parse command. No ',' found in \"$F1\r\n\"");
        row("unknown key", u"$f,1\r\n", u"Parse command. Unknown command \"f\" in \"$f,1\r\n\".");
        row("empty key", u"$,1\r\n", u"Parse command. Unknown command \"\" in \"$,1\r\n\".");
    }
    void logs()
    {
        QFETCH(QString, line);
        QFETCH(QString, error);
        const TRVelmoraCommand command(line);
        // Every line produces a level-2 trace of itself. A rejected line adds exactly one level-1
        // error after it.
        QStringList expected{u"VelmoraCommand 2 Parse command \"" + line + u'"'};
        if (!error.isEmpty())
            expected << u"VelmoraCommand 1 " + error;
        QCOMPARE(sink.messages, expected);
    }
};

QTEST_GUILESS_MAIN(tst_TRVelmoraCommand)
#include "tst_TRVelmoraCommand.moc"
