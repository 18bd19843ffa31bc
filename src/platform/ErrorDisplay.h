#pragma once

#include <exception>
#include <utility>

// The application's default handler: shows an error that reached the edge of an
// event handler in a message box (through the modal seam) and lets the program
// go on. Never raises.
void ShowException(std::exception_ptr Error) noexcept;

// Runs Handler at the edge of an event handler: an error it raises is shown by
// ShowException instead of crossing into Qt.
template <class Handler>
void RunHandler(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ShowException(std::current_exception());
    }
}
