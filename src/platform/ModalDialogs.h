#pragma once

#include <QString>

#include <functional>

// The one seam through which the program shows modal UI, so that tests can
// answer it without a person.
namespace ModalDialogs {

using MessageHandler = std::function<void(const QString& text)>;

// Shows a modal message box (on the console when no widget application runs).
void ShowMessage(const QString& text);

// Replaces how messages are shown; an empty handler restores the message box.
void SetMessageHandler(MessageHandler handler);

} // namespace ModalDialogs
