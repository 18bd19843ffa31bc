/*
 * Reads one named memory line of a process's /proc status file and converts its value to MiB.
 */
#include "ProcessStatus.h"

#include <QFile>

double StatusMiB(qint64 Pid, const QByteArray& Name)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(Pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = Name + ':';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(Name.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
