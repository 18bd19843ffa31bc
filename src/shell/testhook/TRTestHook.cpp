#include "shell/testhook/TRTestHook.h"

#include "platform/gui/PointerHiding.h"
#include "shell/TVarlixMonitorMainForm.h"
#include "shell/TRLayoutSwitcher.h"
#include "views/TRViewBase.h"
#include "views/ViewRegistry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>

namespace {
QJsonArray RectJson(const QRect& Rect)
{
    return QJsonArray{Rect.x(), Rect.y(), Rect.width(), Rect.height()};
}

QString LabelText(const QWidget* Window, const QString& Name)
{
    const auto* label = Window->findChild<QLabel*>(Name);
    return label ? label->text() : QString();
}

// Each view of the layout: its class name and the text or accessible name of its
// control, as a screen reader would tell it.
QJsonArray ViewsJson(const TVarlixMonitorMainForm* Window)
{
    QJsonArray views;
    for (const std::shared_ptr<IRViewBase>& view : Window->GetViews()) {
        const auto* base = dynamic_cast<const TRViewBase*>(view.get());
        const QWidget* control = view->GetControl();
        const auto* label = qobject_cast<const QLabel*>(control);
        views.append(QJsonObject{
            {QStringLiteral("className"), base ? base->GetViewClassName() : QString()},
            {QStringLiteral("text"), label && !label->text().isEmpty()
                                         ? label->text()
                                         : (control ? control->accessibleName() : QString())},
        });
    }
    return views;
}

bool ShownOnScreen(const QWidget* Window, const QString& Name)
{
    const auto* widget = Window->findChild<QWidget*>(Name);
    return widget && widget->isVisible();
}
} // namespace

TRTestHook::TRTestHook(TVarlixMonitorMainForm* Window, QString Folder)
    : QObject(Window)
    , window(Window)
    , folder(std::move(Folder))
{
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TRTestHook::Tick);
    timer->start(IntervalMs);
}

void TRTestHook::Tick()
{
    WriteState();
    QFile quit(QDir(folder).filePath(QStringLiteral("quit")));
    if (quit.exists()) {
        quit.remove();
        window->CloseProgram();
    }
}

void TRTestHook::WriteState() const
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    const QScreen* screen = window->screen();
    const QJsonObject state{
        {QStringLiteral("runName"), LabelText(window, QStringLiteral("lRun"))},
        {QStringLiteral("mode"), LabelText(window, QStringLiteral("lMode"))},
        {QStringLiteral("connected"), window->GetReader() && window->GetReader()->IsConnected()},
        {QStringLiteral("connectedIconShown"), ShownOnScreen(window, QStringLiteral("iConnected"))},
        {QStringLiteral("cursorHidden"), window->GetCursorHidden()},
        {QStringLiteral("pointerHidden"), IsPointerHidden()},
        {QStringLiteral("blankCursor"), cursor && cursor->shape() == Qt::BlankCursor},
        {QStringLiteral("visible"), window->isVisible()},
        {QStringLiteral("windowGeometry"), RectJson(window->geometry())},
        {QStringLiteral("screenGeometry"), RectJson(screen ? screen->geometry() : QRect())},
        {QStringLiteral("viewClasses"), QJsonArray::fromStringList(RegisteredViewClasses())},
        {QStringLiteral("layoutFile"), window->GetLayoutSwitcher()->GetCurrentLayoutFile()},
        {QStringLiteral("views"), ViewsJson(window)},
    };
    QSaveFile file(QDir(folder).filePath(QStringLiteral("state.json")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(state).toJson(QJsonDocument::Compact));
        file.commit();
    }
}
