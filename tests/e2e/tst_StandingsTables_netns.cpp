// The standings and crossings tables of the real program (varlix-monitor-e2e)
// at 1920 x 1080, in a network namespace of its own, fed the club meeting by a
// local server on the feed port. What the tables show is read from the test
// hook's state: the shown rows and columns as screen readers get them. The
// expected texts come from the same feed lines, read by the small model below.

#include "support/RunningProgram.h"

#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
constexpr quint16 FeedPort = 50000;
constexpr int StartMs = 60000;
// The shipped layouts turn a page every 12 s; a page must come round well
// within this.
constexpr int PageMs = 60000;
constexpr qint64 MsPerMinute = 60000;
constexpr qint64 MsPerHour = 60 * MsPerMinute;
constexpr qint64 NoBestLapTimeMs = 30 * MsPerMinute;

// The fields of a feed line behind its key, quotes taken off.
QStringList FeedFields(const QString& Line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (const QChar c : Line) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            fields.append(QString());
        else
            fields.last().append(c);
    }
    fields.first().remove(0, 1);
    return fields;
}

// "hh:mm:ss.zzz" (hours and minutes may be left off) in milliseconds.
qint64 FeedTimeMs(const QString& Text)
{
    const QStringList parts = Text.split(u':');
    qint64 ms = 0;
    for (const QString& part : parts.mid(0, parts.size() - 1))
        ms = ms * 60 + part.toLongLong();
    return ms * 60000 + qint64(parts.last().toDouble() * 1000.0 + 0.5);
}

// Lap times and gaps as the tables write them: "5.042", " 1:05.042",
// "01:00:05.042".
QString DurationText(qint64 Ms)
{
    if (Ms < 0)
        return u'-' + DurationText(-Ms);
    const auto fraction = QStringLiteral("%1").arg(Ms % 1000, 3, 10, QLatin1Char('0'));
    const auto seconds = QStringLiteral("%1").arg(Ms / 1000 % 60, 2, 10, QLatin1Char('0'));
    if (Ms < MsPerMinute)
        return QString::number(Ms / 1000) + u'.' + fraction;
    if (Ms < MsPerHour)
        return QStringLiteral("%1").arg(Ms / MsPerMinute, 2) + u':' + seconds + u'.' + fraction;
    return QStringLiteral("%1:%2")
               .arg(Ms / MsPerHour, 2, 10, QLatin1Char('0'))
               .arg(Ms / MsPerMinute % 60, 2, 10, QLatin1Char('0')) +
           u':' + seconds + u'.' + fraction;
}

// What the feed lines leave in the race model that the tables show: the
// competitors' numbers and the standing lines by position.
class FeedModel
{
public:
    struct Line
    {
        QString RegistrationNumber;
        qint64 Count = 0;  // laps of a race line, best lap of a qualifying line
        qint64 TimeMs = 0; // total time, best lap time
    };

    void Apply(const QString& Text)
    {
        const QStringList f = FeedFields(Text);
        const QString key = f.first();
        if (key == u"I") {
            *this = FeedModel();
        } else if (key == u"A" && f.size() > 2) {
            numbers.insert(f.at(1), f.at(2));
        } else if ((key == u"G" || key == u"H") && f.size() > 4 && f.at(1).toInt() > 0) {
            (key == u"G" ? race : practice)[f.at(1).toInt()] =
                Line{f.at(2), f.at(3).toLongLong(), FeedTimeMs(f.at(4))};
        }
    }

    QString Number(const QString& RegistrationNumber) const
    {
        return numbers.value(RegistrationNumber);
    }

    // The cells of the race table's row at that position, by heading.
    QMap<QString, QString> RaceRow(int Position) const
    {
        const std::optional<int> index = IndexOf(race, Position);
        if (!index)
            return {{u"No"_s, QString()}, {u"Laps"_s, QString()}, {u"Gap"_s, QString()}};
        const Line& line = race.at(*index);
        return {{u"No"_s, Number(line.RegistrationNumber)},
                {u"Laps"_s, QString::number(line.Count)},
                {u"Total"_s, TotalText(line.TimeMs)},
                {u"Gap"_s, RaceGap(*index)}};
    }

    // The cells of the practice/qualifying table's row at that position.
    QMap<QString, QString> PracticeRow(int Position) const
    {
        const std::optional<int> index = IndexOf(practice, Position);
        if (!index)
            return {{u"No"_s, QString()}, {u"Best lap"_s, QString()}, {u"Gap"_s, QString()}};
        const Line& line = practice.at(*index);
        const qint64 leader = practice.contains(1) ? practice.at(1).TimeMs : 0;
        return {{u"No"_s, Number(line.RegistrationNumber)},
                {u"Best lap"_s, line.TimeMs < NoBestLapTimeMs ? DurationText(line.TimeMs) : u"-"_s},
                {u"Lap"_s, QString::number(line.Count)},
                {u"Gap"_s, *index >= 2 && line.TimeMs != 0 && leader != 0
                               ? DurationText(line.TimeMs - leader)
                               : QString()}};
    }

    const std::map<int, Line>& Race() const { return race; }

private:
    // The position of the first line that holds the competitor of the line
    // at Position, which the tables read; nothing for an empty position.
    static std::optional<int> IndexOf(const std::map<int, Line>& Lines, int Position)
    {
        const auto at = Lines.find(Position);
        if (at == Lines.end())
            return std::nullopt;
        for (const auto& [position, line] : Lines) {
            if (line.RegistrationNumber == at->second.RegistrationNumber)
                return position;
        }
        return std::nullopt;
    }

    static QString TotalText(qint64 Ms)
    {
        if (Ms == 0)
            return QString();
        return QStringLiteral("%1:%2.%3")
            .arg(Ms / MsPerMinute, 2, 10, QLatin1Char('0'))
            .arg(Ms / 1000 % 60, 2, 10, QLatin1Char('0'))
            .arg(Ms % 1000, 3, 10, QLatin1Char('0'));
    }

    // To the best-placed competitor on the same lap, else laps behind the leader.
    QString RaceGap(int Index) const
    {
        const Line& line = race.at(Index);
        if (Index < 2 || line.Count == 0)
            return QString();
        for (const auto& [position, ahead] : race) {
            if (position >= Index)
                break;
            if (ahead.Count == line.Count)
                return u'+' + DurationText(line.TimeMs - ahead.TimeMs);
        }
        if (!race.contains(1))
            return QString();
        const qint64 behind = race.at(1).Count - line.Count;
        return QStringLiteral("-- %1 %2 --").arg(behind).arg(behind == 1 ? u"lap"_s : u"laps"_s);
    }

    QMap<QString, QString> numbers;
    std::map<int, Line> race;
    std::map<int, Line> practice;
};

QStringList MeetingLines()
{
    QFile session(qEnvironmentVariable("VARLIX_TEST_DATA") +
                  QStringLiteral("/sessions/club-meeting.feed"));
    if (!session.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(session.readAll()).split(u"\n"_s, Qt::SkipEmptyParts);
}

// The index of the first line from From on whose fields match; the end when
// none does.
qsizetype FindLine(const QStringList& Lines, qsizetype From,
                   const std::function<bool(const QStringList&)>& Matches)
{
    for (qsizetype i = From; i < Lines.size(); ++i) {
        if (Matches(FeedFields(Lines.at(i))))
            return i;
    }
    return Lines.size();
}

QJsonObject TableOf(const QJsonObject& State, const QString& ClassName)
{
    return ViewOf(State, ClassName).value(u"table").toObject();
}

QStringList Headings(const QJsonObject& Table)
{
    QStringList headings;
    for (const QJsonValue& heading : Table.value(u"headings").toArray())
        headings.append(heading.toString());
    return headings;
}

QString Cell(const QJsonValue& Row, qsizetype Column)
{
    return Row.toArray().at(Column).toString();
}

// Empty when every shown row of a standings table has the expected cells;
// else what differs first.
QString Mismatch(const QJsonObject& Table,
                 const std::function<QMap<QString, QString>(int)>& Expected)
{
    const QStringList headings = Headings(Table);
    const QJsonArray rows = Table.value(u"rows").toArray();
    if (rows.isEmpty())
        return u"no rows"_s;
    for (const QJsonValue& row : rows) {
        const QString position = Cell(row, headings.indexOf(u"Pos"_s));
        const QMap<QString, QString> cells = Expected(position.toInt());
        for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
            if (!headings.contains(cell.key()))
                return u"no column "_s + cell.key();
            const QString shown = Cell(row, headings.indexOf(cell.key()));
            if (shown != cell.value())
                return QStringLiteral("position %1: %2 is \"%3\", expected \"%4\"")
                    .arg(position, cell.key(), shown, cell.value());
        }
    }
    return QString();
}

// Empty when the page that starts at position First shows the expected cells;
// else what differs first.
QString PageMismatch(const QJsonObject& Table, const QString& First,
                     const std::function<QMap<QString, QString>(int)>& Expected)
{
    if (const QString mismatch = Mismatch(Table, Expected); !mismatch.isEmpty())
        return mismatch;
    const QString shown =
        Cell(Table.value(u"rows").toArray().first(), Headings(Table).indexOf(u"Pos"_s));
    return shown == First ? QString() : QStringLiteral("the page starts at \"%1\"").arg(shown);
}

QByteArray Joined(const QStringList& Lines)
{
    return (Lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8();
}
} // namespace

class tst_StandingsTables_netns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void practiceTableOrdersByBestLap();
    void raceTablesFollowThePassings();

private:
    // Starts the display on a 1920 x 1080 screen and takes its feed connection.
    void StartFed();
    void Send(const QStringList& Lines);

    QStringList meeting;
    // The qualifying run, up to the race's initialisation record.
    qsizetype qualifyingEnd = 0;
    FeedModel model;
    std::unique_ptr<QTcpServer> server;
    std::unique_ptr<RunningProgram> monitor;
    QTcpSocket* peer = nullptr;
};

void tst_StandingsTables_netns::initTestCase()
{
    meeting = MeetingLines();
    QVERIFY(meeting.size() > 4000);
    qualifyingEnd = FindLine(meeting, 1, [](const QStringList& F) { return F.first() == u"I"; });
    QVERIFY(qualifyingEnd < meeting.size());
}

void tst_StandingsTables_netns::init()
{
    model = FeedModel();
    server = std::make_unique<QTcpServer>();
    QVERIFY2(server->listen(QHostAddress::LocalHost, FeedPort), qPrintable(server->errorString()));
    StartFed();
}

void tst_StandingsTables_netns::cleanup()
{
    monitor.reset();
    server.reset();
    peer = nullptr;
}

void tst_StandingsTables_netns::StartFed()
{
    monitor = std::make_unique<RunningProgram>(RunningProgram::Display(), QSize(1920, 1080));
    QVERIFY(monitor->Started());
    // The program connects on its own, after its discovery grace.
    QTRY_VERIFY_WITH_TIMEOUT(server->hasPendingConnections(), StartMs);
    peer = server->nextPendingConnection();
}

void tst_StandingsTables_netns::Send(const QStringList& Lines)
{
    for (const QString& line : Lines)
        model.Apply(line);
    peer->write(Joined(Lines));
    QVERIFY(peer->waitForBytesWritten(StartMs) || peer->bytesToWrite() == 0);
}

void tst_StandingsTables_netns::practiceTableOrdersByBestLap()
{
    Send(meeting.mid(0, qualifyingEnd));
    QTRY_VERIFY_WITH_TIMEOUT(monitor->State()
                                 .value(u"layoutFile")
                                 .toString()
                                 .endsWith(u"/Q-Practice and qualifying.xml"),
                             StartMs);
    const auto expected = [this](int Position) { return model.PracticeRow(Position); };
    QTRY_COMPARE_WITH_TIMEOUT(Mismatch(TableOf(monitor->State(), u"ViewPQInfo"_s), expected),
                              QString(), StartMs);

    // Row by row the best lap times never fall.
    const QJsonObject table = TableOf(monitor->State(), u"ViewPQInfo"_s);
    QCOMPARE(Mismatch(table, expected), QString());
    const qsizetype bestColumn = Headings(table).indexOf(u"Best lap"_s);
    QVERIFY(bestColumn >= 0);
    qint64 above = 0;
    int timed = 0;
    for (const QJsonValue& row : table.value(u"rows").toArray()) {
        const QString best = Cell(row, bestColumn).trimmed();
        if (best.isEmpty())
            continue;
        const qint64 ms = FeedTimeMs(best);
        QVERIFY2(ms >= above, qPrintable(best));
        above = ms;
        ++timed;
    }
    QVERIFY(timed > 10);
}

void tst_StandingsTables_netns::raceTablesFollowThePassings()
{
    // The race up to the leader's sixth lap, when the rest are a lap down, and
    // a competitor of our own two laps down at the back.
    const qsizetype cut =
        FindLine(meeting, qualifyingEnd,
                 [](const QStringList& F) {
                     return F.first() == u"G" && F.at(1) == u"1" && F.at(3) == u"6";
                 }) +
        1;
    QVERIFY(cut < meeting.size());
    Send(meeting.mid(0, cut));
    const int lastPosition = model.Race().rbegin()->first;
    const qint64 leaderLaps = model.Race().at(1).Count;
    Send({QStringLiteral("$G,%1,\"%2\",%3,\"00:07:00.000\"")
              .arg(lastPosition)
              .arg(model.Race().rbegin()->second.RegistrationNumber)
              .arg(leaderLaps - 2)});
    QCOMPARE(model.RaceRow(2).value(u"Gap"_s), u"-- 1 lap --"_s);
    QVERIFY(model.RaceRow(3).value(u"Gap"_s).startsWith(u'+'));
    QCOMPARE(model.RaceRow(lastPosition).value(u"Gap"_s), u"-- 2 laps --"_s);

    // The run description brought the race layout by itself.
    QTRY_VERIFY_WITH_TIMEOUT(
        monitor->State().value(u"layoutFile").toString().endsWith(u"/R-Race.xml"), StartMs);
    const auto expected = [this](int Position) { return model.RaceRow(Position); };
    const auto race = [this] { return TableOf(monitor->State(), u"ViewRaceInfo"_s); };

    // Forty standings take two pages of the layout's rows; the pages turn
    // with nobody touching anything.
    QTRY_COMPARE_WITH_TIMEOUT(PageMismatch(race(), u"1"_s, expected), QString(), PageMs);
    const qsizetype pageRows = race().value(u"rows").toArray().size();
    QVERIFY(pageRows > 1 && pageRows < lastPosition);
    const QString nextPage = QString::number(pageRows + 1);
    QTRY_COMPARE_WITH_TIMEOUT(PageMismatch(race(), nextPage, expected), QString(), PageMs);
    QTRY_COMPARE_WITH_TIMEOUT(PageMismatch(race(), u"1"_s, expected), QString(), PageMs);

    // The rest of the race: everyone finishes on the leader's lap.
    Send(meeting.mid(cut));
    QTRY_COMPARE_WITH_TIMEOUT(PageMismatch(race(), u"1"_s, expected), QString(), PageMs);
    // The new layout's panel cleared the run name; the race's status lines
    // brought it back.
    QTRY_COMPARE_WITH_TIMEOUT(monitor->State().value(u"runName").toString(), u"Race [R]"_s,
                              StartMs);

    // A crossing on the socket is the at-the-line table's newest row: the one
    // without an age. The crossing before it is one back.
    QString lastCrossing;
    for (const QString& line : meeting) {
        if (line.startsWith(u"$J,"))
            lastCrossing = FeedFields(line).at(1);
    }
    QVERIFY(!lastCrossing.isEmpty());
    const QString crossing = lastCrossing == u"1040" ? u"1039"_s : u"1040"_s;
    Send({QStringLiteral("$J,\"%1\",\"00:01:29.876\",\"00:21:45.000\"").arg(crossing)});
    const auto rowAged = [this](const QString& Age) -> QStringList {
        const QJsonObject table = TableOf(monitor->State(), u"ViewAtTheLineInfo"_s);
        const QStringList headings = Headings(table);
        for (const QJsonValue& row : table.value(u"rows").toArray()) {
            if (Cell(row, 0) == Age)
                return {Cell(row, headings.indexOf(u"No"_s)),
                        Cell(row, headings.indexOf(u"Lap time"_s))};
        }
        return {};
    };
    QTRY_COMPARE_WITH_TIMEOUT(rowAged(QString()),
                              QStringList({model.Number(crossing), u" 1:29.876"_s}), StartMs);
    QCOMPARE(rowAged(u"-1"_s).value(0), model.Number(lastCrossing));
}

QTEST_GUILESS_MAIN(tst_StandingsTables_netns)
#include "tst_StandingsTables_netns.moc"
