#pragma once

#include "platform/gui/TAlignment.h"
#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"
#include "racedata/TRtmcObjectEventDistributor.h"
#include "views/TRViewBase.h"

#include <functional>

class TREditPropertiesViewTextBase;
class TRStaticText;

// What the single-value views share: one static text on the parent panel that
// shows one value of the race model (or a fixed text) in its background colour
// and alignment, and a popup menu that opens the view's property dialog.
// Bounds and font live in the control alone, so that what the stretch handle
// changes is what the next save writes.
class TRViewTextBase : public TRViewBase
{
public:
    void ObjectEvent(TRInfoObject* Obj) override;
    QString GetViewClassName() const override { return viewClassName; }

    // Shows the value while a model is set (without one the text stays as it
    // is) and the background colour always.
    void Update();

    TColor GetViewColor() const { return viewColor; }
    void SetViewColor(TColor Value);
    TAlignment GetAlignment() const { return alignment; }
    void SetAlignment(TAlignment Value);
    // The control's font; the default font once the control has gone.
    TRFont GetFont() const;

protected:
    // The receiver name is "TR" followed by the class name.
    TRViewTextBase(QWidget* Parent, const QString& ViewClassName, bool EndUserMode,
                   QStringList Channels = {ChannelName::MonitorInfo.toString()});

    // The text shown for the model.
    virtual QString ModelText(const TRVelmoraInfo& Info) const = 0;
    // The "properties" item: each view runs its own dialog through EditProperties.
    virtual void PropertiesClick() = 0;

    // Fills Dialog with the view's settings (FillOwn adds the view's own one),
    // runs it, and only on OK takes them back (TakeOwn takes the own one) and
    // updates.
    void EditProperties(TREditPropertiesViewTextBase& Dialog,
                        const std::function<void()>& FillOwn = {},
                        const std::function<void()>& TakeOwn = {});

    // Bounds, "alignment", "viewColor", "font".
    void SaveSettings(QDomElement& Viewer) override;
    void LoadSetting(const QDomElement& Setting) override;
    void Refresh() override { Update(); }

    // The pieces of the saved order, for views that put their own setting in it.
    void SaveBounds(QDomElement& Viewer) const;
    void SaveAlignment(QDomElement& Viewer) const;
    void SaveViewColor(QDomElement& Viewer) const;
    void SaveFont(QDomElement& Viewer) const;

private:
    TRStaticText* Text() const;
    void SetFont(const TRFont& Value);

    QString viewClassName;
    TColor viewColor = Colors::clSilver;
    TAlignment alignment = TAlignment::taCenter;
};
