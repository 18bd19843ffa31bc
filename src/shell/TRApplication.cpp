/*
 * Wraps Qt's event dispatch so that an exception thrown by a handler is shown instead of leaving
 * the event loop.
 */
#include "shell/TRApplication.h"

#include "platform/ErrorDisplay.h"

TRApplication::TRApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{}

bool TRApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        // Tells Qt the event was not handled.
        return false;
    }
}
