#include "platform/gui/MessageBoxes.h"

#include "platform/ModalDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <cstdio>

namespace {
bool CanShowWidgets()
{
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

void ShowMessageBox(const QString& text)
{
    if (!CanShowWidgets()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        return;
    }
    // The program's texts break lines with a bare CR, which Qt does not lay out.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), shown);
}
} // namespace

void InstallMessageBoxHandler()
{
    ModalDialogs::SetMessageHandler(ShowMessageBox);
}
