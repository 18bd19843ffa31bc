/*
 * Holds one process-wide message handler in a function-local static; ShowMessage calls it when one
 * is set and otherwise writes the text as a UTF-8 line to stderr.
 */
#include "platform/ModalDialogs.h"

#include <cstdio>

namespace ModalDialogs {
namespace {
MessageHandler& InstalledHandler()
{
    static MessageHandler handler;
    return handler;
}
} // namespace

void ShowMessage(const QString& text)
{
    if (const MessageHandler& handler = InstalledHandler())
        handler(text);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
}

void SetMessageHandler(MessageHandler handler)
{
    InstalledHandler() = std::move(handler);
}

} // namespace ModalDialogs
