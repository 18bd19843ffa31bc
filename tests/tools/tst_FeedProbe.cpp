// Replays feed files through the built feed-probe tool and reads its JSON.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Fixed clock handed to the tool with --now so that time-of-day results repeat on every run; the
// tests rebuild the same instant, 2024-05-18 at 14:30, from its parts.
const QString Now = u"2024-05-18 14:30:00.000"_s;
// One day in microseconds, 86,400 s × 1,000,000, the unit in which the tests compare the tool's
// times.
constexpr qint64 MicrosecondsPerDay = 86'400'000'000;
constexpr qint64 MicrosecondsPerSecond = 1'000'000;

// 00:00 of the day, in microseconds since 2000-01-01.
qint64 Midnight(QDate date)
{
    // Whole days since 2000-01-01 times one day: 2000-01-03 gives 2 × 86,400,000,000 =
    // 172,800,000,000, and earlier dates give negative values.
    return QDate(2000, 1, 1).daysTo(date) * MicrosecondsPerDay;
}

QString SessionFile()
{
    // An unset VARLIX_TEST_DATA gives an empty prefix, so the path then starts at the root.
    return qEnvironmentVariable("VARLIX_TEST_DATA") + u"/sessions/practice-and-race.feed"_s;
}

// exitCode stays -1 and both buffers stay empty when the run timed out or crashed, which keeps
// that case apart from any real exit code.
struct ProbeResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool synchronously with the given arguments and collects its exit code and both output
// streams once it has ended.
ProbeResult RunProbe(const QStringList& arguments)
{
    QProcess probe;
    probe.start(QStringLiteral(FEED_PROBE_PATH), arguments);
    ProbeResult result;
    // Waits up to 60 s; on a timeout or an abnormal exit the default result goes back unchanged.
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = probe.exitCode();
    result.out = probe.readAllStandardOutput();
    result.err = probe.readAllStandardError();
    return result;
}

// Runs "replay --now" with the fixed clock over the files in the given order and parses stdout;
// any failure yields an empty object, which callers catch with isEmpty or a failing comparison.
QJsonObject ReplayJson(const QStringList& files)
{
    const ProbeResult result = RunProbe(QStringList{u"replay"_s, u"--now"_s, Now} + files);
    // Also catches the -1 of a timeout or crash, and prints the tool's stderr to the test log.
    if (result.exitCode != 0) {
        qWarning("feed-probe failed: %s", result.err.constData());
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    // On a parse error fromJson gives a null document, so object() below returns an empty object;
    // the warning only says why.
    if (error.error != QJsonParseError::NoError)
        qWarning("invalid JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

QByteArray ReadAll(const QString& name)
{
    QFile file(name);
    // Empty both for an empty file and for one that cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    // True only when the file opened and every byte was written; a short write counts as a
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The top-level keys in the order in which they stand in the text.
QStringList TopLevelKeys(const QByteArray& json)
{
    // QJsonObject keeps its keys sorted, so the written order is only visible in the raw text; the
    // scan tracks bracket depth outside strings and takes a string at depth 1 as a key when only
    // blanks stand between it and the next colon.
    QStringList keys;
    int depth = 0;
    bool inString = false;
    qsizetype stringStart = 0;
    // For {"a":[{"b":1}],"c":"d"}: "a" and "c" close at depth 1 with a colon next, "b" is at depth
    // 2, and after "d" no colon follows, so the result is a, c.
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
                // The next colon anywhere after the quote, or -1 when none is left, which fails
                // the colon > i test.
                const qsizetype colon = json.indexOf(':', i);
                const bool isKey =
                    depth == 1 && colon > i && json.mid(i + 1, colon - i - 1).trimmed().isEmpty();
                if (isKey)
                    keys << QString::fromUtf8(json.mid(stringStart, i - stringStart));
            }
        } else if (c == '"') {
            inString = true;
            stringStart = i + 1;
        } else if (c == '{' || c == '[') {
            // Brackets count only outside strings, so braces inside a name leave the depth alone.
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}
} // namespace

class tst_FeedProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Replays the whole session under the fixed clock and checks the model field by field.
    void replaysASession()
    {
        const QJsonObject model = ReplayJson({SessionFile()});
        QVERIFY(!model.isEmpty());
        QCOMPARE(model[u"lines"].toInteger(), 38);
        QCOMPARE(model[u"invalid"].toInteger(), 2);
        QCOMPARE(model[u"track"].toObject(),
                 (QJsonObject{{u"name"_s, u"Harbour Circuit"_s}, {u"length"_s, 2.5}}));
        QCOMPARE(model[u"run"].toObject(),
                 (QJsonObject{{u"number"_s, 13}, {u"description"_s, u"Race 1 [R]"_s}}));
        QCOMPARE(model[u"classes"].toArray(),
                 (QJsonArray{QJsonObject{{u"number"_s, 1}, {u"description"_s, u"Open"_s}},
                             QJsonObject{{u"number"_s, 2}, {u"description"_s, u"Junior"_s}}}));
        // The last line has no CR LF, so its run record never arrives.
        QCOMPARE(model[u"layout_requests"].toArray(), (QJsonArray{u"P"_s, u"R"_s}));

        const qint64 dayStart = Midnight(QDate(2024, 5, 18));
        // 14:30 is 50,400 + 1,800 = 52,200 s, so now lies 52,200,000,000 µs after dayStart.
        const qint64 now = dayStart + (14 * 3600 + 30 * 60) * MicrosecondsPerSecond;
        QCOMPARE(model[u"day_start"].toInteger(), dayStart);
        // current_time follows the feed, 13:33:02 or 48,782 s into the day, not the --now time.
        QCOMPARE(model[u"current_time"].toInteger(),
                 dayStart + (13 * 3600 + 33 * 60 + 2) * MicrosecondsPerSecond);
        // 181.7 s, the same as Ann's last_total_time below.
        QCOMPARE(model[u"race_time"].toInteger(), 181700000);
        QCOMPARE(model[u"time_to_go"].toInteger(), 0);
        QCOMPARE(model[u"laps_to_go"].toInteger(), 8);
        QCOMPARE(model[u"flag_status"].toString(), u"Yellow"_s);
        // Matches the first pq line further down: 102 with 89,500,000 µs.
        QCOMPARE(model[u"best_lap_time"].toInteger(), 89500000);
        QCOMPARE(model[u"best_lap_number"].toInteger(), 2);
        QCOMPARE(model[u"best_lap_competitor"].toString(), u"102"_s);
        QCOMPARE(model[u"xml_description"].toString(), QString());
        QCOMPARE(model[u"lap"].toObject(), (QJsonObject{{u"registration"_s, u"102"_s},
                                                        {u"lap_time"_s, 91000000},
                                                        {u"total_time"_s, 182200000}}));

        const QJsonArray competitors = model[u"competitors"].toArray();
        QCOMPARE(competitors.size(), 3); // the record for position 0 added nobody
        const QJsonObject ann = competitors[0].toObject();
        QCOMPARE(ann[u"registration"].toString(), u"101"_s);
        QCOMPARE(ann[u"number"].toString(), u"7"_s);
        QCOMPARE(ann[u"transponder"].toString(), u"1234567"_s);
        QCOMPARE(ann[u"class_number"].toInteger(), 1);
        QCOMPARE(ann[u"last_lap_time"].toInteger(), 89800000);
        QCOMPARE(ann[u"last_total_time"].toInteger(), 181700000);
        // The --now instant, 14:30, rather than the feed's 13:33:02 seen in current_time.
        QCOMPARE(ann[u"last_passing_time"].toInteger(), now);
        // Ann rose from 2 to 1 in the race order but fell from 1 to 2 in the pq order.
        QCOMPARE(ann[u"previous_race_position"].toInteger(), 2);
        QCOMPARE(ann[u"race_position"].toInteger(), 1);
        QCOMPARE(ann[u"previous_pq_position"].toInteger(), 1);
        QCOMPARE(ann[u"pq_position"].toInteger(), 2);
        QCOMPARE(ann[u"race_laps"].toInteger(), 2);
        QCOMPARE(ann[u"best_lap_number"].toInteger(), 2);
        QCOMPARE(ann[u"best_lap_time"].toInteger(), 90000000);
        // Track length over best lap in hours: 2.5 × 3,600 / 90 s = 100.0 exactly, so a plain
        // comparison holds.
        QCOMPARE(ann[u"best_speed"].toDouble(), 100.0);
        QVERIFY(ann[u"in_race"].toBool());

        const QJsonObject bjorn = competitors[1].toObject();
        // Letters outside ASCII have to survive into the UTF-8 JSON.
        QCOMPARE(bjorn[u"first_name"].toString(), u"Björn"_s);
        QCOMPARE(bjorn[u"last_name"].toString(), u"Ås"_s);
        // 2.5 × 3,600,000 / 89,500 ms ≈ 100.559, which is not exact in binary, hence the fuzzy
        // comparison.
        QVERIFY(qFuzzyCompare(bjorn[u"best_speed"].toDouble(), 2.5 * 3600 * 1000 / 89500));
        QCOMPARE(bjorn[u"previous_race_position"].toInteger(), 1);
        QCOMPARE(bjorn[u"race_position"].toInteger(), 2);

        // A Windows-1252 line, and a backslash and a tab that JSON must escape.
        const QJsonObject chloe = competitors[2].toObject();
        QCOMPARE(chloe[u"first_name"].toString(), u"Chloé"_s);
        QCOMPARE(chloe[u"last_name"].toString(), u"O'Neil"_s);
        QCOMPARE(chloe[u"additional_data"].toString(), u"Team\\Blue\tX"_s);
        // A competitor without a transponder prints an empty string.
        QCOMPARE(chloe[u"transponder"].toString(), QString());
        QCOMPARE(chloe[u"last_lap_time"].toInteger(), 105000000); // the no-time passing dropped
        // 103 has no pq line below, and its best speed stays 0.
        QCOMPARE(chloe[u"best_speed"].toDouble(), 0.0);

        // One entry per competitor in position order; 101 and 102 both have 2 laps, and 101 has
        // the lower total, 181.7 s against 182.2 s.
        QCOMPARE(model[u"race_lines"].toArray(),
                 (QJsonArray{QJsonObject{{u"index"_s, 1},
                                         {u"registration"_s, u"101"_s},
                                         {u"position"_s, 1},
                                         {u"laps"_s, 2},
                                         {u"total_time"_s, 181700000}},
                             QJsonObject{{u"index"_s, 2},
                                         {u"registration"_s, u"102"_s},
                                         {u"position"_s, 2},
                                         {u"laps"_s, 2},
                                         {u"total_time"_s, 182200000}},
                             QJsonObject{{u"index"_s, 3},
                                         {u"registration"_s, u"103"_s},
                                         {u"position"_s, 3},
                                         {u"laps"_s, 1},
                                         {u"total_time"_s, 105000000}}}));
        // Ranked by best lap time, 102's 89.5 s ahead of 101's 90.0 s; 103 is absent.
        QCOMPARE(model[u"pq_lines"].toArray(),
                 (QJsonArray{QJsonObject{{u"index"_s, 1},
                                         {u"registration"_s, u"102"_s},
                                         {u"position"_s, 1},
                                         {u"best_lap"_s, 2},
                                         {u"best_lap_time"_s, 89500000}},
                             QJsonObject{{u"index"_s, 2},
                                         {u"registration"_s, u"101"_s},
                                         {u"position"_s, 2},
                                         {u"best_lap"_s, 2},
                                         {u"best_lap_time"_s, 90000000}}}));
        // The lengths stay at 100 while the counts, 3 and 2, match the entries in race_lines and
        // pq_lines.
        QCOMPARE(model[u"race_lines_length"].toInteger(), 100);
        QCOMPARE(model[u"pq_lines_length"].toInteger(), 100);
        QCOMPARE(model[u"race_count"].toInteger(), 3);
        QCOMPARE(model[u"pq_count"].toInteger(), 2);
    }

    // Checks the order of keys as printed, which parsing into a QJsonObject would lose.
    void keysKeepTheirOrder()
    {
        const ProbeResult result = RunProbe({u"replay"_s, u"--now"_s, Now, SessionFile()});
        QCOMPARE(result.exitCode, 0);
        const QStringList expected = {u"lines"_s,
                                      u"invalid"_s,
                                      u"track"_s,
                                      u"run"_s,
                                      u"classes"_s,
                                      u"competitors"_s,
                                      u"race_lines"_s,
                                      u"pq_lines"_s,
                                      u"race_lines_length"_s,
                                      u"pq_lines_length"_s,
                                      u"race_count"_s,
                                      u"pq_count"_s,
                                      u"lap"_s,
                                      u"current_time"_s,
                                      u"race_time"_s,
                                      u"time_to_go"_s,
                                      u"laps_to_go"_s,
                                      u"flag_status"_s,
                                      u"best_lap_time"_s,
                                      u"best_lap_number"_s,
                                      u"best_lap_competitor"_s,
                                      u"day_start"_s,
                                      u"xml_description"_s,
                                      u"layout_requests"_s};
        // TopLevelKeys reads the raw stdout, not a parsed object.
        QCOMPARE(TopLevelKeys(result.out), expected);
    }

    // Cuts the session into three files at awkward points; replaying them together must give the
    // same model as the uncut file.
    void filesMakeOneStream()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray session = ReadAll(SessionFile());
        QVERIFY(!session.isEmpty());
        // Cut inside a line and between the CR and LF of another.
        const qsizetype inLine = session.indexOf("\"Harbour") + 3;
        // The CR of the first CR LF in the second half, plus one, so the second file ends with CR
        // and the third starts with LF.
        const qsizetype inLineEnd = session.indexOf("\r\n", session.size() / 2) + 1;
        const QStringList parts = {folder.filePath(u"1.feed"_s), folder.filePath(u"2.feed"_s),
                                   folder.filePath(u"3.feed"_s)};
        QVERIFY(WriteFile(parts[0], session.first(inLine)));
        QVERIFY(WriteFile(parts[1], session.sliced(inLine, inLineEnd - inLine)));
        QVERIFY(WriteFile(parts[2], session.sliced(inLineEnd)));
        // The reference comes from the same tool on the uncut file, so this test does not depend
        // on the values checked above.
        const QJsonObject whole = ReplayJson({SessionFile()});
        QVERIFY(!whole.isEmpty());
        QCOMPARE(ReplayJson(parts), whole);
    }

    void overlongLinesAreDiscarded()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString name = folder.filePath(u"flood.feed"_s);
        // 6 bytes of prefix, 70,000 x's and 4 more bytes: 70,010 bytes before the CR LF, 4,474 of
        // them beyond the first 65,536.
        const QByteArray flood = "$B,7,\"" + QByteArray(70000, 'x') + "[Q]\"\r\n";
        QVERIFY(WriteFile(name, flood + "$F,5\r\n" + "$B,8,\"Heat [R]\"\r\n"));
        const QJsonObject model = ReplayJson({name});
        // The flood's first 65536 bytes go; its rest ends at the CR LF as a bad line.
        QCOMPARE(model[u"lines"].toInteger(), 3);
        QCOMPARE(model[u"invalid"].toInteger(), 1);
        // The $F line right after the flood is still read.
        QCOMPARE(model[u"laps_to_go"].toInteger(), 5);
        // Only the last line's R shows up; the [Q] in the flood's tail never counts.
        QCOMPARE(model[u"layout_requests"].toArray(), QJsonArray{u"R"_s});
    }

    void withoutNowTheTimesOfDayCountFromToday()
    {
        // Without --now the day start is today's, unknown to the test, so only relations between
        // values are checked.
        const ProbeResult result = RunProbe({u"replay"_s, SessionFile()});
        QCOMPARE(result.exitCode, 0);
        const QJsonObject model = QJsonDocument::fromJson(result.out).object();
        QCOMPARE(model[u"current_time"].toInteger() - model[u"day_start"].toInteger(),
                 (13 * 3600 + 33 * 60 + 2) * MicrosecondsPerSecond);
        // Counted from midnight 2000-01-01, any midnight is a whole number of days.
        QCOMPARE(model[u"day_start"].toInteger() % MicrosecondsPerDay, 0);
    }

    void badArguments_data()
    {
        // Each row pairs arguments with a piece of text that stderr must contain.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("complaint");
        const QString session = SessionFile();
        QTest::newRow("nothing") << QStringList() << u"usage"_s;
        QTest::newRow("unknown mode") << QStringList{u"rewind"_s, session} << u"rewind"_s;
        QTest::newRow("no file") << QStringList{u"replay"_s} << u"no feed file"_s;
        QTest::newRow("--now without time") << QStringList{u"replay"_s, u"--now"_s} << u"--now"_s;
        QTest::newRow("--now not a time")
            << QStringList{u"replay"_s, u"--now"_s, u"yesterday"_s, session} << u"yesterday"_s;
        QTest::newRow("--now month 13")
            << QStringList{u"replay"_s, u"--now"_s, u"2024-13-01 00:00:00.000"_s, session}
            << u"2024-13-01"_s;
        QTest::newRow("unknown option")
            << QStringList{u"replay"_s, u"--fast"_s, session} << u"--fast"_s;
        // The valid session comes first, so a bad file later in the list must still be refused.
        QTest::newRow("missing file")
            << QStringList{u"replay"_s, session, u"/nonexistent/none.feed"_s} << u"none.feed"_s;
        // A folder where a feed file is expected; the complaint must name its path.
        QTest::newRow("folder") << QStringList{u"replay"_s, QDir::tempPath()} << QDir::tempPath();
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, complaint);
        const ProbeResult result = RunProbe(arguments);
        // Greater than zero also rules out RunProbe's -1 for a timeout or crash.
        QVERIFY(result.exitCode > 0);
        // Refused arguments must leave stdout empty.
        QVERIFY(result.out.isEmpty());
        // The tool's stderr serves as the failure message.
        QVERIFY2(QString::fromUtf8(result.err).contains(complaint), result.err.constData());
    }
};

// No widgets are needed: the test only runs processes and reads JSON.
QTEST_GUILESS_MAIN(tst_FeedProbe)
#include "tst_FeedProbe.moc"
