/*
 * Replays recorded feed files through a ProbeSession and prints the resulting model as JSON.
 * RunReplay parses the arguments. Replay then opens every file, installs an optional FixedClock
 * before making the session, and streams the files in command-line order, in 64 KiB chunks, into
 * AppendBytes. The session's framer keeps an unfinished line between calls, so a line split across
 * chunks or across two files is joined. Bad arguments give exit code 2 and a thrown Exception
 * gives 1.
 */
#include "ReplayCommand.h"

#include "foundation/FixedClock.h"
#include "platform/Exception.h"
#include "ProbeSession.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {
constexpr qint64 ChunkSize = 64 * 1024;

struct ReplayOptions
{
    std::optional<QDateTime> Now;
    QStringList Files;
};

// Nothing when the arguments are bad; the reason has been written then.
std::optional<ReplayOptions> ParseArguments(const QStringList& Arguments)
{
    ReplayOptions options;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < Arguments.size(); ++i) {
        const QString& argument = Arguments[i];
        // After "--", every argument is a file name. Before it, anything starting with '-', even a
        // lone "-", is taken as an option.
        if (optionsEnded || !argument.startsWith(u'-')) {
            options.Files.append(argument);
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--now") {
            if (++i == Arguments.size()) {
                Complain(QStringLiteral("--now needs a time \"YYYY-MM-DD hh:mm:ss.zzz\""));
                return std::nullopt;
            }
            QString error;
            options.Now = FixedClock::Parse(Arguments[i], &error);
            if (!options.Now) {
                Complain(u"--now: " + error);
                return std::nullopt;
            }
        } else {
            Complain(u"unknown option " + argument);
            return std::nullopt;
        }
    }
    // At least one file is required, even when --now is given.
    if (options.Files.isEmpty()) {
        Complain(QStringLiteral("no feed file given"));
        return std::nullopt;
    }
    return options;
}

// Every file opened before any is read, so that a bad name stops the run
// before it has output anything.
std::vector<std::unique_ptr<QFile>> OpenFiles(const QStringList& names)
{
    std::vector<std::unique_ptr<QFile>> files;
    for (const QString& name : names) {
        auto file = std::make_unique<QFile>(name);
        // A folder is refused with its own message before any attempt to open it.
        if (QFileInfo(name).isDir())
            throw Exception(u"cannot read " + name + u": it is a folder");
        if (!file->open(QIODevice::ReadOnly))
            throw Exception(u"cannot read " + name + u": " + file->errorString());
        files.push_back(std::move(file));
    }
    return files;
}

void Replay(const ReplayOptions& options)
{
    std::vector<std::unique_ptr<QFile>> files = OpenFiles(options.Files);
    std::unique_ptr<FixedClock> clock;
    // The fixed clock is installed before the session because the model reads the clock when it is
    // made. It is destroyed after the session.
    if (options.Now)
        clock = std::make_unique<FixedClock>(*options.Now);
    ProbeSession session;
    for (const auto& file : files) {
        while (!file->atEnd()) {
            // An empty chunk while the file is not at its end means the read failed. Throwing here
            // avoids looping forever.
            const QByteArray chunk = file->read(ChunkSize);
            if (chunk.isEmpty())
                throw Exception(u"cannot read " + file->fileName() + u": " + file->errorString());
            session.AppendBytes(chunk);
        }
    }
    const QByteArray json = session.Json();
    // Every byte must be written and flushed; otherwise the run ends with exit code 1.
    if (std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout) !=
            std::size_t(json.size()) ||
        std::fflush(stdout) != 0)
        throw Exception(QStringLiteral("cannot write the result"));
}

int RunReplay(const QStringList& Arguments)
{
    const std::optional<ReplayOptions> options = ParseArguments(Arguments);
    if (!options)
        return 2;
    try {
        Replay(*options);
    } catch (const Exception& error) {
        Complain(error.GetMessage());
        return 1;
    }
    return 0;
}
} // namespace

const SubCommand ReplayCommand = {u"replay", u"replay [--now \"YYYY-MM-DD hh:mm:ss.zzz\"] FILE...",
                                  RunReplay};
