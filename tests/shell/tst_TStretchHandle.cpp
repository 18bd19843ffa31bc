// Mouse events go through the window system, so routing, implicit grabs and
// the handle's own grab act as they do for a user.
#define QTEST_QPA_MOUSE_HANDLING

#include "shell/TStretchHandle.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One press or release as a widget received it, with the position in that widget's own
// coordinates; the defaulted equality lets QCOMPARE match whole lists of them.
struct MouseRecord
{
    QEvent::Type type;
    Qt::MouseButton button;
    QPoint pos;
    bool operator==(const MouseRecord&) const = default;
};

// Keeps the presses and releases it gets; a press may run an action.
class RecordingWidget : public QWidget
{
public:
    // A null bounds rectangle leaves the geometry alone, which the Scene panel relies on before it
    // resizes itself.
    explicit RecordingWidget(QWidget* parent, QRect bounds = {}, QColor color = Qt::white)
        : QWidget(parent)
    {
        if (!bounds.isNull())
            setGeometry(bounds);
        // The filled background in its own color makes every control visible in grabbed images, so
        // the paint and stacking tests can read which widget owns a pixel.
        setAutoFillBackground(true);
        QPalette colors = palette();
        colors.setColor(QPalette::Window, color);
        setPalette(colors);
        // A child made after its parent is on screen starts hidden, so children show themselves; a
        // top-level widget is left for the caller to show.
        if (parent)
            show();
    }

    // Presses and releases in the order they arrived; moves are not kept.
    QList<MouseRecord> Records;
    // Runs after the press is recorded, so a test can react inside the press, as by attaching the
    // handle to this widget.
    std::function<void()> OnPress;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Records go only to the widget Qt delivers the event to, so an empty list proves the
        // handle or another widget took the press.
        Records.append({event->type(), event->button(), event->position().toPoint()});
        if (OnPress)
            OnPress();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        Records.append({event->type(), event->button(), event->position().toPoint()});
    }
};

// A shown panel with one control; the handle belongs to the panel.
struct Scene
{
    // The panel is top-level and owns both the green control a at (50, 40, 100, 60) and the
    // handle, so deleting the Scene frees all three.
    Scene()
        : panel(nullptr, QRect(), Qt::white)
        , a(new RecordingWidget(&panel, QRect(50, 40, 100, 60), Qt::green))
        , handle(new TStretchHandle(&panel))
    {
        panel.resize(400, 300);
        panel.show();
    }

    // findChild searches all descendants, so the band is found whichever child the handle created
    // it under; null until one exists.
    QRubberBand* Band() const { return panel.findChild<QRubberBand*>(); }
    // Checks for null first, so it is false both before any drag and after the band is hidden.
    bool BandShown() const { return Band() && Band()->isVisible(); }

    // Moving first lets the handle pick its cursor from the hovered spot before any press.
    void Hover(QPoint p) { QTest::mouseMove(&panel, p); }
    // A drag is one press, one move and one release; midway runs while the button is still down,
    // so it sees the band before the drop.
    void Drag(QPoint from, QPoint to, const std::function<void()>& midway = {})
    {
        Hover(from);
        QTest::mousePress(&panel, Qt::LeftButton, {}, from);
        QTest::mouseMove(&panel, to);
        if (midway)
            midway();
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, to);
    }

    RecordingWidget panel;
    RecordingWidget* a;
    TStretchHandle* handle;
};

// The handle's frame reaches 2 pixels left of and above the control and 3 past its right and
// bottom, so a at (50, 40, 100, 60) gives (48, 38, 105, 65).
QRect FrameOf(const QRect& control)
{
    return control.adjusted(-2, -2, 3, 3);
}

} // namespace

class tst_TStretchHandle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attachFramesControlsAndDetachResets()
    {
        // An unattached handle is a hidden, disabled 24 x 24 widget with no controls.
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        TStretchHandle* handle = scene.handle;
        QVERIFY(!handle->isVisible());
        QVERIFY(!handle->isEnabled());
        QCOMPARE(handle->size(), QSize(24, 24));
        QVERIFY(!handle->Attached());
        QCOMPARE(handle->Children(0), nullptr);

        // Attaching null is ignored and leaves the handle unattached.
        handle->Attach(nullptr);
        QVERIFY(!handle->Attached());

        handle->Attach(scene.a);
        QVERIFY(handle->isVisible());
        QVERIFY(handle->isEnabled());
        QCOMPARE(handle->geometry(), QRect(48, 38, 105, 65));
        // Attaching takes the mouse grab, so later presses inside the frame reach the handle
        // first.
        QCOMPARE(QWidget::mouseGrabber(), handle);
        QCOMPARE(handle->Children(0), scene.a);
        QCOMPARE(handle->Children(-1), nullptr);
        // Index -1 gives null, while an index past the last control throws.
        QVERIFY_THROWS_EXCEPTION(Exception, handle->Children(1));

        // Attaching a control that is already framed adds no second entry.
        handle->Attach(scene.a);
        QVERIFY_THROWS_EXCEPTION(Exception, handle->Children(1));

        auto* b = new RecordingWidget(&scene.panel, QRect(200, 150, 50, 50));
        handle->Attach(b);
        // Two controls are framed as one: their union runs from (50, 40) to b's far corner (249,
        // 199), 200 x 160, and the frame adds 5 each way for 205 x 165.
        QCOMPARE(handle->geometry(), QRect(48, 38, 205, 165));
        QCOMPARE(handle->Children(1), b);

        // Detach clears the lock, shrinks back to 24 x 24, hides, disables and drops the grab, but
        // keeps the handle's parent and leaves the control's geometry alone.
        handle->SetLocked(true);
        handle->Detach();
        QVERIFY(!handle->isVisible());
        QVERIFY(!handle->isEnabled());
        QCOMPARE(handle->size(), QSize(24, 24));
        QVERIFY(!handle->GetLocked());
        QVERIFY(!handle->Attached());
        QCOMPARE(handle->parentWidget(), &scene.panel);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(scene.a->geometry(), QRect(50, 40, 100, 60));
    }

    void attachRejectsTopLevelWindow()
    {
        Scene scene;
        QWidget window;
        // A top-level widget throws EBadChild with this exact message, and the handle stays
        // unattached and hidden.
        try {
            scene.handle->Attach(&window);
            QFAIL("no EBadChild");
        } catch (const EBadChild& error) {
            QCOMPARE(error.GetMessage(), QStringLiteral("Handles can not be attached to a Form!"));
        }
        QVERIFY(!scene.handle->Attached());
        QVERIFY(!scene.handle->isVisible());
    }

    void controlOfAnotherParentStartsOver()
    {
        Scene scene;
        auto* other = new QWidget(&scene.panel);
        other->setGeometry(0, 200, 300, 100);
        auto* c = new QWidget(other);
        c->setGeometry(10, 10, 30, 30);
        scene.handle->Attach(scene.a);

        // A control with another parent drops the earlier ones, moves the handle into that parent
        // and frames the new control alone in that parent's coordinates: c at (10, 10, 30, 30)
        // gives (8, 8, 35, 35).
        scene.handle->Attach(c);

        QCOMPARE(scene.handle->parentWidget(), other);
        QCOMPARE(scene.handle->Children(0), c);
        QVERIFY_THROWS_EXCEPTION(Exception, scene.handle->Children(1));
        QCOMPARE(scene.handle->geometry(), QRect(8, 8, 35, 35));
    }

    void dragByStyle_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<QPoint>("grab"); // in handle coordinates
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QRect>("control"); // the control starts at (50, 40, 100, 60)

        // Grab points sit on the 105 x 65 frame of a: corners at 1 and 103 across and 1 and 63
        // down, edge middles at 52 across and 32 down, and (30, 30) well inside.
        const QPoint inside(30, 30), tl(1, 1), tr(103, 1), bl(1, 63), br(103, 63), top(52, 1),
            left(1, 32), bottom(52, 63), right(103, 32);
        const QPoint d1(10, 7), d8(13, 11);
        const int nwse = Qt::SizeFDiagCursor, nesw = Qt::SizeBDiagCursor, ns = Qt::SizeVerCursor,
                  we = Qt::SizeHorCursor;

        // With grid 1 a move shifts the control by the whole delta (10, 7); a corner or edge
        // shifts only the sides it touches, so top-left keeps the right edge at 150 and the bottom
        // at 100, giving 90 x 53.
        QTest::newRow("move, grid 1")
            << 1 << inside << d1 << int(Qt::ArrowCursor) << QRect(60, 47, 100, 60);
        QTest::newRow("top-left, grid 1") << 1 << tl << d1 << nwse << QRect(60, 47, 90, 53);
        QTest::newRow("top-right, grid 1") << 1 << tr << d1 << nesw << QRect(50, 47, 110, 53);
        QTest::newRow("bottom-left, grid 1") << 1 << bl << d1 << nesw << QRect(60, 40, 90, 67);
        QTest::newRow("bottom-right, grid 1") << 1 << br << d1 << nwse << QRect(50, 40, 110, 67);
        QTest::newRow("top, grid 1") << 1 << top << d1 << ns << QRect(50, 47, 100, 53);
        QTest::newRow("left, grid 1") << 1 << left << d1 << we << QRect(60, 40, 90, 60);
        QTest::newRow("bottom, grid 1") << 1 << bottom << d1 << ns << QRect(50, 40, 100, 67);
        QTest::newRow("right, grid 1") << 1 << right << d1 << we << QRect(50, 40, 110, 60);

        // With grid 8 the moved left and top land on multiples of 8 at or below, so 50 + 13 = 63
        // gives 56 and 40 + 11 = 51 gives 48; a right or bottom drag instead trims the size, so
        // widths 113 and heights 71 become 112 and 64.
        QTest::newRow("move, grid 8")
            << 8 << inside << d8 << int(Qt::ArrowCursor) << QRect(56, 48, 100, 60);
        QTest::newRow("top-left, grid 8") << 8 << tl << d8 << nwse << QRect(56, 48, 94, 52);
        QTest::newRow("top-right, grid 8") << 8 << tr << d8 << nesw << QRect(50, 48, 112, 52);
        QTest::newRow("bottom-left, grid 8") << 8 << bl << d8 << nesw << QRect(56, 40, 94, 64);
        QTest::newRow("bottom-right, grid 8") << 8 << br << d8 << nwse << QRect(50, 40, 112, 64);
        QTest::newRow("top, grid 8") << 8 << top << d8 << ns << QRect(50, 48, 100, 52);
        QTest::newRow("left, grid 8") << 8 << left << d8 << we << QRect(56, 40, 94, 60);
        QTest::newRow("bottom, grid 8") << 8 << bottom << d8 << ns << QRect(50, 40, 100, 64);
        QTest::newRow("right, grid 8") << 8 << right << d8 << we << QRect(50, 40, 112, 60);

        QTest::newRow("one pixel right on the corner")
            << 1 << br << QPoint(1, 0) << nwse << QRect(50, 40, 101, 60);
        // Dragging the bottom-right corner past the top-left leaves a 0 x 0 control at the same
        // place, never a negative size.
        QTest::newRow("shrunk below 5 x 5")
            << 1 << br << QPoint(-100, -60) << nwse << QRect(50, 40, 0, 0);
    }
    void dragByStyle()
    {
        QFETCH(int, grid);
        QFETCH(QPoint, grab);
        QFETCH(QPoint, delta);
        QFETCH(int, cursor);
        QFETCH(QRect, control);
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        scene.handle->SetGridX(grid);
        scene.handle->SetGridY(grid);
        scene.handle->Attach(scene.a);
        // The grab point is given in frame coordinates, so it is moved into panel coordinates
        // through the handle's position.
        const QPoint from = scene.handle->pos() + grab;

        scene.Hover(from);
        QCOMPARE(scene.handle->cursor().shape(), Qt::CursorShape(cursor));

        // During the drag only the rubber band shows the new bounds and the control keeps its old
        // ones; a plain move also shows the drag-move cursor.
        scene.Drag(from, from + delta, [&] {
            QVERIFY(scene.BandShown());
            QCOMPARE(scene.Band()->geometry(), control);
            if (cursor == Qt::ArrowCursor)
                QCOMPARE(scene.handle->cursor().shape(), Qt::DragMoveCursor);
            QCOMPARE(scene.a->geometry(), QRect(50, 40, 100, 60));
        });

        QCOMPARE(scene.a->geometry(), control);
        QCOMPARE(scene.handle->geometry(), FrameOf(control));
        QVERIFY(!scene.BandShown());
        // No press or release reached the control: the handle kept them all.
        QVERIFY(scene.a->Records.isEmpty());
    }

    void dragEndingWhereItBeganChangesNothing()
    {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        int checks = 0;
        // Counts the bounds checks, which happen only when a drag or key would change something.
        scene.handle->SetOnCheckBounds([&](TStretchHandle*, int&, int&, int&, int&) { ++checks; });
        scene.handle->Attach(scene.a);
        const QPoint start(90, 70);

        scene.Hover(start);
        QTest::mousePress(&scene.panel, Qt::LeftButton, {}, start);
        // Leaving the start point shows the band, but coming back before the release makes a drag
        // with no change, so the check never runs and no bounds move.
        QTest::mouseMove(&scene.panel, start + QPoint(30, 20));
        QVERIFY(scene.BandShown());
        QTest::mouseMove(&scene.panel, start);
        QTest::mouseRelease(&scene.panel, Qt::LeftButton, {}, start);

        QCOMPARE(checks, 0);
        QCOMPARE(scene.a->geometry(), QRect(50, 40, 100, 60));
        QCOMPARE(scene.handle->geometry(), QRect(48, 38, 105, 65));
        QVERIFY(!scene.BandShown());
    }

    // The handle starts as a child of the window but moves into inner when it attaches to a
    // control there, so inner's edges bound the drag.
    void dragStopsAtParentEdge()
    {
        RecordingWidget window(nullptr);
        window.resize(400, 300);
        auto* inner = new RecordingWidget(&window, QRect(0, 0, 200, 150));
        auto* control = new RecordingWidget(inner, QRect(50, 40, 100, 60));
        TStretchHandle* handle = new TStretchHandle(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        handle->Attach(control);

        // The release at (350, 250) counts as (200, 150), so the delta from (90, 70) is (110, 80)
        // and the control goes from (50, 40) to (160, 120).
        QTest::mouseMove(&window, QPoint(90, 70));
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(90, 70));
        QTest::mouseMove(&window, QPoint(350, 250));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(350, 250));

        // The point counts as (200, 150), the inner panel's far corner.
        QCOMPARE(control->geometry(), QRect(160, 120, 100, 60));
    }

    // In a frame only 11 wide the middle grab squares overlap the corners, and the middle ones
    // take the points they share.
    void narrowFrameMiddleWins()
    {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        scene.a->setGeometry(50, 40, 6, 60); // frame 11 wide: middle 5.5
        scene.handle->Attach(scene.a);
        const QPoint origin = scene.handle->pos();

        scene.Hover(origin + QPoint(3, 1));
        // At x 3 the top middle square beats the top-left corner and gives a vertical cursor; at x
        // 8 the same holds on the bottom.
        QCOMPARE(scene.handle->cursor().shape(), Qt::SizeVerCursor);
        scene.Hover(origin + QPoint(8, 63));
        QCOMPARE(scene.handle->cursor().shape(), Qt::SizeVerCursor);
        scene.Hover(origin + QPoint(1, 63));
        // At x 1 only the corner square lies under the point, so the diagonal cursor returns.
        QCOMPARE(scene.handle->cursor().shape(), Qt::SizeBDiagCursor);
    }

    void twoControlsMoveTogether()
    {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        auto* b = new RecordingWidget(&scene.panel, QRect(200, 150, 50, 50));
        scene.handle->Attach(scene.a);
        scene.handle->Attach(b);
        const QPoint corner = scene.handle->pos() + QPoint(1, 1);

        scene.Hover(corner);
        // With two controls a corner only moves, so the plain arrow shows instead of a resize
        // cursor.
        QCOMPARE(scene.handle->cursor().shape(), Qt::ArrowCursor);
        // Both controls shift by (10, 7) and keep their sizes, and the frame follows them.
        scene.Drag(corner, corner + QPoint(10, 7));

        QCOMPARE(scene.a->geometry(), QRect(60, 47, 100, 60));
        QCOMPARE(b->geometry(), QRect(210, 157, 50, 50));
        QCOMPARE(scene.handle->geometry(), QRect(58, 45, 205, 165));
    }

    void arrowKeysMoveByOnePixel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("step");
        QTest::newRow("left") << int(Qt::Key_Left) << QPoint(-1, 0);
        QTest::newRow("up") << int(Qt::Key_Up) << QPoint(0, -1);
        QTest::newRow("right") << int(Qt::Key_Right) << QPoint(1, 0);
        QTest::newRow("down") << int(Qt::Key_Down) << QPoint(0, 1);
    }
    void arrowKeysMoveByOnePixel()
    {
        QFETCH(int, key);
        QFETCH(QPoint, step);
        Scene scene;
        // Key clicks need an active window, hence the stricter wait here.
        QVERIFY(QTest::qWaitForWindowActive(&scene.panel));
        auto* b = new RecordingWidget(&scene.panel, QRect(200, 150, 50, 50));
        scene.handle->Attach(scene.a);
        scene.handle->Attach(b);
        // The handle takes focus once attached, so arrow keys reach it.
        QTRY_VERIFY(scene.handle->hasFocus());

        // Each arrow key moves every framed control and the frame by exactly one pixel, whatever
        // the grid.
        QTest::keyClick(scene.handle, Qt::Key(key));

        QCOMPARE(scene.a->geometry(), QRect(50, 40, 100, 60).translated(step));
        QCOMPARE(b->geometry(), QRect(200, 150, 50, 50).translated(step));
        QCOMPARE(scene.handle->geometry(), QRect(48, 38, 205, 165).translated(step));
    }

    void onCheckBoundsCorrectsBounds()
    {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        QList<TStretchHandle*> senders;
        // The callback gets the sender and the frame's left, top, width and height by reference
        // and may change them before they are used.
        scene.handle->SetOnCheckBounds(
            [&](TStretchHandle* sender, int& left, int& top, int&, int&) {
                senders.append(sender);
                left = std::max(left, 0);
                top = std::max(top, 0);
            });
        scene.a->setGeometry(3, 3, 50, 50);
        // The frame's left is the control's x minus 2: a at x 3 gives 1, one Left makes 0 and a
        // goes to 2, and the second Left's -1 is clamped back to 0, so a stays at 2.
        scene.handle->Attach(scene.a);

        QTest::keyClick(scene.handle, Qt::Key_Left);
        QTest::keyClick(scene.handle, Qt::Key_Left);
        QCOMPARE(scene.a->geometry(), QRect(2, 3, 50, 50));

        // The drag of (-15, -15) would take the frame to (-15, -14); the clamp gives (0, 0), so a
        // ends at (2, 2).
        scene.Drag(QPoint(20, 20), QPoint(5, 5));
        QCOMPARE(scene.a->geometry(), QRect(2, 2, 50, 50));
        // Three checks, one per key and one for the drag, each naming this handle.
        QCOMPARE(senders, QList<TStretchHandle*>(3, scene.handle));
    }

    void lockedMovesNothing()
    {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        scene.handle->Attach(scene.a);
        // A locked handle shows the forbidden cursor, shows no band and ignores both drags and
        // keys.
        scene.handle->SetLocked(true);
        const QPoint corner = scene.handle->pos() + QPoint(103, 63);

        scene.Hover(corner);
        QCOMPARE(scene.handle->cursor().shape(), Qt::ForbiddenCursor);
        scene.Drag(corner, corner + QPoint(20, 20), [&] { QVERIFY(!scene.BandShown()); });
        QTest::keyClick(scene.handle, Qt::Key_Right);

        QCOMPARE(scene.a->geometry(), QRect(50, 40, 100, 60));
        QCOMPARE(scene.handle->geometry(), QRect(48, 38, 105, 65));
    }

    void pressOutsideControlsReachesWidgetBelow_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("onControl");
        QTest::addColumn<int>("button");
        // c lies inside the frame of a and b but is not framed, so a press on it, with either
        // button, goes to c in c's own coordinates; a press on empty frame area goes to the panel.
        QTest::newRow("control, left") << QPoint(175, 65) << true << int(Qt::LeftButton);
        QTest::newRow("control, right") << QPoint(175, 65) << true << int(Qt::RightButton);
        QTest::newRow("parent") << QPoint(100, 180) << false << int(Qt::LeftButton);
    }
    void pressOutsideControlsReachesWidgetBelow()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, onControl);
        QFETCH(int, button);
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        auto* c = new RecordingWidget(&scene.panel, QRect(170, 60, 20, 20));
        auto* b = new RecordingWidget(&scene.panel, QRect(200, 150, 50, 50));
        scene.handle->Attach(scene.a);
        scene.handle->Attach(b);
        // Guards the premise: the point must be inside the frame, or the handle would not take
        // part at all.
        QVERIFY(scene.handle->geometry().contains(point));

        scene.Hover(point);
        QTest::mouseClick(&scene.panel, Qt::MouseButton(button), {}, point);

        RecordingWidget* target = onControl ? c : &scene.panel;
        const QPoint local = point - (onControl ? c->pos() : QPoint());
        const QList<MouseRecord> expected{
            {QEvent::MouseButtonPress, Qt::MouseButton(button), local},
            {QEvent::MouseButtonRelease, Qt::MouseButton(button), local}};
        // The widget below gets both press and release, as a matching pair.
        QCOMPARE(target->Records, expected);
        QVERIFY(scene.a->Records.isEmpty());
        QCOMPARE(scene.a->geometry(), QRect(50, 40, 100, 60));
        QCOMPARE(scene.handle->geometry(), QRect(48, 38, 205, 165));
    }

    // Where controls overlap, a press outside the framed ones reaches the
    // control the user sees there, the topmost.
    void pressReachesTopmostOfOverlappingControls_data()
    {
        QTest::addColumn<bool>("raiseEarlier");
        QTest::newRow("later one on top") << false;
        QTest::newRow("earlier one raised") << true;
    }
    void pressReachesTopmostOfOverlappingControls()
    {
        QFETCH(bool, raiseEarlier);
        Scene scene;
        auto* earlier = new RecordingWidget(&scene.panel, QRect(170, 60, 40, 40), Qt::red);
        auto* later = new RecordingWidget(&scene.panel, QRect(180, 70, 40, 40), Qt::blue);
        RecordingWidget* top = later;
        RecordingWidget* below = earlier;
        // Raising the earlier control swaps which of the two is on top, and the press must follow
        // the new stacking order.
        if (raiseEarlier) {
            earlier->raise();
            std::swap(top, below);
        }
        auto* b = new RecordingWidget(&scene.panel, QRect(200, 150, 50, 50));
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        scene.handle->Attach(scene.a);
        scene.handle->Attach(b);
        const QPoint point(190, 80);
        QVERIFY(top->geometry().contains(point) && below->geometry().contains(point));
        QVERIFY(scene.handle->geometry().contains(point));
        // The grabbed panel confirms the top control is the one painted at the point.
        QCOMPARE(scene.panel.grab().toImage().pixelColor(point),
                 top->palette().color(QPalette::Window));

        scene.Hover(point);
        QTest::mouseClick(&scene.panel, Qt::LeftButton, {}, point);

        const QPoint local = point - top->pos();
        const QList<MouseRecord> expected{{QEvent::MouseButtonPress, Qt::LeftButton, local},
                                          {QEvent::MouseButtonRelease, Qt::LeftButton, local}};
        QCOMPARE(top->Records, expected);
        QVERIFY(below->Records.isEmpty());
        // The press went to the top control alone; neither the one below nor the panel saw it.
        QVERIFY(scene.panel.Records.isEmpty());
    }

    void pressOnControlThatAttachesStartsDrag()
    {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        // Attaching happens inside a's own press, after the handle missed that press.
        scene.a->OnPress = [&] { scene.handle->Attach(scene.a); };

        scene.Hover(QPoint(60, 50));
        QTest::mousePress(&scene.panel, Qt::LeftButton, {}, QPoint(60, 50));
        QVERIFY(scene.handle->Attached());
        QTest::mouseMove(&scene.panel, QPoint(80, 65));
        QTest::mouseMove(&scene.panel, QPoint(90, 70));
        QVERIFY(scene.BandShown());
        QTest::mouseRelease(&scene.panel, Qt::LeftButton, {}, QPoint(90, 70));

        // a moves by (10, 5), the step from the first move (80, 65) to (90, 70), so the drag
        // counts from the first move after the attach, not from the press at (60, 50).
        QCOMPARE(scene.a->geometry(), QRect(60, 45, 100, 60));
        // The release also ends the handle's grab.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    void destroyedControlsDropOut()
    {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        auto* b = new RecordingWidget(&scene.panel, QRect(200, 150, 50, 50));
        scene.handle->Attach(scene.a);
        scene.handle->Attach(b);

        // A deleted control leaves the list at once, the rest move up one place, and moving and
        // painting still work with b alone.
        delete scene.a;
        QCOMPARE(scene.handle->Children(0), b);
        QVERIFY_THROWS_EXCEPTION(Exception, scene.handle->Children(1));
        QTest::keyClick(scene.handle, Qt::Key_Right);
        QCOMPARE(b->geometry(), QRect(201, 150, 50, 50));
        QVERIFY(!scene.panel.grab().isNull());

        // Deleting the last control detaches the handle and hides it.
        delete b;
        QVERIFY(!scene.handle->Attached());
        QVERIFY(!scene.handle->isVisible());
    }

    void panelDestroyedWhileAttached()
    {
        QWidget owner;
        auto* handle = new TStretchHandle(&owner);
        auto panel = std::make_unique<QWidget>(&owner);
        auto* control = new QWidget(panel.get());
        control->setGeometry(10, 10, 40, 40);
        owner.show();
        handle->Attach(control);
        QCOMPARE(handle->parentWidget(), panel.get());

        // Deleting the panel while the handle sits in it detaches the handle and returns it to the
        // parent it had before attaching, so the handle outlives the panel.
        panel.reset();

        QVERIFY(!handle->Attached());
        QCOMPARE(handle->parentWidget(), &owner);
    }

    void paintsOnlyGrabSquares()
    {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.panel));
        auto* b = new RecordingWidget(&scene.panel, QRect(200, 150, 50, 50), Qt::green);
        // With one control the squares use the main color; with several they use the secondary
        // color.
        scene.handle->SetColor(Qt::red);
        scene.handle->SetSecondaryColor(Qt::blue);
        const QImage before = scene.panel.grab().toImage();
        // The corner square lies on a's top-left pixel and the top middle square on a's top edge;
        // a pixel deep inside a is never painted over.
        const QPoint cornerSquare(50, 40), topMiddleSquare(100, 40), inside(100, 70);
        QCOMPARE(before.pixelColor(topMiddleSquare), QColor(Qt::green));

        scene.handle->Attach(scene.a);
        QImage frame = scene.panel.grab().toImage();
        QCOMPARE(frame.pixelColor(cornerSquare), QColor(Qt::red));
        QCOMPARE(frame.pixelColor(topMiddleSquare), QColor(Qt::red));
        QCOMPARE(frame.pixelColor(inside), before.pixelColor(inside));

        // With two controls the squares sit on each control's corners, as at b's last pixel (249,
        // 199), and no middle square is drawn, so a's top middle and the gap between controls look
        // as before.
        scene.handle->Attach(b);
        frame = scene.panel.grab().toImage();
        QCOMPARE(frame.pixelColor(cornerSquare), QColor(Qt::blue));
        QCOMPARE(frame.pixelColor(QPoint(249, 199)), QColor(Qt::blue));
        QCOMPARE(frame.pixelColor(topMiddleSquare), before.pixelColor(topMiddleSquare));
        QCOMPARE(frame.pixelColor(QPoint(100, 120)), before.pixelColor(QPoint(100, 120)));
    }

    void gridsStayInRange()
    {
        TStretchHandle handle;
        // Snapping starts off; turning it on sets both grids to 8, and turning it off sets them
        // back to 1.
        QVERIFY(!handle.GetSnapToGrid());
        handle.SetSnapToGrid(true);
        QCOMPARE(handle.GetGridX(), 8);
        QCOMPARE(handle.GetGridY(), 8);
        handle.SetSnapToGrid(false);
        QCOMPARE(handle.GetGridX(), 1);
        // A grid above 1 on either axis makes snapping read as on.
        handle.SetGridY(2);
        QVERIFY(handle.GetSnapToGrid());
        // Grids are kept between 1 and 32: 0 reads back as 1 and 40 as 32.
        handle.SetGridX(0);
        handle.SetGridY(40);
        QCOMPARE(handle.GetGridX(), 1);
        QCOMPARE(handle.GetGridY(), 32);
    }
};

QTEST_MAIN(tst_TStretchHandle)
#include "tst_TStretchHandle.moc"
