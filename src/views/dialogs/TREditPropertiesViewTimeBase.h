#pragma once

#include "views/dialogs/TREditPropertiesViewSampleBase.h"

class QComboBox;
class QTimer;

// A property dialog that also chooses a time format from a list. Every 300 ms
// the sample shows the present time in the chosen format, by the general
// date-time formatter.
class TREditPropertiesViewTimeBase : public TREditPropertiesViewSampleBase
{
    Q_OBJECT

public:
    const QString& GetTimeFormat() const { return timeFormat; }
    // Keeps Value as it is, selects the entry equal to it with case ignored
    // (none when no entry is) and refreshes the sample.
    void SetTimeFormat(const QString& Value);

protected:
    TREditPropertiesViewTimeBase(const QString& Caption, const QStringList& Formats);

private:
    void cbFormatChange(int Item);
    void RefreshSample();

    QComboBox* cbFormat;
    QTimer* Timer1;
    QString timeFormat;
};
