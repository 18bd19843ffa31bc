#pragma once

#include "Measuring.h"

#include <QObject>

#include <functional>
#include <optional>

class QPaintEvent;
class QWidget;

// Notes the moment a widget has finished the first paint that the condition
// given to Expect accepts; the condition sees the paint's event before it
// runs.
class PaintWatch : public QObject
{
public:
    using Condition = std::function<bool(const QPaintEvent&)>;

    explicit PaintWatch(QWidget* Widget);

    // Forgets the last paint noted.
    void Expect(Condition Wanted);
    std::optional<BenchClock::time_point> PaintedAt() const { return paintedAt; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget* widget;
    Condition wanted;
    std::optional<BenchClock::time_point> paintedAt;
};
