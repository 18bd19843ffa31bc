/*
 * Implements what every view shares: the control and its popup menu, the XML save and load round
 * trip, and channel subscription. The constructor wires the context menu only outside end-user
 * mode; Create subscribes to Channels once the view is shared, and Detach undoes that. Every
 * connection is received by the member object connections, so it is cut when the view is
 * destroyed.
 */
#include "views/TRViewBase.h"

#include "platform/ErrorDisplay.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QMenu>
#include <QWidget>

TRViewBase::TRViewBase(QString ReceiverName, QWidget* Control, QStringList Channels,
                       bool EndUserMode)
    : TRReceiverBase(std::move(ReceiverName))
    , Control(Control)
    , PopupMenu(new QMenu(Control))
    , Channels(std::move(Channels))
{
    // In end-user mode the control keeps its default context-menu policy, and the popup menu is
    // never opened from it.
    if (EndUserMode)
        return;
    Control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Control, &QWidget::customContextMenuRequested, &connections,
                     [this](const QPoint& pos) { ShowPopup(pos); });
    QObject::connect(PopupMenu, &QMenu::aboutToShow, &connections, [this] {
        // weak_from_this is empty while no shared_ptr owns the view, so the handler is skipped
        // then instead of getting a null view.
        const auto self = weak_from_this().lock();
        if (OnPopup && self)
            OnPopup(self);
    });
}

TRViewBase::~TRViewBase()
{
    ReleaseControl();
}

void TRViewBase::ReleaseControl()
{
    if (PopupMenu)
        PopupMenu->hide();
    QWidget* control = Control.data();
    // Cleared before deletion is scheduled, so GetControl returns null at once and a second call
    // finds nothing to do.
    Control = nullptr;
    if (!control)
        return;
    // The menu goes with the control.
    control->hide();
    control->deleteLater();
}

QAction* TRViewBase::AddMenuItem(QMenu* Menu, const QString& Caption, std::function<void()> Handler)
{
    QAction* item = Menu->addAction(Caption);
    QObject::connect(item, &QAction::triggered, &connections, [this, Handler = std::move(Handler)] {
        std::shared_ptr<TRViewBase> self = weak_from_this().lock();
        RunHandler(Handler);
        // The strong reference is moved into an empty queued lambda, so if it is the last one, the
        // view goes in a later event, after the triggered signal has returned.
        if (self)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [self = std::move(self)] {}, Qt::QueuedConnection);
    });
    return item;
}

void TRViewBase::AddActions(const QList<QAction*>& ActionList)
{
    if (PopupMenu)
        PopupMenu->addActions(ActionList);
}

void TRViewBase::SetOnPopup(TRViewPopupEvent Handler)
{
    OnPopup = std::move(Handler);
}

QWidget* TRViewBase::GetControl() const
{
    return Control;
}

void TRViewBase::SaveToXml(QDomElement& Viewer)
{
    // New nodes must be created by the document that owns Viewer before they can be appended to
    // it.
    QDomDocument document = Viewer.ownerDocument();
    QDomElement className = document.createElement(QStringLiteral("className"));
    className.appendChild(document.createTextNode(GetViewClassName()));
    Viewer.appendChild(className);
    // Settings are appended after className, which LoadFromXml relies on when it reads className's
    // following siblings.
    SaveSettings(Viewer);
}

void TRViewBase::LoadFromXml(const QDomElement& ClassName)
{
    // Each element after className goes to LoadSetting in document order; nextSiblingElement skips
    // text and comment nodes.
    for (QDomElement setting = ClassName.nextSiblingElement(); !setting.isNull();
         setting = setting.nextSiblingElement())
        LoadSetting(setting);
    // Refresh runs once, after all settings have been read, so the control shows their final
    // combination.
    Refresh();
}

void TRViewBase::SetInfo(TRVelmoraInfo* Info)
{
    this->Info = Info;
}

void TRViewBase::Detach()
{
    // shared_from_this throws when no shared_ptr owns the view, so Detach needs a view made by
    // Create.
    const auto self = shared_from_this();
    for (const QString& name : std::as_const(Channels))
        UnregisterReceiver(name, self);
}

void TRViewBase::ObjectEvent(TRInfoObject*) {}

QMenu* TRViewBase::GetPopupMenu() const
{
    return PopupMenu;
}

void TRViewBase::Subscribe()
{
    // Called by Create right after make_shared, the earliest point at which shared_from_this
    // works; the constructor could not register the view itself.
    const auto self = shared_from_this();
    for (const QString& name : std::as_const(Channels))
        RegisterReceiver(name, self);
}

void TRViewBase::ShowPopup(const QPoint& Pos)
{
    if (!Control || !PopupMenu)
        return;
    // A scroll area, such as a table, asks for its menu in viewport coordinates.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(Control.data());
    const QWidget* origin = area ? area->viewport() : Control.data();
    PopupMenu->popup(origin->mapToGlobal(Pos));
}
