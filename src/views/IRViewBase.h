#pragma once

#include <QList>

#include <functional>
#include <memory>

class QAction;
class QDomElement;
class QWidget;
class TRVelmoraInfo;
class IRViewBase;

// Called with the view whose popup menu is about to open.
using TRViewPopupEvent = std::function<void(const std::shared_ptr<IRViewBase>&)>;

// What the shell and the layout files need of every view. Views are shared:
// the shell's view list and every channel the view is subscribed to hold one.
class IRViewBase
{
public:
    virtual ~IRViewBase() = default;

    // Appends one menu item per action behind the view's own items.
    virtual void AddActions(const QList<QAction*>& ActionList) = 0;
    virtual void SetOnPopup(TRViewPopupEvent Handler) = 0;
    // The control the view shows itself in; the stretch handle attaches to it.
    virtual QWidget* GetControl() const = 0;
    // Appends "className" and the view's settings to the "Viewer" element.
    virtual void SaveToXml(QDomElement& Viewer) = 0;
    // Reads the settings that follow the "className" element.
    virtual void LoadFromXml(const QDomElement& ClassName) = 0;
    // Borrowed; shown at the next refresh or channel event.
    virtual void SetInfo(TRVelmoraInfo* Info) = 0;
    // Unsubscribes from every channel the view subscribed to.
    virtual void Detach() = 0;
};
