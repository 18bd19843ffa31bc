/*
 * Runs the display's feed reader live for a limited time and prints the race model it builds as
 * JSON. RunLive parses the arguments into LiveOptions. Live then builds, in order, an optional
 * RunningClock, a ProbeSession, a message-box handler and the reader, and passes each command the
 * reader delivers to the session. The event loop stops at the time limit or after the requested
 * number of lines. After that, the reader is destroyed and the handler cleared before the JSON is
 * written. Bad arguments give exit code 2 and a thrown Exception gives 1.
 */
#include "LiveCommand.h"

#include "foundation/FixedClock.h"
#include "platform/Exception.h"
#include "platform/ModalDialogs.h"
#include "ProbeSession.h"
#include "racedata/TRVelmoraInfoReader.h"
#include "RunningClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace {
constexpr int DefaultSeconds = 30;
// 86400 seconds, one day, is the upper limit for --seconds.
constexpr int MostSeconds = 24 * 60 * 60;
// Upper limit for --lines and for --check-interval.
constexpr int MostLines = 1000 * 1000 * 1000;

struct LiveOptions
{
    int Seconds = DefaultSeconds;
    std::optional<QString> Address;
    std::optional<QDateTime> Now;
    // Ends the run once this many lines have come from the feed.
    std::optional<int> Lines;
    // Passed unchanged to the reader's constructor; --check-interval sets its CheckInterval.
    TRVelmoraInfoReaderOptions Reader;
};

// A whole number from 1 to Most, or nothing after saying what is wrong.
std::optional<int> WholeNumber(const QString& Option, const QString& Value, int Most)
{
    bool ok = false;
    // toInt reports failure for text such as "abc" or a value out of int range. The range test
    // then rejects "0" and "-5".
    const int number = Value.toInt(&ok);
    if (ok && number >= 1 && number <= Most)
        return number;
    Complain(Option + u" needs a whole number from 1 to " + QString::number(Most));
    return std::nullopt;
}

// Nothing when the arguments are bad; the reason has been written then.
std::optional<LiveOptions> ParseArguments(const QStringList& Arguments)
{
    LiveOptions options;
    for (qsizetype i = 0; i < Arguments.size(); ++i) {
        const QString& option = Arguments[i];
        if (option != u"--seconds" && option != u"--address" && option != u"--now" &&
            option != u"--lines" && option != u"--check-interval") {
            Complain(u"unknown argument " + option);
            return std::nullopt;
        }
        // Every option takes the next argument as its value, so "--seconds" given last is refused.
        // An option given twice keeps its last value.
        if (++i == Arguments.size()) {
            Complain(option + u" needs a value");
            return std::nullopt;
        }
        const QString& value = Arguments[i];
        if (option == u"--seconds" || option == u"--lines" || option == u"--check-interval") {
            const std::optional<int> number =
                WholeNumber(option, value, option == u"--seconds" ? MostSeconds : MostLines);
            if (!number)
                return std::nullopt;
            if (option == u"--seconds")
                options.Seconds = *number;
            else if (option == u"--lines")
                options.Lines = number;
            else
                options.Reader.CheckInterval = unsigned(*number);
        } else if (option == u"--address") {
            options.Address = value;
        } else {
            QString error;
            // When FixedClock::Parse gives back nothing, the text was refused and error holds the
            // reason.
            options.Now = FixedClock::Parse(value, &error);
            if (!options.Now) {
                Complain(u"--now: " + error);
                return std::nullopt;
            }
        }
    }
    return options;
}

// The program's texts break lines with a bare CR; on stderr each event keeps
// to one line.
QString OneLine(QString text)
{
    // A name "A\rB" is written as A\rB with a literal backslash, so stderr keeps one event per
    // line.
    return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

QString SourceName(TRVelmoraInfoReader::TAddressSource source)
{
    switch (source) {
    case TRVelmoraInfoReader::TAddressSource::User:
        return QStringLiteral("set or last connected");
    case TRVelmoraInfoReader::TAddressSource::Discovery:
        return QStringLiteral("discovered");
    case TRVelmoraInfoReader::TAddressSource::Fallback:
        return QStringLiteral("this computer");
    case TRVelmoraInfoReader::TAddressSource::Remembered:
        return QStringLiteral("connected earlier");
    }
    // A value outside the listed enumerators gets an empty description.
    return {};
}

void ReportConnectionEvents(TRVelmoraInfoReader& reader)
{
    // Each connection uses the reader as its context object, so it is dropped when the reader is
    // destroyed.
    QObject::connect(&reader, &TRVelmoraInfoReader::Found, &reader,
                     [](const QString& name, const QString& address) {
                         Complain(u"found " + address + u" (name \"" + OneLine(name) + u"\")");
                     });
    QObject::connect(&reader, &TRVelmoraInfoReader::Connecting, &reader,
                     [](const QString& address, TRVelmoraInfoReader::TAddressSource source) {
                         Complain(u"connecting to " + address + u" (" + SourceName(source) + u')');
                     });
    QObject::connect(&reader, &TRVelmoraInfoReader::Connected, &reader,
                     [](const QString& address) { Complain(u"connected to " + address); });
    QObject::connect(&reader, &TRVelmoraInfoReader::Closed, &reader,
                     [] { Complain(QStringLiteral("closed")); });
    // A discovery port that is taken here is reported while the reader is made.
    if (!reader.GetFoundAddress().isEmpty())
        Complain(u"found " + reader.GetFoundAddress() +
                 u" (the discovery port is taken on this computer)");
}

void WriteResult(const QByteArray& json)
{
    QFile out;
    // QFile wraps stdout here. A failed open, a short write or a failed flush throws, and RunLive
    // turns that into exit code 1.
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(json) != json.size() || !out.flush())
        throw Exception(QStringLiteral("cannot write the result"));
}

void Live(const LiveOptions& options)
{
    // The clock must be installed before the session is made, because the model reads the clock
    // when it is created.
    std::unique_ptr<RunningClock> clock;
    if (options.Now)
        clock = std::make_unique<RunningClock>(*options.Now);
    ProbeSession session;
    // Message-box texts are sent to stderr as single lines for as long as the reader runs.
    ModalDialogs::SetMessageHandler(
        [](const QString& text) { Complain(u"message box: " + OneLine(text)); });
    auto reader = std::make_unique<TRVelmoraInfoReader>(options.Reader);
    ReportConnectionEvents(*reader);
    int lines = 0;
    reader->SetOnCommand([&session, &lines, &options](const TRVelmoraCommand& command) {
        session.Apply(command);
        if (options.Lines && ++lines == *options.Lines)
            QCoreApplication::quit();
    });
    if (options.Address)
        reader->SetAddress(*options.Address);
    reader->Start();

    // Stops the event loop after Seconds, 30 unless given, whether or not the line limit was
    // reached.
    QTimer::singleShot(std::chrono::seconds(options.Seconds), QCoreApplication::instance(),
                       &QCoreApplication::quit);
    QCoreApplication::exec();
    // Destroying the reader first means no command can reach the session while or after its JSON
    // is built.
    reader.reset();
    ModalDialogs::SetMessageHandler({});
    WriteResult(session.Json());
}

int RunLive(const QStringList& Arguments)
{
    const std::optional<LiveOptions> options = ParseArguments(Arguments);
    // Exit code 2 for bad arguments; ParseArguments has already said why.
    if (!options)
        return 2;
    try {
        Live(*options);
    } catch (const Exception& error) {
        Complain(error.GetMessage());
        return 1;
    }
    return 0;
}
} // namespace

// main compares the first argument with this name and prints the synopsis in its usage text.
const SubCommand LiveCommand = {
    u"live",
    u"live [--seconds N] [--lines N] [--check-interval MS] [--address A] "
    u"[--now \"YYYY-MM-DD hh:mm:ss.zzz\"]",
    RunLive};
