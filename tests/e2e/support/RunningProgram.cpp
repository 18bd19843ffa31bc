/*
 * Starts a program under xvfb-run in a temporary folder that serves as config home, hook directory
 * and working directory, then drives and reads it from outside. The wrapping shell writes DISPLAY
 * and XAUTHORITY to a display file there, and xdotool and xwininfo use them to reach the virtual
 * screen. Output comes from the state.json that the hook writes into the same folder. The menu
 * helpers poll that state between key presses, so each step waits until the program shows its
 * effect. Quit creates a quit file, and the destructor kills the whole process group if it still
 * runs.
 */
#include "support/RunningProgram.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {
// Limit for one command on the display. A Drag runs as a single xdotool call with eleven 0.1 s
// sleeps and must finish within it.
constexpr int CommandMs = 20000;
// How long the destructor waits for the killed group to end.
constexpr int KillMs = 10000;
// A menu or the mouse answers within this.
constexpr int StepMs = 20000;
// Drag passes through this many points after the button goes down; the last one is To.
constexpr int DragSteps = 10;
} // namespace

QString RunningProgram::Display()
{
    return QStringLiteral(VARLIX_E2E_DISPLAY);
}

QString RunningProgram::Editor()
{
    return QStringLiteral(VARLIX_E2E_EDITOR);
}

RunningProgram::RunningProgram(const QString& Program, QSize ScreenSize,
                               const QJsonObject& Settings, const QStringList& Arguments,
                               TSettingsFolder SettingsFolder)
{
    // With no temporary folder or no program file nothing starts, and Started stays false.
    if (!folder.isValid() || !QFile::exists(Program))
        return;
    const QString config = folder.filePath(QStringLiteral("config"));
    // Unwritable makes config a plain file. Settings cannot be combined with this, and either case
    // leaves the program unstarted.
    if (SettingsFolder == TSettingsFolder::Unwritable) {
        QFile blocker(config);
        if (!Settings.isEmpty() || !blocker.open(QIODevice::WriteOnly))
            return;
    }
    if (!Settings.isEmpty()) {
        // mkpath also creates config and every other missing parent.
        const QString settingsFolder = config + QStringLiteral("/Dorvane/Varlix Monitor");
        QFile file(settingsFolder + QStringLiteral("/settings.json"));
        if (!QDir().mkpath(settingsFolder) || !file.open(QIODevice::WriteOnly))
            return;
        // Each setting is written as its {type, value} object, as StringSetting builds them.
        file.write(QJsonDocument(Settings).toJson());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed so that a platform named by the test runner's environment cannot override the X
    // display that xvfb-run provides.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    // state.json, display and quit are all read or written in this one folder.
    environment.insert(QStringLiteral("VARLIX_TEST_HOOK_DIR"), folder.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    // xvfb-run, its X server and the program form a process group of their
    // own, which the destructor ends as a whole.
    process.setChildProcessModifier([] { ::setsid(); });
    // -a picks a free server number and -s passes a 24-bit screen of ScreenSize to the X server.
    // The sh -c script writes DISPLAY and XAUTHORITY to ./display, one per line, then execs
    // Program ($0) with Arguments ($@), so the program takes the shell's place.
    process.start(
        QStringLiteral("xvfb-run"),
        QStringList{
            QStringLiteral("-a"), QStringLiteral("-s"),
            QStringLiteral("-screen 0 %1x%2x24").arg(ScreenSize.width()).arg(ScreenSize.height()),
            QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > display; "
                           "exec \"$0\" \"$@\""),
            Program} +
            Arguments);
    // This only shows that xvfb-run started, so callers still wait on State or the display file.
    started = process.waitForStarted();
}

RunningProgram::~RunningProgram()
{
    // Killing xvfb-run alone would leave the program and the X server running.
    if (process.state() != QProcess::NotRunning) {
        ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished(KillMs);
    }
}

// A missing file, or one that does not parse as a JSON object (such as one caught half written),
// gives an empty object.
QJsonObject RunningProgram::State() const
{
    QFile file(folder.filePath(QStringLiteral("state.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

std::optional<std::pair<QString, QString>> RunningProgram::DisplayEnvironment() const
{
    QFile file(folder.filePath(QStringLiteral("display")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Two written lines split into three parts with an empty tail. Fewer than two parts, or an
    // empty DISPLAY, means the shell has not written the file yet.
    const QStringList display = QString::fromUtf8(file.readAll()).split(u'\n');
    if (display.size() < 2 || display.at(0).isEmpty())
        return std::nullopt;
    return std::pair(display.at(0), display.at(1));
}

bool RunningProgram::OnDisplay(const QString& Command, const QStringList& Arguments) const
{
    const auto display = DisplayEnvironment();
    if (!display)
        return false;
    QProcess command;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display->first);
    environment.insert(QStringLiteral("XAUTHORITY"), display->second);
    command.setProcessEnvironment(environment);
    command.start(Command, Arguments);
    // Success needs a finish within CommandMs, a normal exit and exit code 0.
    return command.waitForFinished(CommandMs) && command.exitStatus() == QProcess::NormalExit &&
           command.exitCode() == 0;
}

bool RunningProgram::XDoTool(const QStringList& Arguments) const
{
    return OnDisplay(QStringLiteral("xdotool"), Arguments);
}

bool RunningProgram::Click(QPoint At, int Button) const
{
    // One xdotool run moves the pointer and then clicks: 1 is the left button, 3 the right.
    return XDoTool({QStringLiteral("mousemove"), QString::number(At.x()), QString::number(At.y()),
                    QStringLiteral("click"), QString::number(Button)});
}

bool RunningProgram::PressKeys(const QStringList& Keys) const
{
    // 100 ms between keys, so Left Left Up reach the program as separate presses.
    return XDoTool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
        Keys);
}

bool RunningProgram::TypeText(const QString& Text) const
{
    return XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), Text});
}

bool RunningProgram::Drag(QPoint From, QPoint To) const
{
    // After each move a 0.1 s sleep gives the program time to see the pointer at that point.
    const auto moveTo = [](QPoint At) {
        return QStringList{QStringLiteral("mousemove"), QString::number(At.x()),
                           QString::number(At.y()), QStringLiteral("sleep"), QStringLiteral("0.1")};
    };
    QStringList steps =
        moveTo(From) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int step = 1; step <= DragSteps; ++step)
        steps += moveTo(From + (To - From) * step / DragSteps);
    return XDoTool(steps + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")});
}

QJsonObject RunningProgram::PopupMenu() const
{
    // A missing or null popupMenu gives an empty object, which the menu helpers read as no menu
    // open.
    return State().value(u"popupMenu").toObject();
}

bool RunningProgram::MoveToMenuItem(const QString& Item) const
{
    // A menu has to be on top before any Down is sent.
    if (!QTest::qWaitFor([this] { return !PopupMenu().isEmpty(); }, StepMs))
        return false;
    const qsizetype items = PopupMenu().value(u"items").toArray().size();
    // With 3 items the active entry is read 4 times, with a Down after each read, so the loop ends
    // with false instead of pressing forever.
    for (qsizetype step = 0; step <= items; ++step) {
        const QString active = PopupMenu().value(u"activeItem").toString();
        if (active == Item)
            return true;
        // Each Down must change the active item in the state before the next read, so keys never
        // run ahead of what the menu shows.
        if (!PressKeys({QStringLiteral("Down")}) ||
            !QTest::qWaitFor([&] { return PopupMenu().value(u"activeItem").toString() != active; },
                             StepMs))
            return false;
    }
    return false;
}

bool RunningProgram::ChooseMenuItem(const QString& Item) const
{
    // The menu counts as closed once the state has no popupMenu.
    return MoveToMenuItem(Item) && PressKeys({QStringLiteral("Return")}) &&
           QTest::qWaitFor([this] { return PopupMenu().isEmpty(); }, StepMs);
}

bool RunningProgram::OpenSubmenu(const QString& Item) const
{
    // The title check tells the opened submenu apart from the parent menu that is still showing.
    return MoveToMenuItem(Item) && PressKeys({QStringLiteral("Right")}) &&
           QTest::qWaitFor([&] { return PopupMenu().value(u"title").toString() == Item; }, StepMs);
}

QList<QRect> RunningProgram::WindowsAsTheServerSeesThem() const
{
    const auto display = DisplayEnvironment();
    if (!display)
        return {};
    QProcess xwininfo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Unlike OnDisplay, the display goes on the command line; only XAUTHORITY comes from the
    // environment.
    environment.insert(QStringLiteral("XAUTHORITY"), display->second);
    xwininfo.setProcessEnvironment(environment);
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display->first,
                                                QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!xwininfo.waitForFinished(CommandMs) || xwininfo.exitCode() != 0)
        return {};
    // The program's window carries its class; Qt's own helper windows share the
    // title but not the class. The second position is the absolute one.
    static const QRegularExpression window(
        QStringLiteral("\"Varlix Monitor\": "
                       "\\(\"varlix-monitor[-a-z0-9]*\".*\\s(\\d+)x(\\d+)[+-]\\d+[+-]\\d+\\s+([+-]"
                       "\\d+)([+-]\\d+)"));
    // Windows are kept in the order in which xwininfo lists them.
    QList<QRect> windows;
    for (const QRegularExpressionMatch& match :
         window.globalMatch(QString::fromUtf8(xwininfo.readAllStandardOutput())))
        windows.append(QRect(match.captured(3).toInt(), match.captured(4).toInt(),
                             match.captured(1).toInt(), match.captured(2).toInt()));
    return windows;
}

QRect RunningProgram::WindowAsTheServerSeesIt() const
{
    const QList<QRect> windows = WindowsAsTheServerSeesThem();
    // The last match is the lowest window. An empty list gives a null QRect.
    return windows.isEmpty() ? QRect() : windows.last();
}

bool RunningProgram::Quit(int TimeoutMs)
{
    // Creating the empty file is the whole request; nothing is written into it.
    QFile quit(folder.filePath(QStringLiteral("quit")));
    if (!quit.open(QIODevice::WriteOnly))
        return false;
    quit.close();
    // False if the program has not ended within TimeoutMs; the destructor then kills the group.
    return process.waitForFinished(TimeoutMs);
}

QJsonObject StringSetting(const QString& Value)
{
    // Builds {"type": "string", "value": Value}.
    return {{QStringLiteral("type"), QStringLiteral("string")}, {QStringLiteral("value"), Value}};
}

QJsonObject ViewOf(const QJsonObject& State, const QString& ClassName)
{
    for (const QJsonValue& view : State.value(u"views").toArray()) {
        // The class name must match exactly, and the first match is returned.
        if (view[u"className"].toString() == ClassName)
            return view.toObject();
    }
    return {};
}

std::optional<QString> ViewText(const QJsonObject& State, const QString& ClassName)
{
    const QJsonObject view = ViewOf(State, ClassName);
    if (view.isEmpty())
        return std::nullopt;
    // A view that has no text gives an empty string, not nothing.
    return view.value(u"text").toString();
}

QRect RectOf(const QJsonValue& Value)
{
    const QJsonArray r = Value.toArray();
    // Reads [x, y, width, height]. A missing entry reads as 0, so an absent value gives an empty
    // rectangle at the origin.
    return QRect(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt());
}

QPoint OnScreen(const QJsonObject& State, QPoint WindowPoint)
{
    // With the window at (100,50), the window point (30,40) lands at (130,90) on the screen.
    return RectOf(State.value(u"windowGeometry")).topLeft() + WindowPoint;
}

QRect DialogWidget(const QJsonObject& State, const QString& Name)
{
    // Looking up a key on a missing value gives another undefined value, so a missing dialog or
    // widget ends as an empty rectangle.
    return RectOf(State.value(u"dialog")[u"widgets"][Name]);
}
