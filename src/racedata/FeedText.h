#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes one feed line: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString DecodeFeedLine(QByteArrayView bytes);
