/*
 * Feeds one race model with commands and counts the lines and the kind-0 lines on the way. The
 * constructor installs a layout-prefix hook and the destructor puts back the one it replaced, so
 * sessions that overlap must end in the reverse of the order they began.
 */
#include "ProbeSession.h"

#include "racedata/LineCommands.h"
#include "racedata/TRVelmoraCommand.h"

ProbeSession::ProbeSession()
{
    previousHandler =
        SetLayoutPrefixHandler([this](const QString& Prefix) { layoutRequests.append(Prefix); });
}

ProbeSession::~ProbeSession()
{
    SetLayoutPrefixHandler(std::move(previousHandler));
}

void ProbeSession::AppendBytes(QByteArrayView Bytes)
{
    AppendCommands(framer, Bytes, [this](const TRVelmoraCommand& Command) { Apply(Command); });
}

void ProbeSession::Apply(const TRVelmoraCommand& Command)
{
    ++counts.Lines;
    // Counted before the command is applied, so a kind-0 line counts even though ApplyCommand also
    // receives it.
    if (Command.GetCommandType() == 0)
        ++counts.Invalid;
    ApplyCommand(&Command, &model);
}

QByteArray ProbeSession::Json() const
{
    return ModelJson(model, counts, layoutRequests);
}
