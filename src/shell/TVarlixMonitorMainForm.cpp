/*
 * Builds the main window from its parts (layout panel, top bar, layout switcher, menus, edit mode,
 * key preview) and wires their signals. Start-up comes in two steps: the constructor's FormCreate
 * starts the tick timer, restores the mode prefix, places the window and posts DeferredStartup,
 * whose handler later makes the stretch handle, the feed session and the MonitorInfo subscription
 * and loads the mode layout. Menu items, keys and posted messages all run inside RunHandler, and
 * layout switches are posted so they run at the next event processing. FormDestroy tears down in
 * order: timer, receivers, views, session, then the handle.
 */
#include "shell/TVarlixMonitorMainForm.h"

#include "foundation/RegistrySettings.h"
#include "foundation/TTT_ThreadedTimer.h"
#include "platform/ErrorDisplay.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/TRPanel.h"
#include "racedata/CommandHandlers.h"
#include "racedata/TRVelmoraInfo.h"
#include "shell/ScreenChoice.h"
#include "shell/TREditMode.h"
#include "shell/TREditPropertiesMainScreenForm.h"
#include "shell/TRKeyPreview.h"
#include "shell/TRLayoutSwitcher.h"
#include "shell/TRMainMenus.h"
#include "shell/TRTopBar.h"
#include "shell/TStretchHandle.h"
#include "shell/WindowMessages.h"
#include "views/BuildSwitches.h"
#include "views/IRViewBase.h"
#include "views/TRObjectEventReceiver.h"
#include "views/ViewRegistry.h"
#include "views/layoutfile/TRXmlSaveView.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace {
constexpr TColor PanelDesignColor = Colors::clSilver;
constexpr TColor PanelColor = Colors::clWhite;
const QColor HandleColor(0xFF, 0xFF, 0x00);

// The match ignores case: "q" gives "Qualify" and "r" gives "Race". Any other prefix, including
// the "P" that Ctrl+P sets, gives an empty caption.
QString ModeCaption(const QString& Prefix)
{
    const QString mode = Prefix.toUpper();
    if (mode == u"Q")
        return QStringLiteral("Qualify");
    if (mode == u"R")
        return QStringLiteral("Race");
    return QString();
}
} // namespace

TVarlixMonitorMainForm::TVarlixMonitorMainForm(TRVelmoraInfoReaderOptions ReaderOptions)
    : TRForm(QStringLiteral("MainForm"), Colors::clBlack)
    , readerOptions(std::move(ReaderOptions))
{
    setWindowTitle(QStringLiteral("Varlix Monitor"));
    setFont(QFont(QStringLiteral("Tahoma")));

    // The panel is made first because the top bar, the layout switcher and the edit-mode callback
    // all take it.
    pCentral = new TRPanel(QStringLiteral("pCentral"), PanelDesignColor, this);
    // The callback reads the model when it is called. Before the deferred start-up there is no
    // session, so it gives an empty name.
    topBar = new TRTopBar(this, pCentral, [this] { return RunName(); });
    layoutSwitcher = new TRLayoutSwitcher(
        {pCentral, topBar->GetPanel(), [this] { ClearView(); },
         [this](const std::shared_ptr<IRViewBase>& View) { RegisterView(View); },
         [this] { return GetModel(); }},
        this);
    menus = new TRMainMenus(this);
    // Edit mode frames the selected view's control, or the whole panel when no view is selected.
    editMode = new TREditMode(
        *menus,
        [this]() -> QWidget* { return selectedView ? selectedView->GetControl() : pCentral; },
        this);
    // One mode change updates both the top-bar caption and the checked mode item in the menus.
    connect(layoutSwitcher, &TRLayoutSwitcher::ModePrefixChanged, this,
            [this](const QString& Prefix) {
                topBar->SetModeCaption(ModeCaption(Prefix));
                menus->CheckMode(Prefix);
            });
    connect(layoutSwitcher, &TRLayoutSwitcher::CurrentLayoutItemChanged, menus,
            &TRMainMenus::ShowCurrentLayout);
    ConnectMenus();
    // Keys reach FormKeyDown inside RunHandler, so an error raised by a key is handled the same
    // way as a menu error.
    new TRKeyPreview(this,
                     [this](QKeyEvent* Key) { RunHandler([this, Key] { FormKeyDown(Key); }); });

    // Runs last because it uses the switcher, the menus and the top bar made above.
    FormCreate();
}

TVarlixMonitorMainForm::~TVarlixMonitorMainForm()
{
    FormDestroy();
}

void TVarlixMonitorMainForm::FormCreate()
{
    // Each tick, every TickInterval (500 ms), checks the idle pointer and refreshes the connection
    // icon.
    timer = std::make_unique<TTT_ThreadedTimer>();
    timer->OnTimer = [this](TTT_ThreadedTimer*) { TimerTick(); };
    timer->SetInterval(MainFormTimes::TickInterval);
    timer->SetEnabled(true);
    // Restores the stored mode prefix, or "Q" when none is stored.
    layoutSwitcher->SetModePrefix(
        ReadRegString(QStringLiteral("lastXmlFilePrefix"), QStringLiteral("Q")));
    menus->AttachMenu(BuildSwitches::EndUserMode, {pCentral, topBar->GetPanel(), this});
    // The window is placed before the panel is fitted, so the panel takes the window's final size.
    PlaceOnMonitor();
    FitPanelBelowBar();
    pCentral->SetColor(PanelColor);
    topBar->GetPanel()->SetColor(PanelColor);
    // The rest of start-up runs only after the constructor has returned and events are processed
    // again.
    PostMessage(this, WindowMessage::DeferredStartup);
    // This subscription is made here rather than in the deferred start-up, so ClearAll drops views
    // from creation on.
    clearAllReceiver = TRObjectEventReceiver::Create();
    clearAllReceiver->SetOnEvent([this](TRInfoObject*) { ClearView(); });
    clearAllReceiver->Subscribe(ChannelName::ClearAll);
}

void TVarlixMonitorMainForm::FormDestroy()
{
    if (timer) {
        // The timer is disabled before it is destroyed, so TimerTick, which uses the top bar and
        // the session, is not entered during teardown.
        timer->SetEnabled(false);
        timer.reset();
    }
    // A receiver that was never made, such as MonitorInfo before the deferred start-up, is
    // skipped; each one is set to null after release.
    for (TRObjectEventReceiver** receiver : {&monitorInfoReceiver, &clearAllReceiver}) {
        if (*receiver)
            (*receiver)->Release();
        *receiver = nullptr;
    }
    ClearView();
    views.clear();
    topBar->FreeFillerImages();
    // An empty handler means no run prefix reaches LayoutForRun once the session is gone.
    SetLayoutPrefixHandler({});
    session.reset();
    // This is a QPointer, so it is null if its parent already deleted the handle. It is detached
    // before deletion so it lets go of its controls.
    if (stretchHandle) {
        stretchHandle->Detach();
        delete stretchHandle.data();
    }
}

// Fills the window below the top bar until a layout gives the panel its bounds.
void TVarlixMonitorMainForm::FitPanelBelowBar()
{
    // For example, a 1920x1080 window with a bar height of H puts the panel at (0, H) with size
    // 1920 x (1080 − H).
    pCentral->setGeometry(0, TRTopBar::Height, width(), height() - TRTopBar::Height);
}

void TVarlixMonitorMainForm::PlaceOnMonitor()
{
    // With no chosen screen, the window keeps its current geometry.
    if (const QScreen* screen = ChosenScreen())
        setGeometry(screen->geometry());
}

void TVarlixMonitorMainForm::DeferredStartup()
{
    PlaceOnMonitor();
    views.clear();
    stretchHandle = new TStretchHandle(this);
    stretchHandle->show();
    stretchHandle->SetColor(HandleColor);
    stretchHandle->SetOnCheckBounds(
        [this](TStretchHandle* Sender, int& Left, int& Top, int& Width, int& Height) {
            HandleCheckBounds(Sender, Left, Top, Width, Height);
        });
    editMode->SetStretchHandle(stretchHandle);
    // Until this line, GetModel and GetReader return nullptr.
    session = std::make_unique<TRFeedSession>(readerOptions);
    // The run name does not depend on the layout, which may fail to load.
    monitorInfoReceiver = TRObjectEventReceiver::Create();
    monitorInfoReceiver->SetOnEvent([this](TRInfoObject* Obj) { ObjectEvent(Obj); });
    monitorInfoReceiver->Subscribe(ChannelName::MonitorInfo);
    // The prefix handler is set only after the session exists, because LayoutForRun loads views
    // that RegisterView gives the model.
    SetLayoutPrefixHandler([this](const QString& Prefix) { LayoutForRun(Prefix); });
    selectedView.reset();
    // Loads the layout for the mode prefix that FormCreate restored.
    layoutSwitcher->LoadModeLayout();
}

TStretchHandle* TVarlixMonitorMainForm::GetStretchHandle() const
{
    return stretchHandle;
}

QString TVarlixMonitorMainForm::GetModePrefix()
{
    return layoutSwitcher->GetModePrefix();
}

void TVarlixMonitorMainForm::SetModePrefix(const QString& Prefix)
{
    layoutSwitcher->SetModePrefix(Prefix);
}

void TVarlixMonitorMainForm::ClearView()
{
    // The handle must never frame a control that goes with its view.
    if (editMode->Editing())
        editMode->EndEdit();
    layoutSwitcher->ForgetCurrentLayout();
    // Resetting this first drops its extra reference, so no view outlives the clearing of the
    // list.
    selectedView.reset();
    for (std::shared_ptr<IRViewBase>& view : views) {
        view->Detach();
        view.reset();
    }
    views.clear();
    topBar->ForgetTopBarWidth();
}

void TVarlixMonitorMainForm::RegisterView(const std::shared_ptr<IRViewBase>& View)
{
    // Before the deferred start-up the model given here is null.
    View->SetInfo(GetModel());
    View->AddActions(menus->GetActionList());
    // A popup on a view makes it the selected view, which RemoveSelectedView and edit mode then
    // use.
    View->SetOnPopup(
        [this](const std::shared_ptr<IRViewBase>& Selected) { ViewSelected(Selected); });
    views.push_back(View);
}

void TVarlixMonitorMainForm::ViewSelected(const std::shared_ptr<IRViewBase>& View)
{
    selectedView = View;
}

// The bounds are the frame's, which reaches past its controls: the limits
// hold for the controls, or a control at its limit would jump away from it at
// the first key or drag.
void TVarlixMonitorMainForm::HandleCheckBounds(TStretchHandle* Sender, int& Left, int& Top,
                                               int& /*Width*/, int& /*Height*/)
{
    // The frame's left edge is the control's left minus 2, so a limit of −2 holds the control at x
    // ≥ 0. With the panel framed and a top bar 40 high, Top ≥ 38 keeps the panel's top at 40 or
    // below.
    constexpr int margin = TStretchHandle::FrameMargin;
    Left = std::max(Left, -margin);
    const int topLimit = Sender->Children(0) == pCentral ? topBar->GetPanel()->height() : 0;
    Top = std::max(Top, topLimit - margin);
}

void TVarlixMonitorMainForm::TimerTick()
{
    // QCursor::pos gives global screen coordinates.
    const QPoint position = QCursor::pos();
    CheckMouseIdle(position.x(), position.y());
    UpdateConnectionIcon();
}

void TVarlixMonitorMainForm::CheckMouseIdle(int X, int Y)
{
    pointerWatch.CheckMouseIdle(X, Y);
}

void TVarlixMonitorMainForm::SetCursorHidden(bool Hide)
{
    pointerWatch.SetCursorHidden(Hide);
}

void TVarlixMonitorMainForm::UpdateConnectionIcon()
{
    const TRVelmoraInfoReader* reader = GetReader();
    // The icon shows as disconnected while there is no session or reader.
    topBar->UpdateConnectionIcon(reader && reader->IsConnected());
}

void TVarlixMonitorMainForm::ArrangeTopBar()
{
    topBar->ArrangeTopBar();
}

void TVarlixMonitorMainForm::LoadLastLayoutForPrefix(const QString& Prefix)
{
    layoutSwitcher->LoadLastLayoutForPrefix(Prefix);
}

// A layout that fails to load must not end the feed connection that asked for
// it: the error is shown once the feed's line has been handled.
void TVarlixMonitorMainForm::LayoutForRun(const QString& Prefix)
{
    try {
        LoadLastLayoutForPrefix(Prefix);
    } catch (...) {
        ShowExceptionLater(std::current_exception());
    }
}

TRLayoutSwitcher* TVarlixMonitorMainForm::GetLayoutSwitcher() const
{
    return layoutSwitcher;
}

void TVarlixMonitorMainForm::CloseProgram()
{
    // The feed is stopped before quitting; before the deferred start-up there is no session to
    // stop.
    if (session)
        session->StopFeed();
    QCoreApplication::quit();
}

// Every item runs at the edge of an event handler: its errors are shown.
void TVarlixMonitorMainForm::ConnectMenus()
{
    // Each triggered action runs its handler inside RunHandler, so its errors are shown.
    const auto on = [this](QAction* Item, std::function<void()> Handler) {
        connect(Item, &QAction::triggered, this,
                [Handler = std::move(Handler)] { RunHandler(Handler); });
    };
    const auto post = [this](QEvent::Type Message) {
        // Gives a handler that only queues the message, so the layout loads at the next event
        // processing rather than inside the triggered signal.
        return [this, Message] { PostMessage(this, Message); };
    };
    const auto mode = [this](const char* Prefix) {
        // The prefix changes at once, and the caption follows through ModePrefixChanged; the
        // layout load is posted.
        return [this, Prefix] {
            SetModePrefix(QString::fromLatin1(Prefix));
            PostMessage(this, WindowMessage::LoadModeLayout);
        };
    };
    on(menus->pmEndUserOpen, [this] { LoadViewFromFile(); });
    on(menus->pmEndUserClose, [this] { ClearView(); });
    on(menus->pmEndUserQMode, mode("Q"));
    on(menus->pmEndUserRMode, mode("R"));
    on(menus->pmEndUserNextLayout, post(WindowMessage::NextLayout));
    on(menus->pmEndUserOpenPreviouslayout, post(WindowMessage::PreviousLayout));
    on(menus->pmEndUserOpenHelp, [] { Help::ShowHelp(); });
    on(menus->pmEndUserConnectto, [this] { ConnectTo(); });
    on(menus->pmEndUserOpenExitXVelmora, [this] { CloseProgram(); });
    on(menus->actEditBegin, [this] { editMode->BeginEdit(); });
    on(menus->actEditEnd, [this] { editMode->EndEdit(); });
    on(menus->actEditRemove, [this] { RemoveSelectedView(); });
    // There is one action per registered view class; the class name is copied into each handler.
    for (const auto& [action, className] : menus->GetAddActions())
        on(action, [this, name = className] { AddView(name); });
    on(menus->actLoadView, [this] { LoadViewFromFile(); });
    on(menus->ActClearView, [this] { ClearView(); });
    on(menus->actSaveView, [this] { SaveViewToFile(); });
    on(menus->actClose, [this] { CloseProgram(); });
    on(menus->pmScreenProperties, [this] { EditScreenProperties(); });
    connect(menus, &TRMainMenus::EditorMenuOpening, this, [this] {
        editMode->EditorMenuOpening();
        selectedView.reset();
    });
}

void TVarlixMonitorMainForm::AddView(const QString& ClassName)
{
    // CreateView gives null for an unknown class name, and then nothing is registered.
    if (const std::shared_ptr<IRViewBase> view = CreateView(ClassName, pCentral))
        RegisterView(view);
}

void TVarlixMonitorMainForm::RemoveSelectedView()
{
    if (!selectedView)
        return;
    selectedView->Detach();
    // Removal compares the shared pointers, so only this exact view leaves the list.
    std::erase(views, selectedView);
    selectedView.reset();
}

ModalDialogs::FileChoice TVarlixMonitorMainForm::LayoutFileChoice(const QString& Caption) const
{
    // Dialogs start in the program root directory, with the current layout file preselected and
    // filtered to XML.
    return {Caption, GetProgramRootDir(), layoutSwitcher->GetCurrentLayoutFile(),
            QStringLiteral("XML files (*.xml)"), QStringLiteral("xml")};
}

void TVarlixMonitorMainForm::SaveViewToFile()
{
    // A cancelled dialog gives nullopt, and nothing is saved.
    if (const std::optional<QString> file =
            ModalDialogs::SaveFileName(this, LayoutFileChoice(QStringLiteral("Save view"))))
        TRXmlSaveView().Save(*file, pCentral, &views);
}

void TVarlixMonitorMainForm::LoadViewFromFile()
{
    const std::optional<QString> file =
        ModalDialogs::OpenFileName(this, LayoutFileChoice(QStringLiteral("Load view")));
    if (file)
        layoutSwitcher->LoadView(*file, false);
}

void TVarlixMonitorMainForm::EditScreenProperties()
{
    TREditPropertiesMainScreenForm dialog(this);
    // The dialog starts from the panel colour and the window colour. On accept, the panel and the
    // top bar share the screen colour.
    dialog.SetScreenColor(pCentral->GetColor());
    dialog.SetBackgroundColor(GetColor());
    if (ModalDialogs::ExecDialog(dialog) != QDialog::Accepted)
        return;
    pCentral->SetColor(dialog.GetScreenColor());
    topBar->GetPanel()->SetColor(dialog.GetScreenColor());
    SetColor(dialog.GetBackgroundColor());
}

void TVarlixMonitorMainForm::ConnectTo()
{
    TRVelmoraInfoReader* reader = GetReader();
    // Before the deferred start-up there is no reader, and the command does nothing.
    if (!reader)
        return;
    // Cancelling the box leaves the address unchanged.
    if (const std::optional<QString> address =
            ModalDialogs::InputBox(this, QStringLiteral("Connect"),
                                   QStringLiteral("Network address:"), reader->GetAddress()))
        reader->SetAddress(*address);
}

void TVarlixMonitorMainForm::ObjectEvent(TRInfoObject* /*Obj*/)
{
    // Without a run, the top bar keeps the name it had.
    if (const TRVelmoraInfo* model = GetModel(); model && model->GetRun())
        topBar->SetRunName(RunName());
}

QString TVarlixMonitorMainForm::RunName() const
{
    const TRVelmoraInfo* model = GetModel();
    return model && model->GetRun() ? model->GetRun()->GetDescription() : QString();
}

void TVarlixMonitorMainForm::FormKeyDown(QKeyEvent* Key)
{
    switch (Key->key()) {
    case Qt::Key_PageDown:
        PostMessage(this, WindowMessage::NextLayout);
        break;
    case Qt::Key_PageUp:
        PostMessage(this, WindowMessage::PreviousLayout);
        break;
    case Qt::Key_P:
    case Qt::Key_Q:
    case Qt::Key_R:
        if (Key->modifiers() & Qt::ControlModifier) {
            // Qt's key codes for letters equal their uppercase character codes, so Ctrl+Q gives
            // the prefix "Q".
            SetModePrefix(QString(QChar(char16_t(Key->key()))));
            PostMessage(this, WindowMessage::LoadModeLayout);
        }
        break;
    // The window's help: the menu item shows the key, the window takes it.
    case Qt::Key_F1:
        Help::ShowHelp();
        break;
    default:
        break;
    }
}

// Every paint of the window's contents first keeps the top bar above the panel.
bool TVarlixMonitorMainForm::event(QEvent* event)
{
    // The top bar is arranged on each UpdateRequest, which comes before a paint of the window, and
    // on the first Show.
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Show)
        topBar->FormPaint();
    return QWidget::event(event);
}

void TVarlixMonitorMainForm::customEvent(QEvent* event)
{
    // Posted messages run inside RunHandler, so a layout load that throws is shown. Unknown types
    // are ignored.
    RunHandler([this, event] {
        switch (int(event->type())) {
        case WindowMessage::DeferredStartup:
            DeferredStartup();
            break;
        case WindowMessage::NextLayout:
            layoutSwitcher->LoadNextLayout();
            break;
        case WindowMessage::PreviousLayout:
            layoutSwitcher->LoadPreviousLayout();
            break;
        case WindowMessage::LoadModeLayout:
            layoutSwitcher->LoadModeLayout();
            break;
        default:
            break;
        }
    });
}
