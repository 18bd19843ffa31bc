#pragma once

#include "platform/Exception.h"

#include <QColor>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QRubberBand;

// Raised when a stretch handle is asked to frame a top-level window.
class EBadChild : public Exception
{
public:
    EBadChild();
};

// A frame laid over controls of one parent that moves and resizes them with
// the mouse and the arrow keys. It paints only its grab squares; the controls
// below show through. Owner keeps the handle while it is detached.
class TStretchHandle : public QWidget
{
    Q_OBJECT

public:
    // The frame reaches this far left of and above its controls, and the far
    // margin right of and below them.
    static constexpr int FrameMargin = 2;
    static constexpr int FrameFarMargin = 3;

    // May correct the bounds before anything moves.
    using TOnCheckBounds = std::function<void(TStretchHandle* AObject, int& ALeft, int& ATop,
                                              int& AWidth, int& AHeight)>;

    explicit TStretchHandle(QWidget* Owner = nullptr);
    ~TStretchHandle() override;

    // Raises EBadChild for a top-level window; ignores nullptr and a control
    // that is already attached.
    void Attach(QWidget* Control);
    void Detach();
    bool Attached() const;
    // nullptr when nothing is attached or Index is negative; an Index at or
    // beyond the count raises Exception.
    QWidget* Children(int Index) const;

    // Moves and sizes the handle and, by the same change, every attached
    // control, after OnCheckBounds; nothing moves while Locked.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    bool GetLocked() const { return Locked; }
    void SetLocked(bool Value) { Locked = Value; }
    QColor GetColor() const { return Color; }
    void SetColor(const QColor& Value);
    QColor GetSecondaryColor() const { return SecondaryColor; }
    void SetSecondaryColor(const QColor& Value);
    int GetGridX() const { return GridX; }
    void SetGridX(int Value);
    int GetGridY() const { return GridY; }
    void SetGridY(int Value);
    bool GetSnapToGrid() const;
    void SetSnapToGrid(bool Value);
    Qt::CursorShape GetDragCursor() const { return DragCursor; }
    void SetDragCursor(Qt::CursorShape Value) { DragCursor = Value; }
    void SetOnCheckBounds(TOnCheckBounds Handler) { OnCheckBounds = std::move(Handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What a drag changes, chosen by the grab place.
    enum class TDragStyle : quint8 {
        Move,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight,
        Top,
        Left,
        Bottom,
        Right
    };

    QList<QWidget*> LiveControls() const;
    void DropControl(QObject* Control);
    bool PointInChild(QPoint P) const;
    TDragStyle HitTest(QPoint P) const;
    QPoint ClampToParent(QPoint P) const;
    QRect CalcDragRect(int X, int Y) const;
    void DrawDragRect(int X, int Y, bool Show);
    void HideRubberBand();
    // Sends the press or release at P (parent coordinates) to the topmost
    // shown control of the parent there, else to the parent.
    void PassMouseMessage(QEvent::Type Type, Qt::MouseButton Button, QPoint P);
    int SnapX(int V) const { return V / GridX * GridX; }
    int SnapY(int V) const { return V / GridY * GridY; }
    void TakeMouse();
    void FreeMouse();

    QPointer<QWidget> Owner;
    QPoint DragStart;
    TDragStyle DragStyle = TDragStyle::Move;
    bool Dragging = false;
    // Shows the outline of the bounds a drag would give; hidden when none.
    QPointer<QRubberBand> RubberBandWidget;
    bool Locked = false;
    QColor Color = Qt::black;
    QColor SecondaryColor = QColor(0x80, 0x80, 0x80);
    int GridX = 1;
    int GridY = 1;
    Qt::CursorShape DragCursor = Qt::DragMoveCursor;
    // Not owned; a control destroyed elsewhere drops out.
    std::vector<QPointer<QWidget>> Controls;
    TOnCheckBounds OnCheckBounds;
};
