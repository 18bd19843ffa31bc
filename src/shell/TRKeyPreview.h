#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// Shows a window every key pressed in it, also in its child controls, before
// the control that has the key sees it. The handler never consumes a key.
class TRKeyPreview : public QObject
{
    Q_OBJECT

public:
    using TKeyHandler = std::function<void(QKeyEvent* Key)>;

    TRKeyPreview(QWidget* Window, TKeyHandler Handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window;
    TKeyHandler handler;
    // A key that a control passes on reaches its parents as the same event; it
    // is shown to the handler once.
    const QEvent* previewed = nullptr;
    QPointer<QWidget> previewedReceiver;
};
