#pragma once

#include "views/values/TRViewTextBase.h"

class TREditPropertiesViewTimeBase;

// A value view that shows a time by a format string of the date-time engine,
// which layouts keep as "timeFormat".
class TRViewTimeBase : public TRViewTextBase
{
public:
    static constexpr QStringView DefaultTimeFormat = u"hh:mm:ss";

    const QString& GetTimeFormat() const { return timeFormat; }
    // Shows at the next Update.
    void SetTimeFormat(const QString& Value) { timeFormat = Value; }

protected:
    TRViewTimeBase(QWidget* Parent, const QString& ViewClassName, bool EndUserMode);

    // EditProperties with the time format.
    void EditTimeProperties(TREditPropertiesViewTimeBase& Dialog);

    // Bounds, "alignment", "viewColor", "timeFormat", "font".
    void SaveSettings(QDomElement& Viewer) override;
    void LoadSetting(const QDomElement& Setting) override;

private:
    QString timeFormat = DefaultTimeFormat.toString();
};
