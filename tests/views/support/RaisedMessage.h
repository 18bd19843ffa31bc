#pragma once

#include "platform/Exception.h"

#include <QString>

#include <functional>

// The message of the Exception that Action raises; empty when it raises none.
inline QString RaisedMessage(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const Exception& error) {
        return error.GetMessage();
    }
    return QString();
}
