/*
 * Reads whole files for tests, returning a marker text when unreadable.
 */
#include "support/FileContents.h"

#include <QFile>

QByteArray ReadFile(const QString& Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : "(unreadable: " + Path.toUtf8() + ')';
}
