#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the file at Path. A file that cannot be read gives a text that
// names it, so that it equals no expected content and no other such file.
QByteArray ReadFile(const QString& Path);
