/*
 * Notes when a wanted paint has finished by filtering the widget's events. A paint that the
 * condition accepts is run at once inside the filter, and its end time is then kept.
 */
#include "PaintWatch.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

PaintWatch::PaintWatch(QWidget* Widget)
    : widget(Widget)
{
    widget->installEventFilter(this);
}

void PaintWatch::Expect(Condition Wanted)
{
    wanted = std::move(Wanted);
    // Clearing paintedAt lets the filter take a new paint; while it holds a value, later paints
    // pass through unfiltered.
    paintedAt.reset();
}

bool PaintWatch::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != widget || Event->type() != QEvent::Paint || paintedAt || !wanted ||
        !wanted(static_cast<const QPaintEvent&>(*Event)))
        return false;
    // The paint runs now, so that the moment noted is after it.
    widget->removeEventFilter(this);
    QCoreApplication::sendEvent(widget, Event);
    widget->installEventFilter(this);
    paintedAt = BenchClock::now();
    return true;
}
