/*
 * Routes modal messages into a list while alive and clears the handler on destruction.
 */
#include "support/MessageCapture.h"

#include "platform/ModalDialogs.h"

MessageCapture::MessageCapture()
{
    ModalDialogs::SetMessageHandler([this](const QString& text) { messages.append(text); });
}

MessageCapture::~MessageCapture()
{
    ModalDialogs::SetMessageHandler({});
}
