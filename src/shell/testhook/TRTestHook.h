#pragma once

#include <QObject>
#include <QString>

class TVarlixMonitorMainForm;

// Only test builds of the program create this. While the window lives it
// writes what the window shows, and the menu or dialog open over it, to
// "state.json" in Folder a few times a second, and when a file "quit"
// appears there it removes it and runs the exit command.
class TRTestHook : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 100;

    TRTestHook(TVarlixMonitorMainForm* Window, QString Folder);

private:
    void Tick();
    void WriteState() const;

    TVarlixMonitorMainForm* window;
    QString folder;
};
