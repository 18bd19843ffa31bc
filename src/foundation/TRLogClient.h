#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <initializer_list>

// The process-wide log sink: an outside object that takes the messages of every
// log source. Nothing in the program installs one.
class TRLogSink
{
public:
    virtual ~TRLogSink() = default;
    virtual bool IsEnabled(int ClientId, int Level) = 0;
    virtual void Write(int ClientId, int Level, const QString& Text) = 0;
    virtual int RegisterClient(const QString& Name) = 0;
};

void SetLogSink(TRLogSink* sink);
TRLogSink* GetLogSink();

namespace LogLevel {
constexpr int Error = 1;
constexpr int Trace = 2;
} // namespace LogLevel

// Fills "%s", "%d" and "%u" of Format with Args in order ("%%" is a percent
// sign). Raises Exception when the placeholders and the arguments do not match.
QString FormatLogText(QStringView Format, std::initializer_list<QString> Args);

// A named source of log messages.
class TRLogClient
{
public:
    explicit TRLogClient(QString Name);

    int GetId() const { return id; }
    const QString& GetName() const { return name; }

    void EnsureRegistered();
    bool IsLogging(int ClientId, int Level);
    void Write(int ClientId, int Level, const QString& Text);

    // Formats only once the sink has accepted the level.
    template <typename... Args>
    void LogFmt(int Level, QStringView Format, const Args&... args)
    {
        if (!GetLogSink())
            return;
        // Registers first, so that the sink is asked with the id it just gave.
        EnsureRegistered();
        if (!GetLogSink()->IsEnabled(id, Level))
            return;
        Write(id, Level, FormatLogText(Format, {LogArgument(args)...}));
    }

private:
    static QString LogArgument(const QString& value) { return value; }
    static QString LogArgument(QStringView value) { return value.toString(); }
    static QString LogArgument(std::integral auto value) { return QString::number(value); }

    int id = -1;
    QString name;
};

// Every source created so far, in creation order (not owned).
const QList<TRLogClient*>& LogClients();

// Logs the exception now being handled at the error level, as Context followed
// by its message. Call it only inside a catch block; it never raises.
void LogCaughtException(TRLogClient& Log, QStringView Context) noexcept;
