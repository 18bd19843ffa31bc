#pragma once

#include <QByteArray>

// A "Vm..." line of /proc/<Pid>/status (Name without its colon) in MiB; -1
// when there is none.
double StatusMiB(qint64 Pid, const QByteArray& Name);
