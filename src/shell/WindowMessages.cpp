/*
 * Queues a new parameterless event of the given type; Qt takes ownership of it.
 */
#include "shell/WindowMessages.h"

#include <QCoreApplication>

void PostMessage(QObject* Target, QEvent::Type Message)
{
    QCoreApplication::postEvent(Target, new QEvent(Message));
}
