/*
 * Drives the main monitor form through Qt Test on two fake offscreen screens. Each test gets a
 * throwaway settings folder and a capture of modal messages, both set up before the test and torn
 * down after it. Most tests build the form with feed port 1, where nothing connects, or with the
 * port of a local QTcpServer. They wait for the deferred start-up to create the model, then act
 * through feed lines, key clicks, layout files in a temporary root folder, or direct calls. They
 * read back geometry, labels, settings, views and the receiver counts of named channels.
 */
#include "shell/TVarlixMonitorMainForm.h"

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/TRPanel.h"
#include "platform/SettingsStore.h"
#include "racedata/CommandHandlers.h"
#include "racedata/TRVelmoraInfo.h"
#include "shell/TRLayoutSwitcher.h"
#include "shell/TRTopBar.h"
#include "shell/TStretchHandle.h"
#include "shell/WindowMessages.h"
#include "support/FakeScreens.h"
#include "support/MessageCapture.h"
#include "support/TemporarySettings.h"
#include "views/support/DialogAnswers.h"
#include "views/support/LabelTestView.h"
#include "views/support/TemporaryRootDir.h"
#include "views/tables/TRViewRaceInfo.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {
// Two side-by-side screens: index 0 at the origin, 1024x768, and index 1 from x=1024, 1280x800;
// the form is expected to fill exactly one of these rectangles.
const QList<QRect> Screens{{0, 0, 1024, 768}, {1024, 0, 1280, 800}};
// Every channel the final test expects to have no receivers once the form is destroyed.
const QStringList ChannelNames{QStringLiteral("MonitorInfo"), QStringLiteral("RaceInfo"),
                               QStringLiteral("PQInfo"),      QStringLiteral("AtTheLineInfo"),
                               QStringLiteral("ClearAll"),    QStringLiteral("ListInfo")};
// Upper limit for each wait on the deferred start-up, the feed socket or the event loop; also the
// delay of the exit fallback in closeProgramStopsTheFeedAndQuits.
constexpr int WaitMs = 10000;

// Nothing listens on port 1 of the loopback, so the reader's attempts fail quietly.
TRVelmoraInfoReaderOptions FeedOn(quint16 Port)
{
    // Retries every 100 ms with DiscoveryGrace at 0, so connection attempts and their failures
    // show up well within one wait.
    TRVelmoraInfoReaderOptions options;
    options.FeedPort = Port;
    options.CheckInterval = 100;
    options.DiscoveryGrace = 0;
    return options;
}

// Tests compare counts taken before and after an action; a missing or non-distributor channel
// gives -1, which fails the zero checks instead of passing as empty.
int ReceiverCount(const QString& Channel)
{
    const auto channel =
        std::dynamic_pointer_cast<TRtmcObjectEventDistributor>(GetDistributor(Channel));
    return channel ? channel->ReceiverCount() : -1;
}

// Gives nullptr when no descendant has that object name or the match is not a T.
template <class T = QWidget>
T* Find(const QWidget* Window, const char* Name)
{
    return Window->findChild<T*>(QString::fromLatin1(Name));
}

// Counts the window messages that reach the window.
class MessageCounter : public QObject
{
public:
    // As a filter on the window only, it sees events sent to the window itself, not those
    // delivered to its child widgets.
    explicit MessageCounter(QObject* Window) { Window->installEventFilter(this); }
    int Count(QEvent::Type Type) const { return counts.value(Type); }
    // Sums only the three layout message types, so paint, resize or focus events the window also
    // gets never change the total.
    int Total() const
    {
        int total = 0;
        for (const QEvent::Type type : {WindowMessage::NextLayout, WindowMessage::PreviousLayout,
                                        WindowMessage::LoadModeLayout})
            total += counts.value(type);
        return total;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counts every event type, then returns false so the window still handles the event.
        ++counts[event->type()];
        return false;
    }

private:
    QHash<QEvent::Type, int> counts;
};

// A control that takes every key it is given, or passes every key on, and
// counts the keys other than Ctrl.
class KeyTaker : public QWidget
{
public:
    KeyTaker(QWidget* Parent, bool Accepts)
        : QWidget(Parent)
        , accepts(Accepts)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    // Key presses seen, Ctrl excluded; keysInChildControls expects 2 for each control.
    int Keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Ctrl is skipped because a QTest click with ControlModifier also sends a Ctrl press and
        // release, e.g. Ctrl+Q would otherwise count as two keys.
        if (event->key() != Qt::Key_Control)
            ++Keys;
        // An accepted key stops at this control; an ignored one propagates to its parents in the
        // usual Qt way.
        event->setAccepted(accepts);
    }

private:
    bool accepts;
};
} // namespace

// Qt Test runs the slots in declaration order with init before and cleanup after each, which is
// why formDestroyLeavesEveryChannelEmpty is declared last.
class tst_TVarlixMonitorMainForm_netns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void panelsAndTopBar();
    void paintKeepsPanelBelowBar();
    void modePrefixFromSettings_data();
    void modePrefixFromSettings();
    void keysPostTheirMessages_data();
    void keysPostTheirMessages();
    void keysInChildControls();
    void unwritableSettingsKeepTheDisplayGoing();
    void failedConnectBoxLeavesTheFeedRunning();
    void deferredStartup();
    void runNameFromTheFeed();
    void runNameOutlivesLayoutLoads();
    void clearAllDropsViews();
    void clearAllWhileAViewDialogIsOpen();
    void handleCheckBounds_data();
    void handleCheckBounds();
    void framedControlsStayAtTheirLimits();
    void closeProgramStopsTheFeedAndQuits();
    void formDestroyLeavesEveryChannelEmpty();

private:
    // Builds a form on Port and waits up to WaitMs for its model; gives nullptr if the model never
    // appears, which callers turn into a failed QVERIFY.
    std::unique_ptr<TVarlixMonitorMainForm> StartedWindow(quint16 Port = 1);

    // Optional so init and cleanup can recreate it per test, and so a test can replace it, as
    // unwritableSettingsKeepTheDisplayGoing does with a read-only store.
    std::optional<TemporarySettings> settings;
    // Collects the texts of modal messages for the current test; tests check it for the exact
    // failures expected, or for none.
    std::optional<MessageCapture> messages;
};

void tst_TVarlixMonitorMainForm_netns::init()
{
    settings.emplace();
    // A test stops here if its settings folder could not be prepared.
    QVERIFY(settings->IsValid());
    messages.emplace();
}

void tst_TVarlixMonitorMainForm_netns::cleanup()
{
    // Torn down in the reverse of init order.
    messages.reset();
    settings.reset();
}

std::unique_ptr<TVarlixMonitorMainForm>
tst_TVarlixMonitorMainForm_netns::StartedWindow(quint16 Port)
{
    auto window = std::make_unique<TVarlixMonitorMainForm>(FeedOn(Port));
    // The model comes from the deferred start-up, not the constructor, so the event loop must run
    // before the form is usable.
    if (!QTest::qWaitFor([&window] { return window->GetModel() != nullptr; }, WaitMs))
        return nullptr;
    return window;
}

// Only 0 and 1 name a fake screen; absent, 999, 5 and -1 all end up on screen 1.
void tst_TVarlixMonitorMainForm_netns::placement_data()
{
    QTest::addColumn<std::optional<int>>("monitorNumber");
    QTest::addColumn<int>("screen");
    QTest::newRow("absent") << std::optional<int>() << 1;
    QTest::newRow("0") << std::optional<int>(0) << 0;
    QTest::newRow("1") << std::optional<int>(1) << 1;
    QTest::newRow("999") << std::optional<int>(999) << 1;
    QTest::newRow("outside the list") << std::optional<int>(5) << 1;
    QTest::newRow("negative") << std::optional<int>(-1) << 1;
}

void tst_TVarlixMonitorMainForm_netns::placement()
{
    QFETCH(std::optional<int>, monitorNumber);
    QFETCH(int, screen);
    // Written before construction because the form is placed while it is built.
    if (monitorNumber)
        SettingsStore(QString()).WriteInteger(QStringLiteral("MonitorNumber"), *monitorNumber);

    TVarlixMonitorMainForm window(FeedOn(1));
    // Placement happens in the constructor, before show: for screen 1 the geometry is 1024,0
    // 1280x800.
    QCOMPARE(window.geometry(), Screens.at(screen));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window.windowTitle(), QStringLiteral("Varlix Monitor"));
    // With nothing stored the form writes 999 back; stored values, out-of-range ones included,
    // stay as they are.
    QCOMPARE(SettingsStore(QString()).ReadInteger(QStringLiteral("MonitorNumber")),
             monitorNumber.value_or(999));
    // Creation completes whatever the number: the deferred start-up follows.
    QTRY_VERIFY_WITH_TIMEOUT(window.GetModel(), WaitMs);

    // After showing, the platform must agree: the window is on that QScreen and was not moved.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.screen(), QGuiApplication::screens().at(screen));
    QCOMPARE(window.geometry(), Screens.at(screen));
}

void tst_TVarlixMonitorMainForm_netns::panelsAndTopBar()
{
    TVarlixMonitorMainForm window(FeedOn(1));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* top = Find<TRPanel>(&window, "pTop");
    QCOMPARE(window.pCentral->GetColor(), Colors::clWhite);
    QCOMPARE(top->GetColor(), Colors::clWhite);
    // On screen 1 (1280x800) the bar takes the top 73 pixels and the panel the remaining
    // 800-73=727.
    QCOMPARE(window.pCentral->geometry(), QRect(0, 73, 1280, 727));
    // QTRY because the bar's geometry may settle only once events have been processed.
    QTRY_COMPARE(top->geometry(), QRect(0, 0, 1280, 73));
    // The right image sits 151 pixels in from the right edge, at x=1129.
    QTRY_COMPARE(Find(&window, "iRight")->x(), 1280 - 151);
    QVERIFY(!window.GetTopBar()->GetFillerImages().empty());
    QCOMPARE(Find<QLabel>(&window, "lMode")->text(), QStringLiteral("Qualify"));

    // Checks rendered pixels, not just properties: one in the panel at 640,400 and one in the bar
    // at 600,5.
    const QImage shown = window.grab().toImage();
    QCOMPARE(shown.pixelColor(640, 400), QColor(Qt::white));
    QCOMPARE(shown.pixelColor(600, 5), QColor(Qt::white));
}

// Every paint of the window brings the bar back above the panel.
void tst_TVarlixMonitorMainForm_netns::paintKeepsPanelBelowBar()
{
    TVarlixMonitorMainForm window(FeedOn(1));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* top = Find(&window, "pTop");

    // y=10 would put the panel under the bar; the next paint moves it back to y=73.
    window.pCentral->move(0, 10);
    QTRY_COMPARE(window.pCentral->pos(), QPoint(0, 73));
    QCOMPARE(top->pos(), QPoint(0, 0));

    // With the panel at 100,300 500x200, the bar takes the same left and width and ends at the
    // panel's top: y=300-73=227.
    window.pCentral->setGeometry(100, 300, 500, 200);
    QTRY_COMPARE(top->geometry(), QRect(100, 227, 500, 73));
    // The right image follows the bar's width: 500-151=349.
    QTRY_COMPARE(Find(&window, "iRight")->x(), 500 - 151);
}

// The stored prefix is kept as is, case included: a lower-case r still captions Race, and any
// other mode gets an empty caption.
void tst_TVarlixMonitorMainForm_netns::modePrefixFromSettings_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("caption");
    QTest::newRow("absent") << std::optional<QString>() << "Q"
                            << "Qualify";
    QTest::newRow("lower-case r") << std::optional<QString>(QStringLiteral("r")) << "r"
                                  << "Race";
    QTest::newRow("other mode") << std::optional<QString>(QStringLiteral("X")) << "X"
                                << "";
}

void tst_TVarlixMonitorMainForm_netns::modePrefixFromSettings()
{
    QFETCH(std::optional<QString>, stored);
    if (stored)
        SettingsStore(QString()).WriteString(QStringLiteral("lastXmlFilePrefix"), *stored);

    TVarlixMonitorMainForm window(FeedOn(1));
    QTEST(window.GetModePrefix(), "prefix");
    QTEST(Find<QLabel>(&window, "lMode")->text(), "caption");
    // The prefix is also written back, so an absent setting becomes Q.
    QTEST(SettingsStore(QString()).ReadString(QStringLiteral("lastXmlFilePrefix")), "prefix");
}

void tst_TVarlixMonitorMainForm_netns::keysPostTheirMessages_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("caption");
    // none marks keys that must post no layout message at all.
    const int none = 0;
    const Qt::KeyboardModifiers plain = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << plain << int(WindowMessage::NextLayout)
                              << "Q"
                              << "Qualify";
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << plain << int(WindowMessage::PreviousLayout)
                            << "Q"
                            << "Qualify";
    // Ctrl+P switches to mode P, which has no caption.
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << int(WindowMessage::LoadModeLayout) << "P"
                            << "";
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << ctrl << int(WindowMessage::LoadModeLayout) << "Q"
                            << "Qualify";
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << ctrl << int(WindowMessage::LoadModeLayout) << "R"
                            << "Race";
    // An extra Shift does not stop Ctrl+R from switching to mode R.
    QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << (ctrl | Qt::ShiftModifier)
                                  << int(WindowMessage::LoadModeLayout) << "R"
                                  << "Race";
    // R without Ctrl, and Ctrl with an unmapped letter, change nothing.
    QTest::newRow("R alone") << int(Qt::Key_R) << plain << none << "Q"
                             << "Qualify";
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << none << "Q"
                            << "Qualify";
}

void tst_TVarlixMonitorMainForm_netns::keysPostTheirMessages()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, message);
    auto window = StartedWindow();
    QVERIFY(window);
    // Installed after start-up so only messages caused by this key are counted.
    MessageCounter counter(window.get());

    QTest::keyClick(window.get(), Qt::Key(key), modifiers);
    // Delivers the posted messages so the counter sees them.
    QCoreApplication::processEvents();

    // Exactly one layout message for a mapped key and none otherwise, e.g. PageDown gives Total 1
    // with NextLayout 1.
    QCOMPARE(counter.Total(), message ? 1 : 0);
    if (message)
        QCOMPARE(counter.Count(QEvent::Type(message)), 1);
    // The mode change also shows in the caption and the stored setting.
    QTEST(window->GetModePrefix(), "prefix");
    QTEST(Find<QLabel>(window.get(), "lMode")->text(), "caption");
    QTEST(SettingsStore(QString()).ReadString(QStringLiteral("lastXmlFilePrefix")), "prefix");
}

// The window sees keys pressed in its controls, once each, and leaves them to
// the control.
void tst_TVarlixMonitorMainForm_netns::keysInChildControls()
{
    auto window = StartedWindow();
    QVERIFY(window);
    // Both controls are children of the central panel; taker accepts every key, passer ignores
    // every key so it propagates upward.
    auto* taker = new KeyTaker(window->pCentral, true);
    auto* passer = new KeyTaker(window->pCentral, false);
    MessageCounter counter(window.get());

    QTest::keyClick(taker, Qt::Key_PageDown);
    QTest::keyClick(passer, Qt::Key_PageDown);
    QTest::keyClick(passer, Qt::Key_PageUp);
    QTest::keyClick(taker, Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::processEvents();

    QCOMPARE(taker->Keys, 2);
    QCOMPARE(passer->Keys, 2);
    // NextLayout 2 comes from one PageDown in each control: accepting a key does not hide it from
    // the window, and a passed-on key is not counted a second time, which would give 3.
    QCOMPARE(counter.Count(WindowMessage::NextLayout), 2);
    QCOMPARE(counter.Count(WindowMessage::PreviousLayout), 1);
    QCOMPARE(counter.Count(WindowMessage::LoadModeLayout), 1);

    // Keys of other windows are not the window's.
    QWidget other;
    // A separate top-level widget; its PageDown must leave the count at 2.
    QTest::keyClick(&other, Qt::Key_PageDown);
    QCoreApplication::processEvents();
    QCOMPARE(counter.Count(WindowMessage::NextLayout), 2);
}

// Settings that cannot be stored neither stop the start nor keep the layout
// off the screen: the window starts, shows its layout, follows the keys with
// the mode in memory, and tells of the failure once.
void tst_TVarlixMonitorMainForm_netns::unwritableSettingsKeepTheDisplayGoing()
{
    // The ReadOnly store puts a file where the settings folder would go, so writes there fail.
    settings.emplace(TemporarySettings::TAccess::ReadOnly);
    QVERIFY(settings->IsValid());
    TemporaryRootDir root;
    // The start in mode Q picks Q-Practice.xml (yellow panel), and Ctrl+R later picks R-Race.xml
    // (aqua panel).
    QVERIFY(root.WriteFile(QStringLiteral("Q-Practice.xml"),
                           "<view><panelColor>clYellow</panelColor></view>"));
    QVERIFY(root.WriteFile(QStringLiteral("R-Race.xml"),
                           "<view><panelColor>clAqua</panelColor></view>"));

    auto window = StartedWindow();
    QVERIFY(window);
    QCOMPARE(window->GetLayoutSwitcher()->GetCurrentLayoutFile(),
             root.FilePath(QStringLiteral("Q-Practice.xml")));
    QVERIFY(!window->pCentral->isHidden());
    QCOMPARE(window->pCentral->GetColor(), Colors::clYellow);

    QTest::keyClick(window.get(), Qt::Key_R, Qt::ControlModifier);
    // The aqua panel shows the R layout was loaded although storing the prefix failed.
    QTRY_COMPARE_WITH_TIMEOUT(window->pCentral->GetColor(), Colors::clAqua, WaitMs);
    QCOMPARE(window->GetModePrefix(), QStringLiteral("R"));
    QVERIFY(!window->pCentral->isHidden());
    // Only one message, though both the start and Ctrl+R write the prefix.
    QCOMPARE(messages->Messages(),
             QStringList{QStringLiteral("Failed to set data for 'lastXmlFilePrefix'")});
}

// A feed address that cannot be resolved is shown in one message box, which
// opens once the reader has cleared the address; behind the open box the feed
// goes on with "127.0.0.1", and the run name follows it.
void tst_TVarlixMonitorMainForm_netns::failedConnectBoxLeavesTheFeedRunning()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    auto window = StartedWindow(server.serverPort());
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), WaitMs);
    // The first connection is accepted and left idle, only to bring the reader into the connected
    // state.
    server.nextPendingConnection();
    QTRY_VERIFY_WITH_TIMEOUT(window->GetReader()->IsConnected(), WaitMs);
    // Any later connection is answered at once with run Heat 1 [R], so the label changing proves
    // the reader reconnected while the box was open.
    connect(&server, &QTcpServer::newConnection, &server, [&server] {
        server.nextPendingConnection()->write(
            "$B,1,\"Heat 1 [R]\"\r\n$F,10,\"00:10:00\",\"12:00:00\",\"00:05:00\",\"Green\"\r\n");
    });
    const auto* run = Find<QLabel>(window.get(), "lRun");
    QStringList boxes;
    QString addressWhenShown = QStringLiteral("not shown");
    bool runWhileShown = false;
    QPointer<QMessageBox> seen;
    QTimer closer;
    // Polls every 20 ms: records each new box's text and the reader's address when first seen, and
    // accepts the box only once the run label reads Heat 1 [R].
    connect(&closer, &QTimer::timeout, &closer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Comparing against the QPointer keeps one box from being recorded again on later polls.
        if (box != seen) {
            seen = box;
            boxes << box->text();
            addressWhenShown = window->GetReader()->GetAddress();
        }
        if (run->text() == QStringLiteral("Heat 1 [R]")) {
            runWhileShown = true;
            box->accept();
        }
    });
    closer.start(20);
    InstallMessageBoxHandler();

    // An unresolvable host name starts the failure path.
    window->GetReader()->SetAddress(QStringLiteral("no.such.host.invalid"));

    QTRY_VERIFY_WITH_TIMEOUT(runWhileShown, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), WaitMs);
    QVERIFY(addressWhenShown.isEmpty());
    // The reader is connected again once the box has closed.
    QVERIFY(window->GetReader()->IsConnected());
    // Four check intervals: a second attempt at the cleared address would have
    // opened its box by then.
    QTest::qWait(int(FeedOn(1).CheckInterval) * 4);
    // Exactly one box, naming the unresolvable host.
    QCOMPARE(boxes,
             QStringList{QStringLiteral(
                 "Could not connect to the computer with address \"no.such.host.invalid\".")});
}

void tst_TVarlixMonitorMainForm_netns::deferredStartup()
{
    // Taken before construction so the checks measure only what this form adds.
    const int monitorReceivers = ReceiverCount(QStringLiteral("MonitorInfo"));
    const int clearAllReceivers = ReceiverCount(QStringLiteral("ClearAll"));
    TVarlixMonitorMainForm window(FeedOn(1));
    // ClearAll gains its receiver in the constructor, while model, reader and stretch handle exist
    // only after the deferred start-up.
    QCOMPARE(ReceiverCount(QStringLiteral("ClearAll")), clearAllReceivers + 1);
    QVERIFY(!window.GetModel());
    QVERIFY(!window.GetReader());
    QVERIFY(!window.GetStretchHandle());

    QTRY_VERIFY_WITH_TIMEOUT(window.GetModel(), WaitMs);
    QVERIFY(window.GetReader());
    TStretchHandle* handle = window.GetStretchHandle();
    QVERIFY(handle);
    // The stretch handle is a yellow child of the form, created detached, and no views are
    // registered yet.
    QCOMPARE(handle->parentWidget(), &window);
    QCOMPARE(handle->GetColor(), QColor(Qt::yellow));
    QVERIFY(!handle->Attached());
    QVERIFY(window.GetViews().empty());
    // MonitorInfo gains its receiver only at start-up.
    QCOMPARE(ReceiverCount(QStringLiteral("MonitorInfo")), monitorReceivers + 1);

    // The run-information records reach the window.
    LayoutPrefixHandler registered = SetLayoutPrefixHandler({});
    QVERIFY(registered);
    SetLayoutPrefixHandler(registered);
}

// A run-information line on the feed shows its run name in the top bar with
// the next publication on "MonitorInfo", and the icon follows the connection.
void tst_TVarlixMonitorMainForm_netns::runNameFromTheFeed()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TVarlixMonitorMainForm window(FeedOn(server.serverPort()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), WaitMs);
    // The accepted socket is the reader's connection; writing to it feeds the form.
    QTcpSocket* peer = server.nextPendingConnection();
    auto* run = Find<QLabel>(&window, "lRun");
    // Still hidden at this point; the next line waits for the form to show the connection.
    QVERIFY(Find(&window, "iConnected")->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(Find(&window, "iConnected")->isVisible(), WaitMs);
    QVERIFY(Find(&window, "iNotConnected")->isHidden());

    // The second field of a $B line is the run number, as the check for run 2 below shows, and the
    // third is the run name.
    peer->write(
        "$B,1,\"Heat 1 [R]\"\r\n$F,10,\"00:10:00\",\"12:00:00\",\"00:05:00\",\"Green\"\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(run->text(), QStringLiteral("Heat 1 [R]"), WaitMs);

    peer->write("$B,2,\"Final\"\r\n$F,9,\"00:09:00\",\"12:01:00\",\"00:06:00\",\"Green\"\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(run->text(), QStringLiteral("Final"), WaitMs);
    QCOMPARE(window.GetModel()->GetRun()->GetRunNumber(), 2);

    // Closing the server and the socket ends the connection, and the icons swap back.
    server.close();
    peer->disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(Find(&window, "iNotConnected")->isVisible(), WaitMs);
    QVERIFY(Find(&window, "iConnected")->isHidden());
}

// The run name does not depend on the layout: after a start layout that fails
// the feed's run still shows, and a later layout load with the feed quiet
// shows it again as soon as the bar is arranged.
void tst_TVarlixMonitorMainForm_netns::runNameOutlivesLayoutLoads()
{
    TemporaryRootDir root;
    // Starting in mode Q loads Q-Broken.xml, whose panel colour does not parse; LoadNextLayout
    // later moves to Q-Good.xml.
    QVERIFY(root.WriteFile(QStringLiteral("Q-Broken.xml"),
                           "<view><panelColor>noColour</panelColor></view>"));
    QVERIFY(root.WriteFile(QStringLiteral("Q-Good.xml"),
                           "<view><panelColor>clYellow</panelColor></view>"));
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TVarlixMonitorMainForm window(FeedOn(server.serverPort()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), WaitMs);
    QTcpSocket* peer = server.nextPendingConnection();
    // A captured message marks that the broken layout has been tried.
    QTRY_VERIFY_WITH_TIMEOUT(!messages->Messages().isEmpty(), WaitMs);
    QCOMPARE(window.GetLayoutSwitcher()->GetCurrentLayoutFile(),
             root.FilePath(QStringLiteral("Q-Broken.xml")));
    auto* run = Find<QLabel>(&window, "lRun");

    peer->write("$B,1,\"Heat 1\"\r\n$F,10,\"00:10:00\",\"12:00:00\",\"00:05:00\",\"Green\"\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(run->text(), QStringLiteral("Heat 1"), WaitMs);

    // Loaded while the feed sends nothing more, so the run name must come from what the form
    // already holds.
    window.GetLayoutSwitcher()->LoadNextLayout();
    QCOMPARE(window.GetLayoutSwitcher()->GetCurrentLayoutFile(),
             root.FilePath(QStringLiteral("Q-Good.xml")));
    // The bar counts as arranged once its width is non-zero.
    QTRY_VERIFY_WITH_TIMEOUT(window.GetTopBar()->GetTopBarWidth() != 0, WaitMs);
    QCOMPARE(run->text(), QStringLiteral("Heat 1"));
}

void tst_TVarlixMonitorMainForm_netns::clearAllDropsViews()
{
    auto window = StartedWindow();
    QVERIFY(window);
    const int raceReceivers = ReceiverCount(QStringLiteral("RaceInfo"));
    // Two test views on RaceInfo, registered in order, with the second selected.
    auto first = TRViewBase::Create<LabelTestView>(window->pCentral, QStringLiteral("one"),
                                                   QStringList{QStringLiteral("RaceInfo")});
    auto second = TRViewBase::Create<LabelTestView>(window->pCentral, QStringLiteral("two"),
                                                    QStringList{QStringLiteral("RaceInfo")});
    window->RegisterView(first);
    window->RegisterView(second);
    window->ViewSelected(second);
    QCOMPARE(window->GetViews().size(), std::size_t(2));
    QCOMPARE(window->GetViews().front(), std::shared_ptr<IRViewBase>(first));
    QCOMPARE(window->GetSelectedView(), std::shared_ptr<IRViewBase>(second));
    // Each registered view adds one RaceInfo receiver.
    QCOMPARE(ReceiverCount(QStringLiteral("RaceInfo")), raceReceivers + 2);
    // Arranged first so the check after ClearAll can see the width reset to 0.
    window->GetTopBar()->ArrangeTopBar();
    QVERIFY(window->GetTopBar()->GetTopBarWidth() != 0);

    window->GetModel()->ClearAll();

    QVERIFY(window->GetViews().empty());
    QVERIFY(!window->GetSelectedView());
    QCOMPARE(ReceiverCount(QStringLiteral("RaceInfo")), raceReceivers);
    QCOMPARE(window->GetTopBar()->GetTopBarWidth(), 0);
    // A RaceInfo change after ClearAll must not reach the dropped view: its event count stays the
    // same.
    const int events = first->Events;
    window->GetModel()->GetRaceLine(1)->SetLaps(3);
    QCOMPARE(first->Events, events);
}

// A "ClearAll" from the feed while a view's dialog is open drops the view; the
// view and its table stay until the dialog's handler has returned.
void tst_TVarlixMonitorMainForm_netns::clearAllWhileAViewDialogIsOpen()
{
    auto window = StartedWindow();
    QVERIFY(window);
    // The test keeps only a weak_ptr to the view and a QPointer to its table, so their destruction
    // can be observed.
    std::shared_ptr<TRViewBase> view = TRViewBase::Create<TRViewRaceInfo>(window->pCentral);
    window->RegisterView(view);
    const std::weak_ptr<TRViewBase> watch = view;
    const QPointer<QWidget> table = view->GetControl();
    QAction* properties = nullptr;
    // Found by its text; triggering it opens the dialog that DialogAnswers answers.
    for (QAction* item : view->GetPopupMenu()->actions())
        if (item->text() == QStringLiteral("table properties"))
            properties = item;
    QVERIFY(properties);
    // Drops the test's own reference so only the form keeps the view alive.
    view.reset();
    bool aliveInDialog = false;
    DialogAnswers answers([&](QDialog&) {
        window->GetModel()->ClearAll();
        // What the dialog's own event loop would run meanwhile.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // Checked inside the handler after the deferred deletes have run: view and table must
        // still exist here.
        aliveInDialog = !watch.expired() && table;
        return int(QDialog::Accepted);
    });

    properties->trigger();

    QVERIFY(aliveInDialog);
    QVERIFY(window->GetViews().empty());
    // QTRY because the release comes after the handler has returned, on later events.
    QTRY_VERIFY(watch.expired());
    QTRY_VERIFY(!table);
}

void tst_TVarlixMonitorMainForm_netns::handleCheckBounds_data()
{
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<QRect>("given");
    // The bounds are the frame's, 2 pixels left of and above what it frames.
    QTest::newRow("panel above the bar")
        << true << QRect(-5, 10, 300, 200) << QRect(-2, 71, 300, 200);
    QTest::newRow("panel right below the bar, at the left edge")
        << true << QRect(-2, 71, 300, 200) << QRect(-2, 71, 300, 200);
    QTest::newRow("panel below the bar")
        << true << QRect(4, 90, 300, 200) << QRect(4, 90, 300, 200);
    // Asked -5,-3: clamped to the panel's corner, -2,-2.
    QTest::newRow("view above the panel")
        << false << QRect(-5, -3, 100, 50) << QRect(-2, -2, 100, 50);
    QTest::newRow("view in the panel's corner")
        << false << QRect(-2, -2, 100, 50) << QRect(-2, -2, 100, 50);
    // Inside the limits nothing changes.
    QTest::newRow("view near the top") << false << QRect(5, 10, 100, 50) << QRect(5, 10, 100, 50);
}

void tst_TVarlixMonitorMainForm_netns::handleCheckBounds()
{
    QFETCH(bool, panel);
    QFETCH(QRect, asked);
    auto window = StartedWindow();
    QVERIFY(window);
    auto* control = new QLabel(window->pCentral);
    TStretchHandle* handle = window->GetStretchHandle();
    // The handle's target picks the limit: the bar for the panel itself, the panel's corner for a
    // label inside it.
    handle->Attach(panel ? static_cast<QWidget*>(window->pCentral) : control);

    int left = asked.left();
    int top = asked.top();
    int width = asked.width();
    int height = asked.height();
    // HandleCheckBounds adjusts the four values in place; the test passes copies and reads them
    // back.
    window->HandleCheckBounds(handle, left, top, width, height);

    QTEST(QRect(left, top, width, height), "given");
    handle->Detach();
}

// A panel right below the bar and a view in the panel's corner stay where they
// are when the keys push them against their limits, and move by one pixel
// away from them.
void tst_TVarlixMonitorMainForm_netns::framedControlsStayAtTheirLimits()
{
    auto window = StartedWindow();
    QVERIFY(window);
    auto* view = new QLabel(window->pCentral);
    view->setGeometry(0, 0, 100, 25);
    TStretchHandle* handle = window->GetStretchHandle();
    const QRect panel = window->pCentral->geometry();
    // The panel starts at its limit, right under the bar, and the view at the panel's corner 0,0.
    QCOMPARE(panel.topLeft(), QPoint(0, TRTopBar::Height));

    for (QWidget* framed : {static_cast<QWidget*>(window->pCentral), static_cast<QWidget*>(view)}) {
        const QRect start = framed->geometry();
        handle->Attach(framed);
        // Keys go to the handle, which moves whatever it is attached to; Up and Left push against
        // the limit and must not move it.
        QTest::keyClick(handle, Qt::Key_Up);
        QTest::keyClick(handle, Qt::Key_Left);
        QCOMPARE(framed->geometry(), start);
        QTest::keyClick(handle, Qt::Key_Down);
        QTest::keyClick(handle, Qt::Key_Right);
        // Down then Right: one pixel on each axis, a translation by (1, 1).
        QCOMPARE(framed->geometry(), start.translated(1, 1));
        handle->Detach();
    }
}

void tst_TVarlixMonitorMainForm_netns::closeProgramStopsTheFeedAndQuits()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    auto window = StartedWindow(server.serverPort());
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), WaitMs);
    QTcpSocket* peer = server.nextPendingConnection();

    // The exit command ends the application's event loop.
    QTimer::singleShot(0, window.get(), [&window] { window->CloseProgram(); });
    // Fallback: exits with 1 if CloseProgram never ends the loop, so the QCOMPARE with 0 fails
    // instead of hanging.
    QTimer::singleShot(WaitMs, window.get(), [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);

    // Closing removes the reader but keeps the model.
    QVERIFY(!window->GetReader());
    QVERIFY(window->GetModel());
    // The server's side sees the reader's socket close.
    QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QAbstractSocket::UnconnectedState, WaitMs);
}

// Runs last: it ends the channels of the process.
void tst_TVarlixMonitorMainForm_netns::formDestroyLeavesEveryChannelEmpty()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    auto window = StartedWindow(server.serverPort());
    QVERIFY(window);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), WaitMs);
    // A view on two channels with the stretch handle attached to its control, so destruction has
    // to unsubscribe both and remove the handle.
    auto view = TRViewBase::Create<LabelTestView>(
        window->pCentral, QStringLiteral("one"),
        QStringList{QStringLiteral("RaceInfo"), QStringLiteral("PQInfo")});
    window->RegisterView(view);
    window->GetStretchHandle()->Attach(view->GetControl());
    QPointer<TStretchHandle> handle = window->GetStretchHandle();

    // Destroying the form must release every channel receiver, the handle and the layout prefix
    // handler.
    window.reset();

    for (const QString& name : ChannelNames)
        QVERIFY2(ReceiverCount(name) == 0, qPrintable(name));
    QVERIFY(!handle);
    QVERIFY(!SetLayoutPrefixHandler({}));
    // Ends the process's channels, which is why this test must come last; no message may have been
    // shown along the way.
    FinalizeEventDistributors();
    QVERIFY(messages->Messages().isEmpty());
}

int main(int argc, char** argv)
{
    // Must come before QApplication is built, since the platform reads its configuration then.
    UseFakeScreens(Screens);
    QApplication app(argc, argv);
    tst_TVarlixMonitorMainForm_netns test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TVarlixMonitorMainForm_netns.moc"
