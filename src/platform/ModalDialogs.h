#pragma once

#include <QString>

#include <functional>

// The one seam through which the program shows modal UI, so that tests can
// answer it without a person.
namespace ModalDialogs {

using MessageHandler = std::function<void(const QString& text)>;

// Shows a message through the installed handler: a modal message box once the
// display has installed one, else a line on stderr.
void ShowMessage(const QString& text);

// Replaces how messages are shown; an empty handler restores stderr.
void SetMessageHandler(MessageHandler handler);

} // namespace ModalDialogs
