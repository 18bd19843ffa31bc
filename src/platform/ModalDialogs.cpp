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
        // The program's texts break lines with a bare CR, which Qt does not lay out.
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                                 shown);
    } else {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
}

void SetMessageHandler(MessageHandler handler)
{
    InstalledHandler() = std::move(handler);
}

} // namespace ModalDialogs
