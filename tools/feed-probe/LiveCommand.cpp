#include "LiveCommand.h"

#include "ProbeSession.h"
#include "RunningClock.h"
#include "foundation/Exception.h"
#include "foundation/FixedClock.h"
#include "platform/ModalDialogs.h"
#include "racedata/uTmcVelmoraInfoReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace {
constexpr int DefaultSeconds = 30;
constexpr int MostSeconds = 24 * 60 * 60;

struct LiveOptions
{
    int Seconds = DefaultSeconds;
    std::optional<QString> Address;
    std::optional<QDateTime> Now;
};

// Nothing when the arguments are bad; the reason has been written then.
std::optional<LiveOptions> ParseArguments(const QStringList& Arguments)
{
    LiveOptions options;
    for (qsizetype i = 0; i < Arguments.size(); ++i) {
        const QString& option = Arguments[i];
        if (option != u"--seconds" && option != u"--address" && option != u"--now") {
            Complain(u"unknown argument " + option);
            return std::nullopt;
        }
        if (++i == Arguments.size()) {
            Complain(option + u" needs a value");
            return std::nullopt;
        }
        const QString& value = Arguments[i];
        if (option == u"--seconds") {
            bool ok = false;
            options.Seconds = value.toInt(&ok);
            if (!ok || options.Seconds < 1 || options.Seconds > MostSeconds) {
                Complain(u"--seconds needs a whole number from 1 to " +
                         QString::number(MostSeconds));
                return std::nullopt;
            }
        } else if (option == u"--address") {
            options.Address = value;
        } else {
            QString error;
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
    }
    return {};
}

void ReportConnectionEvents(TRVelmoraInfoReader& reader)
{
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
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(json) != json.size() || !out.flush())
        throw Exception(QStringLiteral("cannot write the result"));
}

void Live(const LiveOptions& options)
{
    std::unique_ptr<RunningClock> clock;
    if (options.Now)
        clock = std::make_unique<RunningClock>(*options.Now);
    ProbeSession session;
    ModalDialogs::SetMessageHandler(
        [](const QString& text) { Complain(u"message box: " + OneLine(text)); });
    auto reader = std::make_unique<TRVelmoraInfoReader>();
    ReportConnectionEvents(*reader);
    reader->SetOnCommand([&session](const TRVelmoraCommand& command) { session.Apply(command); });
    if (options.Address)
        reader->SetAddress(*options.Address);
    reader->Start();

    QTimer::singleShot(std::chrono::seconds(options.Seconds), QCoreApplication::instance(),
                       &QCoreApplication::quit);
    QCoreApplication::exec();
    reader.reset();
    ModalDialogs::SetMessageHandler({});
    WriteResult(session.Json());
}

int RunLive(const QStringList& Arguments)
{
    const std::optional<LiveOptions> options = ParseArguments(Arguments);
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

const SubCommand LiveCommand = {
    u"live", u"live [--seconds N] [--address A] [--now \"YYYY-MM-DD hh:mm:ss.zzz\"]", RunLive};
