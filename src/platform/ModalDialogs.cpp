#include "platform/ModalDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <cstdio>

namespace ModalDialogs {
namespace {
MessageHandler& InstalledHandler()
{
    static MessageHandler handler;
    return handler;
}

bool CanShowWidgets()
{
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}
} // namespace

void ShowMessage(const QString& text)
{
    if (const MessageHandler& handler = InstalledHandler()) {
        handler(text);
    } else if (CanShowWidgets()) {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                                 text);
    } else {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
}

void SetMessageHandler(MessageHandler handler)
{
    InstalledHandler() = std::move(handler);
}

} // namespace ModalDialogs
