#pragma once

#include <exception>
#include <utility>

// The application's default handler: shows an error that reached the edge of an
// event handler in a message box (through the modal seam) and lets the program
// go on. Never raises.
void ShowException(std::exception_ptr Error) noexcept;

// Shows Error as ShowException does, once the event loop is back: the message
// box's own event loop then runs outside the handler that raised it, which can
// neither be entered again nor lose its object while it runs. At once when
// there is no application object.
void ShowExceptionLater(std::exception_ptr Error) noexcept;

// While an object of this class lives, the errors shown wait; they are shown
// in order once the event loop is back after it has gone. The start-up holds
// them until the main window shows, so that no message box stands over the
// splash and holds the start until someone answers it. One at a time.
class THeldErrors
{
public:
    THeldErrors();
    ~THeldErrors();
    THeldErrors(const THeldErrors&) = delete;
    THeldErrors& operator=(const THeldErrors&) = delete;
};

using TErrorDisplay = void (*)(std::exception_ptr Error) noexcept;

// Runs Handler at the edge of an event handler: an error it raises is shown by
// Show instead of crossing into Qt.
template <class Handler>
void RunHandler(Handler&& handler, TErrorDisplay Show = ShowException) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        Show(std::current_exception());
    }
}
