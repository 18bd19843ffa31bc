#pragma once

#include "racedata/TRReceiverBase.h"
#include "racedata/TRtmcObjectEventDistributor.h"
#include "views/BuildSwitches.h"
#include "views/IRViewBase.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QMenu;

// What every view shares: it owns one control on the parent panel, builds a
// popup menu that the shell's actions join, keeps the borrowed race model and
// is subscribed to its channels until Detach. Views are made by Create, which
// subscribes them once they are shared.
class TRViewBase : public IRViewBase,
                   public TRReceiverBase,
                   public std::enable_shared_from_this<TRViewBase>
{
public:
    template <class View, class... Args>
    static std::shared_ptr<View> Create(Args&&... args)
    {
        auto view = std::make_shared<View>(std::forward<Args>(args)...);
        static_cast<TRViewBase&>(*view).Subscribe();
        return view;
    }

    ~TRViewBase() override;
    TRViewBase(const TRViewBase&) = delete;
    TRViewBase& operator=(const TRViewBase&) = delete;

    void AddActions(const QList<QAction*>& ActionList) override;
    void SetOnPopup(TRViewPopupEvent Handler) override;
    QWidget* GetControl() const override;
    void SaveToXml(QDomElement& Viewer) override;
    void LoadFromXml(const QDomElement& ClassName) override;
    void SetInfo(TRVelmoraInfo* Info) override;
    void Detach() override;

    // Views without channels receive nothing.
    void ObjectEvent(TRInfoObject* Obj) override;

    // The registered class name, written as "className".
    virtual QString GetViewClassName() const = 0;

    // The popup menu exists whatever EndUserMode says; only its attachment
    // to the control depends on it.
    QMenu* GetPopupMenu() const;

protected:
    // Control becomes the view's own; it is placed on the parent panel by the
    // caller. The view subscribes to Channels when Create has made it.
    TRViewBase(QString ReceiverName, QWidget* Control, QStringList Channels,
               bool EndUserMode = BuildSwitches::EndUserMode);

    TRVelmoraInfo* GetInfo() const { return Info; }

    // Appends the view's settings behind "className", in their fixed order.
    virtual void SaveSettings(QDomElement& Viewer) = 0;
    // Takes one element that follows "className"; unknown names are ignored.
    virtual void LoadSetting(const QDomElement& Setting) = 0;
    // Shows the settings and the model.
    virtual void Refresh() = 0;

    // Adds an item to Menu (the popup menu or one below it) that runs Handler
    // at the edge of an event handler. The view, and with it its control,
    // stays until Handler returns, also when the layout drops it meanwhile (a
    // "ClearAll" from the feed while a dialog of the view is open); it then
    // goes in an event of its own.
    QAction* AddMenuItem(QMenu* Menu, const QString& Caption, std::function<void()> Handler);

    // Hides the control and deletes it once the event loop is back, so that
    // a handler of the control still running finishes first. GetControl is
    // null from now on.
    void ReleaseControl();

private:
    void Subscribe();
    void ShowPopup(const QPoint& Pos);

    TRVelmoraInfo* Info = nullptr;
    // The parent panel may delete the control before the view goes.
    QPointer<QWidget> Control;
    QPointer<QMenu> PopupMenu;
    // The receiver of every connection that calls this view: it goes with the
    // view, and the connections with it.
    QObject connections;
    TRViewPopupEvent OnPopup;
    QStringList Channels;
};
