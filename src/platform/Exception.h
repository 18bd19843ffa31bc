#pragma once

#include <QString>

#include <exception>

// The error that our own code raises, carrying the system's message text.
class Exception : public std::exception
{
public:
    explicit Exception(QString message)
        : Message(std::move(message))
        , utf8(Message.toUtf8())
    {}

    const QString& GetMessage() const { return Message; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString Message;
    QByteArray utf8;
};
