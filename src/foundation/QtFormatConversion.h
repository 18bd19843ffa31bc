#pragma once

#include <QString>
#include <QStringView>

// A QLocale date or time format rewritten in the tokens of our date-time engine,
// giving the same text apart from the time zone, which the engine lacks and
// which is dropped.
struct ConvertedFormat
{
    enum class AmPmCase { AsIs, Upper, Lower };

    QString Format;
    AmPmCase AmPm = AmPmCase::AsIs; // how the Qt format shows the AM and PM texts
};

// A "/" or ":" in the Qt format stays an engine separator token only when it is
// the locale's own separator; other literal text that the engine would read as
// tokens is quoted.
ConvertedFormat ConvertQtFormat(QStringView qtFormat, QStringView dateSeparator,
                                QStringView timeSeparator);

// The first punctuation mark or symbol outside quotes of a Qt format, else fallback.
QString SeparatorOfQtFormat(QStringView qtFormat, QStringView fallback);
