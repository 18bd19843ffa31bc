#include "platform/gui/MessageBoxes.h"

#include "platform/ModalDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <cstdio>
#include <optional>
#include <utility>

namespace {
bool CanShowWidgets()
{
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

// The message on the screen and the one to follow it, main thread only.
struct ShownMessages
{
    std::optional<QString> shown;
    std::optional<QString> next;
};

void ShowBox(const QString& Text)
{
    // The program's texts break lines with a bare CR, which Qt does not lay out.
    QString laidOut = Text;
    laidOut.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), laidOut,
                    QMessageBox::Ok, QApplication::activeWindow());
    // Messages carry addresses from the network and values from layout files,
    // which are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowMessageBox(const QString& Text)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(Text));
    if (!CanShowWidgets())
        return;
    static ShownMessages messages;
    if (messages.shown) {
        if (Text != *messages.shown)
            messages.next = Text;
        return;
    }
    for (std::optional<QString> text = Text; text; text = std::exchange(messages.next, {})) {
        messages.shown = *text;
        ShowBox(*text);
    }
    messages.shown.reset();
}
} // namespace

void InstallMessageBoxHandler()
{
    ModalDialogs::SetMessageHandler(ShowMessageBox);
}
