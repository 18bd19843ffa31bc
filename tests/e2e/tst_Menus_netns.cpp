// The display (varlix-monitor-e2e) driven as its user drives it: right clicks
// and keys through the X server, the end-user menu stepping through layouts,
// switching to race mode and moving the feed to another timing computer typed
// into the input box. Two local feed servers play the timing computers.

#include "support/LiveFeed.h"
#include "support/RunningProgram.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr quint16 FeedPort = 50000;
constexpr int StartMs = 60000;
constexpr int StepMs = 30000;
constexpr int ExitMs = 30000;

QString Shipped(const QString& Name)
{
    return QFileInfo(RunningProgram::Display()).absolutePath() + u'/' + Name;
}

QPoint MiddleOf(const QJsonObject& State, const QString& ClassName)
{
    return OnScreen(State, RectOf(ViewOf(State, ClassName).value(u"geometry")).center());
}

// The item of the open menu that reads Text; empty without one.
QJsonObject MenuItem(const QJsonObject& State, const QString& Text)
{
    for (const QJsonValue& item : State.value(u"popupMenu")[u"items"].toArray()) {
        if (item[u"text"].toString() == Text)
            return item.toObject();
    }
    return {};
}
} // namespace

class tst_Menus_netns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endUserMenuAndKeys();
};

void tst_Menus_netns::endUserMenuAndKeys()
{
    QTcpServer first;
    QTcpServer second;
    QVERIFY2(first.listen(QHostAddress::LocalHost, FeedPort), qPrintable(first.errorString()));
    QVERIFY2(second.listen(QHostAddress(u"127.0.0.2"_s), FeedPort),
             qPrintable(second.errorString()));
    const QString practice = Shipped(u"Q-Practice and qualifying.xml"_s);
    const QString smallPractice = Shipped(u"Q-Small screen practice and qualifying.xml"_s);
    const QString race = Shipped(u"R-Race.xml"_s);
    RunningProgram monitor(RunningProgram::Display(), QSize(1920, 1080),
                           {{u"lastXmlFilePrefix"_s, StringSetting(u"Q"_s)},
                            {u"lastLoadedXmlFile_Q"_s, StringSetting(practice)},
                            {u"lastLoadedXmlFile_R"_s, StringSetting(race)}});
    QVERIFY(monitor.Started());

    QTRY_VERIFY_WITH_TIMEOUT(first.hasPendingConnections(), StartMs);
    QTcpSocket* firstPeer = first.nextPendingConnection();
    firstPeer->write("$I,\"11:58:00\",\"1 May 2024\"\r\n"
                     "$E,\"TRACKNAME\",\"Lakeside Ring\"\r\n"
                     "$E,\"TRACKLENGTH\",\"3.1\"\r\n"
                     "$B,3,\"Practice 1 [Q]\"\r\n"
                     "$A,\"12\",\"12\",1,\"Anna\",\"Berg\",\"SWE\",1\r\n"
                     "$H,1,\"12\",3,\"00:01:23.456\"\r\n"
                     "$F,9999,\"00:12:00\",\"12:00:00\",\"00:03:00\",\"Yellow\"\r\n");
    // Each layout load empties the run name in the top bar until the next
    // line of the feed.
    auto firstFeed = std::make_unique<LiveFeed>(firstPeer, u"Yellow"_s);
    QJsonObject state;
    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"runName").toString(), u"Practice 1 [Q]"_s,
                              StartMs);
    // The practice layout shows the meeting's values.
    QTRY_COMPARE_WITH_TIMEOUT(ViewText(monitor.State(), u"ViewTrackName"_s),
                              std::optional(u"Lakeside Ring"_s), StepMs);
    QTRY_COMPARE_WITH_TIMEOUT(ViewText(monitor.State(), u"ViewFlagState"_s),
                              std::optional(u"Yellow"_s), StepMs);
    state = monitor.State();
    QCOMPARE(ViewText(state, u"ViewRunDescription"_s), std::optional(u"Practice 1 [Q]"_s));
    QCOMPARE(ViewText(state, u"ViewFlagPicture"_s), std::optional(u"yellow flag"_s));
    QCOMPARE(ViewText(state, u"ViewBestLapTime"_s), std::optional(u"1:23.456"_s));
    QCOMPARE(monitor.State().value(u"layoutFile").toString(), practice);

    // A right click on a view opens the end-user menu: views have none of
    // their own. Its items show the names of their keys.
    state = monitor.State();
    QVERIFY(monitor.Click(MiddleOf(state, u"ViewPQInfo"_s), 3));
    QTRY_VERIFY_WITH_TIMEOUT(!MenuItem(monitor.State(), u"Previous layout\tPage-Up"_s).isEmpty(),
                             StepMs);
    state = monitor.State();
    QVERIFY(MenuItem(state, u"Qualify mode \tCtrl+Q"_s).value(u"checked").toBool());
    QVERIFY(!MenuItem(state, u"Race mode\tCtrl+R"_s).value(u"checked").toBool());
    QVERIFY(!MenuItem(state, u"Help\tF1"_s).isEmpty());
    QVERIFY(monitor.ChooseMenuItem(u"Next layout\tPage-Down"_s));
    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"layoutFile").toString(), smallPractice,
                              StepMs);

    // The window takes Page-Down and Page-Up itself; with two layouts in the
    // mode both step to the other one.
    const QSize window = RectOf(state.value(u"windowGeometry")).size();
    const QPoint middle = OnScreen(state, QPoint(window.width() / 2, window.height() / 2));
    QVERIFY(monitor.XDoTool(
        {u"mousemove"_s, QString::number(middle.x()), QString::number(middle.y())}));
    QVERIFY(monitor.PressKeys({u"Page_Down"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"layoutFile").toString(), practice, StepMs);
    QVERIFY(monitor.PressKeys({u"Page_Up"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"layoutFile").toString(), smallPractice,
                              StepMs);
    QCOMPARE(monitor.State().value(u"modePrefix").toString(), u"Q"_s);

    // Race mode from a right click on the top bar: the race layout of the mode.
    QVERIFY(monitor.Click(OnScreen(state, QPoint(window.width() / 2, 10)), 3));
    QVERIFY(monitor.ChooseMenuItem(u"Race mode\tCtrl+R"_s));
    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"layoutFile").toString(), race, StepMs);
    state = monitor.State();
    QCOMPARE(state.value(u"modePrefix").toString(), u"R"_s);
    QCOMPARE(state.value(u"mode").toString(), u"Race"_s);

    // Another timing computer, typed into the input box: the reader drops the
    // first connection and connects to the address typed.
    QVERIFY(monitor.Click(MiddleOf(state, u"ViewRaceInfo"_s), 3));
    QTRY_VERIFY_WITH_TIMEOUT(
        MenuItem(monitor.State(), u"Race mode\tCtrl+R"_s).value(u"checked").toBool(), StepMs);
    QVERIFY(!MenuItem(monitor.State(), u"Qualify mode \tCtrl+Q"_s).value(u"checked").toBool());
    QVERIFY(monitor.ChooseMenuItem(u"Connect &to ..."_s));
    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"dialog")[u"focus"].toString(), u"QLineEdit"_s,
                              StepMs);
    state = monitor.State();
    QCOMPARE(state.value(u"dialog")[u"title"].toString(), u"Connect"_s);
    QVERIFY(monitor.PressKeys({u"ctrl+a"_s}));
    QVERIFY(monitor.TypeText(u"127.0.0.2"_s));
    QVERIFY(monitor.PressKeys({u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"readerAddress").toString(), u"127.0.0.2"_s,
                              StepMs);
    QVERIFY(monitor.State().value(u"dialog").isNull());
    QTRY_COMPARE_WITH_TIMEOUT(firstPeer->state(), QAbstractSocket::UnconnectedState, StepMs);
    firstFeed.reset();
    QTRY_VERIFY_WITH_TIMEOUT(second.hasPendingConnections(), StartMs);
    QTcpSocket* secondPeer = second.nextPendingConnection();
    secondPeer->write("$B,8,\"Heat 1 [R]\"\r\n");
    const LiveFeed secondFeed(secondPeer);
    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"runName").toString(), u"Heat 1 [R]"_s,
                              StepMs);
    QVERIFY(monitor.State().value(u"connected").toBool());
    QVERIFY(!first.hasPendingConnections());

    // Ctrl+Q: back to the practice layout that was shown last.
    QVERIFY(monitor.PressKeys({u"ctrl+q"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(monitor.State().value(u"layoutFile").toString(), smallPractice,
                              StepMs);
    QCOMPARE(monitor.State().value(u"modePrefix").toString(), u"Q"_s);

    QVERIFY(monitor.Quit(ExitMs));
    const QString errors = monitor.Errors();
    QCOMPARE(monitor.ExitStatus(), QProcess::NormalExit);
    QVERIFY2(monitor.ExitCode() == 0, qPrintable(errors));
}

QTEST_GUILESS_MAIN(tst_Menus_netns)
#include "tst_Menus_netns.moc"
