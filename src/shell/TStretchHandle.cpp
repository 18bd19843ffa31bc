/*
 * Draws grip squares around one or more sibling controls and lets the user move or resize them
 * with the mouse or the arrow keys. Attach moves the handle into the controls' parent and sizes it
 * to enclose them plus FrameMargin and FrameFarMargin; Detach empties the list and returns the
 * handle, hidden and disabled, to Owner. Controls sit behind QPointer guards and leave the list
 * when destroyed. Hovering picks the drag style, and a press on a control starts the drag. Moves
 * show a rubber band from CalcDragRect, and the release applies it through SetBounds; presses and
 * releases elsewhere go on to the widget underneath.
 */
#include "shell/TStretchHandle.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int DetachedSize = 24;
constexpr int GrabSize = 5;
// GrabReach is how close, strictly, the pointer must come to an edge across it; MiddleReach is the
// tolerance along an edge around its centre.
constexpr int GrabReach = 5;
constexpr int MiddleReach = 3;
// Least frame width and height a drag leaves, margins included.
constexpr int MinDragSize = 5;
// Grid steps are clamped to MinGrid..MaxGrid; SnapGrid is the step that SetSnapToGrid(true) gives
// both axes.
constexpr int MinGrid = 1;
constexpr int MaxGrid = 32;
constexpr int SnapGrid = 8;

// Cursor for each drag style, looked up by the style's numeric value, so the enumeration's order
// and its count of nine must match this table.
constexpr std::array<Qt::CursorShape, 9> StyleCursors = {
    Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
    Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
    Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,
};

// Strict distance test: Near(4, 0, 5) is true, Near(5, 0, 5) is false.
bool Near(double Value, double Target, int Reach)
{
    return std::abs(Value - Target) < Reach;
}
} // namespace

// Thrown by Attach for a top-level widget.
EBadChild::EBadChild()
    : Exception(QStringLiteral("Handles can not be attached to a Form!"))
{}

TStretchHandle::TStretchHandle(QWidget* Owner)
    : QWidget(Owner)
    , Owner(Owner)
{
    // Qt does not fill the background before paintEvent, which draws only the grip squares.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // Move events arrive with no button held, so hovering alone sets the cursor and the drag
    // style.
    setMouseTracking(true);
    resize(DetachedSize, DetachedSize);
    setEnabled(false);
    hide();
}

TStretchHandle::~TStretchHandle()
{
    FreeMouse();
    delete RubberBandWidget.data();
}

void TStretchHandle::Attach(QWidget* Control)
{
    if (!Control)
        return;
    if (Control->isWindow())
        throw EBadChild();
    // A control already framed is left as it is, so no second destroyed connection is made.
    const QList<QWidget*> controls = LiveControls();
    if (controls.contains(Control))
        return;
    // The frame covers only siblings in one parent's coordinates, so a control from another parent
    // starts a new selection.
    if (!controls.isEmpty() && Control->parentWidget() != parentWidget())
        Detach();

    const QRect bounds = Control->geometry();
    // First control: the handle moves into its parent, and the frame is the control's bounds grown
    // by FrameMargin at left and top and by FrameFarMargin at right and bottom.
    if (!Attached()) {
        setParent(Control->parentWidget());
        HideRubberBand();
        setEnabled(true);
        show();
        setGeometry(bounds.adjusted(-FrameMargin, -FrameMargin, FrameFarMargin, FrameFarMargin));
    } else {
        // Further controls widen the frame to the union. On each side the frame's inner edge,
        // without its margin, is compared with the control's edge, the outer one is kept, and the
        // margins are added back.
        const QRect frame = geometry();
        const int left = std::min(frame.x(), bounds.x() - FrameMargin);
        const int top = std::min(frame.y(), bounds.y() - FrameMargin);
        const int right =
            std::max(frame.x() + frame.width() - FrameFarMargin, bounds.x() + bounds.width());
        const int bottom =
            std::max(frame.y() + frame.height() - FrameFarMargin, bounds.y() + bounds.height());
        setGeometry(QRect(left, top, right - left + FrameFarMargin, bottom - top + FrameFarMargin));
    }
    Controls.emplace_back(Control);
    connect(Control, &QObject::destroyed, this, &TStretchHandle::DropControl);
    DragStyle = TDragStyle::Move;

    // Raised above the controls so the mouse reaches the handle first; the grab holds the mouse
    // until the first move with no button held.
    raise();
    TakeMouse();
    if (isVisible() && isEnabled())
        setFocus();
    update();
}

void TStretchHandle::Detach()
{
    // Disconnected first, so that no destroyed signal reaches a handle that no longer frames the
    // control.
    for (QWidget* control : LiveControls())
        disconnect(control, &QObject::destroyed, this, &TStretchHandle::DropControl);
    Controls.clear();
    Locked = false;
    Dragging = false;
    FreeMouse();
    delete RubberBandWidget.data();
    resize(DetachedSize, DetachedSize);
    setEnabled(false);
    hide();
    // Back under Owner, so the handle outlives the deletion of the former parent.
    setParent(Owner);
}

bool TStretchHandle::Attached() const
{
    return !LiveControls().isEmpty();
}

QWidget* TStretchHandle::Children(int Index) const
{
    const QList<QWidget*> controls = LiveControls();
    // An empty selection or a negative index gives null, and an index at or past the count throws.
    // With two controls, Children(-1) is null and Children(2) throws.
    if (controls.isEmpty() || Index < 0)
        return nullptr;
    if (Index >= controls.size())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return controls.at(Index);
}

void TStretchHandle::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // OnCheckBounds sees the asked bounds before anything moves; a locked handle then leaves
    // everything in place.
    if (OnCheckBounds)
        OnCheckBounds(this, ALeft, ATop, AWidth, AHeight);
    if (Locked)
        return;
    // Each control keeps its offset from the frame's corner and gains the frame's change in size.
    // Example: frame (10,10,60,40), control (15,15,40,20), SetBounds(20,10,80,40) gives the
    // control (25,15,60,20).
    const QRect frame = geometry();
    for (QWidget* control : LiveControls()) {
        const QRect bounds = control->geometry();
        control->setGeometry(bounds.x() - frame.x() + ALeft, bounds.y() - frame.y() + ATop,
                             bounds.width() - frame.width() + AWidth,
                             bounds.height() - frame.height() + AHeight);
    }
    setGeometry(QRect(ALeft, ATop, AWidth, AHeight));
}

void TStretchHandle::SetColor(const QColor& Value)
{
    Color = Value;
    update();
}

void TStretchHandle::SetSecondaryColor(const QColor& Value)
{
    SecondaryColor = Value;
    update();
}

void TStretchHandle::SetGridX(int Value)
{
    // Out-of-range steps are clamped: 0 gives 1 and 40 gives 32.
    GridX = std::clamp(Value, MinGrid, MaxGrid);
}

void TStretchHandle::SetGridY(int Value)
{
    GridY = std::clamp(Value, MinGrid, MaxGrid);
}

bool TStretchHandle::GetSnapToGrid() const
{
    return GridX >= 2 || GridY >= 2;
}

void TStretchHandle::SetSnapToGrid(bool Value)
{
    const int grid = Value ? SnapGrid : MinGrid;
    GridX = grid;
    GridY = grid;
}

void TStretchHandle::paintEvent(QPaintEvent*)
{
    const QList<QWidget*> controls = LiveControls();
    QPainter painter(this);
    // One control gets Color, and a multiple selection gets SecondaryColor.
    const QColor brush = controls.size() == 1 ? Color : SecondaryColor;
    const auto square = [&](int x, int y) { painter.fillRect(x, y, GrabSize, GrabSize, brush); };
    for (QWidget* control : controls) {
        const QRect bounds = control->geometry().translated(-pos());
        const int left = bounds.x() - FrameMargin;
        const int top = bounds.y() - FrameMargin;
        const int right = bounds.x() + bounds.width() + FrameMargin;
        const int bottom = bounds.y() + bounds.height() + FrameMargin;
        square(left, top);
        square(right - GrabSize, top);
        square(right - GrabSize, bottom - GrabSize);
        square(left, bottom - GrabSize);
        // A multiple selection shows corner squares only, since the mouse can only move it as a
        // whole.
        if (controls.size() != 1)
            continue;
        const int cx = left + (right - left) / 2;
        const int cy = top + (bottom - top) / 2;
        square(cx - GrabSize / 2, top);
        square(cx - GrabSize / 2, bottom - GrabSize);
        square(left, cy - GrabSize / 2);
        square(right - GrabSize, cy - GrabSize / 2);
    }
}

void TStretchHandle::mousePressEvent(QMouseEvent* event)
{
    const QPoint local = event->position().toPoint();
    const QPoint inParent = pos() + local;
    event->accept();
    // Outside every control's grip area the click is not for the selection and goes on to the
    // widget beneath.
    if (!PointInChild(inParent)) {
        setCursor(Qt::ArrowCursor);
        PassMouseMessage(QEvent::MouseButtonPress, event->button(), inParent);
        return;
    }
    // A locked selection cannot be dragged; the drag kind is the DragStyle that the last hover
    // chose.
    if (event->button() == Qt::LeftButton && !Locked) {
        DragStart = local;
        Dragging = true;
    }
}

void TStretchHandle::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    QPoint local = event->position().toPoint();
    const bool leftHeld = event->buttons().testFlag(Qt::LeftButton);
    // A left button held without a drag starts one at this point, without moving anything yet.
    if (leftHeld && !Dragging && !Locked) {
        DragStart = local;
        Dragging = true;
        return;
    }
    // With no button held, the grab from Attach is let go and other widgets get the mouse again.
    if (!leftHeld)
        FreeMouse();

    // Several controls can only be moved; a single control's grips come from HitTest.
    TDragStyle style = TDragStyle::Move;
    if (LiveControls().size() == 1)
        style = HitTest(local);
    Qt::CursorShape cursor = StyleCursors.at(static_cast<size_t>(style));
    if (Locked)
        cursor = Qt::ForbiddenCursor;

    if (Dragging) {
        // The drag point is held inside the parent, so the rubber band never leaves it.
        local = ClampToParent(local);
        if (DragStyle == TDragStyle::Move)
            cursor = DragCursor;
        setCursor(cursor);
        DrawDragRect(local.x(), local.y(), true);
    } else {
        // DragStyle follows the hover only while no drag runs, so it stays fixed for the whole
        // drag.
        DragStyle = style;
        setCursor(cursor);
    }
}

void TStretchHandle::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    QPoint local = event->position().toPoint();
    // A release that ends no left-button drag goes on to the widget beneath.
    if (!Dragging || event->button() != Qt::LeftButton) {
        PassMouseMessage(QEvent::MouseButtonRelease, event->button(), pos() + local);
        return;
    }
    local = ClampToParent(local);
    if (local != DragStart) {
        update();
        const QRect bounds = CalcDragRect(local.x(), local.y());
        SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    }
    DrawDragRect(0, 0, false);
    if (isVisible() && isEnabled())
        setFocus();
    Dragging = false;
    setCursor(Qt::ArrowCursor);
    FreeMouse();
}

void TStretchHandle::keyPressEvent(QKeyEvent* event)
{
    const QRect frame = geometry();
    QPoint step;
    // Each arrow key moves the selection one pixel, whatever the grid; other keys move nothing.
    switch (event->key()) {
    case Qt::Key_Left:
        step = QPoint(-1, 0);
        break;
    case Qt::Key_Up:
        step = QPoint(0, -1);
        break;
    case Qt::Key_Right:
        step = QPoint(1, 0);
        break;
    case Qt::Key_Down:
        step = QPoint(0, 1);
        break;
    default:
        break;
    }
    // Key moves go through SetBounds, so OnCheckBounds and Locked apply to the keyboard too.
    if (!step.isNull()) {
        update();
        SetBounds(frame.x() + step.x(), frame.y() + step.y(), frame.width(), frame.height());
    }
    QWidget::keyPressEvent(event);
}

// Controls deleted since they were attached are skipped, even before DropControl has run.
QList<QWidget*> TStretchHandle::LiveControls() const
{
    QList<QWidget*> controls;
    for (const QPointer<QWidget>& control : Controls) {
        if (control)
            controls.append(control);
    }
    return controls;
}

// Removes the destroyed control and any emptied guards. The last one gone detaches the handle;
// otherwise the grips are repainted.
void TStretchHandle::DropControl(QObject* Control)
{
    // By the time a widget reports its end, its guard may already be empty.
    std::erase_if(Controls, [Control](const QPointer<QWidget>& entry) {
        return entry.isNull() || entry.data() == Control;
    });
    if (Controls.empty())
        Detach();
    else
        update();
}

// P is in the parent's coordinates, and each control counts with FrameMargin around it on all
// sides, the area its grips are painted in.
bool TStretchHandle::PointInChild(QPoint P) const
{
    const QList<QWidget*> controls = LiveControls();
    return std::any_of(controls.cbegin(), controls.cend(), [P](QWidget* control) {
        return control->geometry()
            .adjusted(-FrameMargin, -FrameMargin, FrameMargin, FrameMargin)
            .contains(P);
    });
}

// P is in the handle's coordinates. Corners match within GrabReach on both axes; edge middles
// match within MiddleReach of the centre along the edge and within GrabReach across it.
TStretchHandle::TDragStyle TStretchHandle::HitTest(QPoint P) const
{
    // Later matches win, so on a narrow frame the edge middles beat the corners.
    const int w = width();
    const int h = height();
    const double x = P.x();
    const double y = P.y();
    TDragStyle style = TDragStyle::Move;
    // Example: on a frame 100 wide and 60 high, (2,2) gives TopLeft and (49,1) gives Top. On a
    // frame 6 wide, (1,1) first gives TopLeft, then Top, since 1 lies within 3 of the centre 3.
    if (Near(x, 0, GrabReach) && Near(y, 0, GrabReach))
        style = TDragStyle::TopLeft;
    if (Near(x, w, GrabReach) && Near(y, h, GrabReach))
        style = TDragStyle::BottomRight;
    if (Near(x, w, GrabReach) && Near(y, 0, GrabReach))
        style = TDragStyle::TopRight;
    if (Near(x, 0, GrabReach) && Near(y, h, GrabReach))
        style = TDragStyle::BottomLeft;
    if (Near(x, w / 2.0, MiddleReach) && Near(y, 0, GrabReach))
        style = TDragStyle::Top;
    if (Near(x, w / 2.0, MiddleReach) && Near(y, h, GrabReach))
        style = TDragStyle::Bottom;
    if (Near(y, h / 2.0, MiddleReach) && Near(x, 0, GrabReach))
        style = TDragStyle::Left;
    if (Near(y, h / 2.0, MiddleReach) && Near(x, w, GrabReach))
        style = TDragStyle::Right;
    return style;
}

// P goes to parent coordinates, is clamped to 0..width and 0..height inclusive, and comes back.
// Example: with the handle at x 30, P.x -40 becomes -10, is clamped to 0 and returns as -30.
QPoint TStretchHandle::ClampToParent(QPoint P) const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return P;
    return QPoint(std::clamp(x() + P.x(), 0, parent->width()) - x(),
                  std::clamp(y() + P.y(), 0, parent->height()) - y());
}

QRect TStretchHandle::CalcDragRect(int X, int Y) const
{
    const int dx = X - DragStart.x();
    const int dy = Y - DragStart.y();
    const int L = x();
    const int T = y();
    const int W = width();
    const int H = height();
    // The grid and the drag apply to the framed controls, which lie inside the
    // frame's margins, so that they follow the mouse pixel for pixel.
    constexpr int margins = FrameMargin + FrameFarMargin;
    // Moved edges pass the controls' edge, the frame's edge plus FrameMargin, through SnapX and
    // SnapY. Grown sizes pass the controls' size, the frame's size minus both margins.
    const int movedLeft = SnapX(L + FrameMargin + dx) - FrameMargin;
    const int movedTop = SnapY(T + FrameMargin + dy) - FrameMargin;
    const int grownWidth = SnapX(W - margins + dx) + margins;
    const int grownHeight = SnapY(H - margins + dy) + margins;

    // Only the edges that the drag style moves change; the rest keep the handle's present
    // geometry.
    int left = L;
    int top = T;
    int width = W;
    int height = H;
    switch (DragStyle) {
    case TDragStyle::Move:
        left = movedLeft;
        top = movedTop;
        break;
    case TDragStyle::TopLeft:
        left = movedLeft;
        top = movedTop;
        // Moving the left or top edge shrinks the size by as much, so the opposite edge stays put.
        // Example: L 100, W 80 and a new left of 90 give width 90, with the right edge still at
        // 180.
        width = W - (left - L);
        height = H - (top - T);
        break;
    case TDragStyle::TopRight:
        top = movedTop;
        width = grownWidth;
        height = H - (top - T);
        break;
    case TDragStyle::BottomLeft:
        left = movedLeft;
        width = W - (left - L);
        height = grownHeight;
        break;
    case TDragStyle::BottomRight:
        width = grownWidth;
        height = grownHeight;
        break;
    case TDragStyle::Top:
        top = movedTop;
        height = H - (top - T);
        break;
    case TDragStyle::Left:
        left = movedLeft;
        width = W - (left - L);
        break;
    case TDragStyle::Bottom:
        height = grownHeight;
        break;
    case TDragStyle::Right:
        width = grownWidth;
        break;
    }
    // Width and height are floored at MinDragSize while left and top stay, so a drag past the
    // opposite edge leaves a 5-pixel frame at the moved edge.
    return QRect(left, top, std::max(width, MinDragSize), std::max(height, MinDragSize));
}

void TStretchHandle::DrawDragRect(int X, int Y, bool Show)
{
    HideRubberBand();
    if (Show) {
        const QRect bounds = CalcDragRect(X, Y);
        // The band lives in the handle's parent; once Attach has moved the handle to another
        // parent, a new band is made there.
        if (!RubberBandWidget || RubberBandWidget->parentWidget() != parentWidget()) {
            delete RubberBandWidget.data();
            RubberBandWidget = new QRubberBand(QRubberBand::Rectangle, parentWidget());
        }
        // The band shows where the controls would go, which is the frame without its margins.
        RubberBandWidget->setGeometry(
            bounds.adjusted(FrameMargin, FrameMargin, -FrameFarMargin, -FrameFarMargin));
        RubberBandWidget->show();
        RubberBandWidget->raise();
        return;
    }
    if (QWidget* parent = parentWidget())
        parent->update();
    update();
}

void TStretchHandle::HideRubberBand()
{
    if (RubberBandWidget)
        RubberBandWidget->hide();
}

// Rebuilds a press or release for the widget under P, given in parent coordinates, so that clicks
// outside the selection reach what lies below.
void TStretchHandle::PassMouseMessage(QEvent::Type Type, Qt::MouseButton Button, QPoint P)
{
    QWidget* parent = parentWidget();
    constexpr Qt::MouseButtons passed = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    // Only the left, right and middle buttons are passed on, and nothing is passed without a
    // parent.
    if (!parent || !passed.testFlag(Button))
        return;
    QWidget* target = parent;
    QPoint local = P;
    // From the top down: where controls overlap, the press goes to the one the user sees.
    const QObjectList& children = parent->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        auto* control = qobject_cast<QWidget*>(*child);
        // Windows, hidden widgets, the rubber band and every stretch handle, this one included,
        // never take the message.
        if (!control || control->isWindow() || control->isHidden() || control == RubberBandWidget ||
            qobject_cast<TStretchHandle*>(control))
            continue;
        // Only the parent's direct children are tried; where none contains P, the parent itself
        // gets the message at P.
        if (control->geometry().contains(P)) {
            target = control;
            local = P - control->pos();
            break;
        }
    }
    // A press reports its button as held and a release reports none; no modifiers are sent.
    const Qt::MouseButtons held = Type == QEvent::MouseButtonPress ? Button : Qt::NoButton;
    QMouseEvent message(Type, local, target->mapToGlobal(local), Button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &message);
}

void TStretchHandle::TakeMouse()
{
    if (isVisible())
        grabMouse();
}

void TStretchHandle::FreeMouse()
{
    // Releasing only its own grab leaves any other widget's grab alone.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}
