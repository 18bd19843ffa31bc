#pragma once

#include <QStringList>

// Answers the modal message seam for the lifetime of the object and keeps the
// texts that were shown.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    const QStringList& Messages() const { return messages; }

private:
    QStringList messages;
};
