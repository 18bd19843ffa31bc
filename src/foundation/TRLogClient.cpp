/*
 * Keeps one process-wide sink pointer and a list of every TRLogClient. Each client registers with
 * the sink when it is first asked, and writes and level checks reach the sink only while one is
 * installed. FormatLogText fills printf-like placeholders with text that has already been
 * converted. LogCaughtException logs the exception currently being handled.
 */
#include "foundation/TRLogClient.h"

#include "platform/Exception.h"

#include <QList>

namespace {
TRLogSink* installedSink = nullptr;

// The client list lives for the whole program; a source created after it has
// gone (during static destruction) is refused.
struct ClientList
{
    QList<TRLogClient*> clients;
    bool alive = true;
    // Cleared when the static list is destroyed, so a client created later throws instead of
    // appending to a dead list.
    ~ClientList() { alive = false; }
};

ClientList& TheClientList()
{
    static ClientList list;
    return list;
}

QString FormatMismatch(QStringView format)
{
    return QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format);
}
} // namespace

void SetLogSink(TRLogSink* sink)
{
    installedSink = sink;
}

TRLogSink* GetLogSink()
{
    return installedSink;
}

QString FormatLogText(QStringView Format, std::initializer_list<QString> Args)
{
    QString text;
    text.reserve(Format.size() + 64);
    auto next = Args.begin();
    for (qsizetype i = 0; i < Format.size(); ++i) {
        const QChar c = Format[i];
        if (c != u'%') {
            text += c;
            continue;
        }
        // A "%" as the last character has no kind and is rejected.
        if (i + 1 >= Format.size())
            throw Exception(FormatMismatch(Format));
        const QChar kind = Format[++i];
        if (kind == u'%') {
            text += kind;
        } else if (kind == u's' || kind == u'd' || kind == u'u') {
            if (next == Args.end())
                throw Exception(FormatMismatch(Format));
            text += *next++;
        } else {
            throw Exception(FormatMismatch(Format));
        }
    }
    return text;
}

TRLogClient::TRLogClient(QString Name)
    : name(std::move(Name))
{
    ClientList& list = TheClientList();
    if (!list.alive)
        throw Exception(QStringLiteral("No client list"));
    list.clients.append(this);
    EnsureRegistered();
}

void TRLogClient::EnsureRegistered()
{
    // The id stays -1 until a sink is installed, and once it is set the sink is never asked again.
    if (id < 0 && installedSink)
        id = installedSink->RegisterClient(name);
}

bool TRLogClient::IsLogging(int ClientId, int Level)
{
    EnsureRegistered();
    return installedSink && installedSink->IsEnabled(ClientId, Level);
}

void TRLogClient::Write(int ClientId, int Level, const QString& Text)
{
    if (installedSink)
        installedSink->Write(ClientId, Level, Text);
}

const QList<TRLogClient*>& LogClients()
{
    return TheClientList().clients;
}

void LogCaughtException(TRLogClient& Log, QStringView Context) noexcept
{
    try {
        try {
            // Rethrowing the active exception is how its type is found; with no exception being
            // handled, this would end the program.
            throw;
        } catch (const std::exception& error) {
            Log.LogFmt(LogLevel::Error, u"%s: %s", Context, QString::fromUtf8(error.what()));
        } catch (...) {
            Log.LogFmt(LogLevel::Error, u"%s: unknown error", Context);
        }
    } catch (...) {
        // A sink that fails cannot be told so; the caught error is dropped as before.
    }
}
