/*
 * Watches every key press of the application and passes those aimed at one window's widgets to a
 * handler, once per press and before the widget itself handles it; the filter never consumes an
 * event.
 */
#include "shell/TRKeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

TRKeyPreview::TRKeyPreview(QWidget* Window, TKeyHandler Handler)
    : QObject(Window)
    , window(Window)
    , handler(std::move(Handler))
{
    // Installed on the application so that presses sent to any child control pass through here,
    // not only those sent to the window; as a child of Window it is destroyed with it.
    QCoreApplication::instance()->installEventFilter(this);
}

bool TRKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        // Forgets the press already shown, so a later event at the same address is not mistaken
        // for it.
        previewed = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window)
        return false;
    // A press that a child passes on reaches this ancestor as the same event object; it was shown
    // when the child got it, so it is skipped.
    if (event == previewed && previewedReceiver && widget != previewedReceiver &&
        widget->isAncestorOf(previewedReceiver))
        return false;
    previewed = event;
    previewedReceiver = widget;
    handler(static_cast<QKeyEvent*>(event));
    return false;
}
