#pragma once

#include <QApplication>

// The program's application object. Every handler of our own catches its
// errors itself; an error that still reaches the event loop is shown by the
// default handler here instead of ending the program.
class TRApplication : public QApplication
{
    Q_OBJECT

public:
    TRApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
