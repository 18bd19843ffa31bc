// feed-probe: looks at the race model that feed data builds.
#include "LiveCommand.h"
#include "ReplayCommand.h"
#include "SubCommand.h"

#include <QCoreApplication>

#include <array>
#include <cstdio>

namespace {
// Each mode lives in its own file and adds one entry here.
const std::array<const SubCommand*, 2> subCommands = {&ReplayCommand, &LiveCommand};

void PrintUsage()
{
    Complain(QStringLiteral("usage:"));
    for (const SubCommand* command : subCommands)
        std::fprintf(stderr, "  feed-probe %s\n", command->Synopsis.toUtf8().constData());
}
} // namespace

void Complain(const QString& Message)
{
    std::fprintf(stderr, "feed-probe: %s\n", Message.toUtf8().constData());
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        PrintUsage();
        return 2;
    }
    const QString name = arguments.takeFirst();
    for (const SubCommand* command : subCommands) {
        if (command->Name == name)
            return command->Run(arguments);
    }
    Complain(u"unknown mode " + name);
    PrintUsage();
    return 2;
}
