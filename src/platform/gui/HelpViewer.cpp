/*
 * Keeps one help file name and one top-level help window for the process. ShowHelp checks that the
 * file is readable, then loads it into the window made on first use and brings that window
 * forward.
 */
#include "platform/gui/HelpViewer.h"

#include "platform/ModalDialogs.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

namespace Help {
namespace {
QString& HelpFile()
{
    static QString file;
    return file;
}

// One help window for the whole program, made when help is first asked for.
QTextBrowser* HelpWindow()
{
    // WA_DeleteOnClose deletes the window when it is closed and the QPointer then reads null, so
    // the next call builds a fresh one.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowFlag(Qt::WindowStaysOnTopHint);
        window->setOpenExternalLinks(true);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // Capped at 900 by 760 or the screen's free area, whichever is smaller, and centred in
            // that area.
            window->resize(std::min(900, area.width()), std::min(760, area.height()));
            window->move(area.center() - window->rect().center());
        }
    }
    return window;
}
} // namespace

void SetHelpFile(const QString& FileName)
{
    HelpFile() = FileName;
}

QString GetHelpFile()
{
    return HelpFile();
}

void ShowHelp()
{
    const QFileInfo file(HelpFile());
    if (!file.isFile() || !file.isReadable()) {
        ModalDialogs::ShowMessage(QStringLiteral("Cannot open the help file \"") + HelpFile() +
                                  QStringLiteral("\"."));
        return;
    }
    QTextBrowser* window = HelpWindow();
    window->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    window->setWindowTitle(window->documentTitle());
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace Help
