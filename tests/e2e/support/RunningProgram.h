#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// One of the real programs, built with its test hook, running under xvfb-run
// with a settings folder of its own. The hook writes what the window shows to
// a state file a few times a second; the program ends on Quit or, at the
// latest, with the object.
class RunningProgram
{
public:
    // The display (varlix-monitor-e2e) and the layout editor
    // (varlix-monitor-editor-e2e), as the build made them.
    static QString Display();
    static QString Editor();

    // Unwritable puts the settings folder beneath a plain file, where it
    // cannot be made, so that the program can neither read nor write settings.
    enum class TSettingsFolder { Writable, Unwritable };

    // Starts Program with Arguments on a virtual screen of ScreenSize.
    // Settings are written to the program's settings file first, as
    // {"name": {"type", "value"}}.
    RunningProgram(const QString& Program, QSize ScreenSize,
                   const QJsonObject& Settings = QJsonObject(),
                   const QStringList& Arguments = QStringList(),
                   TSettingsFolder SettingsFolder = TSettingsFolder::Writable);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return started; }
    // The last state the hook wrote; empty before the first.
    QJsonObject State() const;
    // The program's windows as the X server stacks them, topmost first.
    QList<QRect> WindowsAsTheServerSeesThem() const;
    // The main window's geometry as the X server reports it: the lowest of
    // the program's windows, under the boxes it opens.
    QRect WindowAsTheServerSeesIt() const;

    // Runs a command (xdotool, xwininfo, import ...) on the program's X
    // display and waits for it; false when it fails.
    bool OnDisplay(const QString& Command, const QStringList& Arguments) const;
    // Shorthand for xdotool with these arguments.
    bool XDoTool(const QStringList& Arguments) const;

    // A person's mouse and keys, through the X server. Points are on the
    // screen (OnScreen turns a point of the window into one); keys go by
    // xdotool's names: "Down", "Return", "Page_Down", "alt+h".
    bool Click(QPoint At, int Button = 1) const;
    bool PressKeys(const QStringList& Keys) const;
    bool TypeText(const QString& Text) const;
    // Presses the left button at From, moves the mouse to To in steps and
    // lets go there.
    bool Drag(QPoint From, QPoint To) const;
    // In the menu open on top, moves with the Down key until the item that
    // reads Item (key name after a tab, "&" before a mnemonic) is active,
    // then presses Return and waits for the menu to close. OpenSubmenu
    // presses Right instead and waits for the submenu to come up on top.
    // Both wait for the menu to show every step; false when it does not.
    bool ChooseMenuItem(const QString& Item) const;
    bool OpenSubmenu(const QString& Item) const;

    // Asks the program to run its exit command and waits for it to end.
    bool Quit(int TimeoutMs);
    int ExitCode() const { return process.exitCode(); }
    QProcess::ExitStatus ExitStatus() const { return process.exitStatus(); }
    QString Errors() { return QString::fromUtf8(process.readAllStandardError()); }

    const QTemporaryDir& Folder() const { return folder; }

private:
    bool MoveToMenuItem(const QString& Item) const;
    QJsonObject PopupMenu() const;

    // DISPLAY and XAUTHORITY of the virtual screen; nothing until it runs.
    std::optional<std::pair<QString, QString>> DisplayEnvironment() const;

    QTemporaryDir folder;
    QProcess process;
    bool started = false;
};

// A string value for the settings that the constructor takes.
QJsonObject StringSetting(const QString& Value);
// The text that the first view of that class shows; nothing without one.
std::optional<QString> ViewText(const QJsonObject& State, const QString& ClassName);
// The first view of that class; empty without one.
QJsonObject ViewOf(const QJsonObject& State, const QString& ClassName);
QRect RectOf(const QJsonValue& Value);
// A point of the window where the screen has it.
QPoint OnScreen(const QJsonObject& State, QPoint WindowPoint);
// Where the named widget of the dialog open on top stands on the screen;
// empty without one.
QRect DialogWidget(const QJsonObject& State, const QString& Name);
