#include "shell/TVarlixMonitorMainForm.h"

#include "foundation/RegistrySettings.h"
#include "foundation/TTT_ThreadedTimer.h"
#include "platform/ErrorDisplay.h"
#include "platform/gui/TRPanel.h"
#include "racedata/CommandHandlers.h"
#include "racedata/TRVelmoraInfo.h"
#include "shell/ScreenChoice.h"
#include "shell/TRKeyPreview.h"
#include "shell/TRLayoutSwitcher.h"
#include "shell/TRTopBar.h"
#include "shell/TStretchHandle.h"
#include "shell/WindowMessages.h"
#include "views/IRViewBase.h"
#include "views/Pictures.h"
#include "views/TRObjectEventReceiver.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {
constexpr TColor PanelDesignColor = Colors::clSilver;
constexpr TColor PanelColor = Colors::clWhite;
const QColor HandleColor(0xFF, 0xFF, 0x00);

QLabel* CreateHiddenPicture(QWidget* Parent, const QString& Name, PictureId Picture)
{
    auto* image = new QLabel(Parent);
    image->setObjectName(Name);
    image->setPixmap(LoadPicture(Picture));
    image->setScaledContents(true);
    image->resize(image->pixmap().size());
    image->hide();
    return image;
}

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
    , TRReceiverBase(QStringLiteral("TVarlixMonitorMainForm"))
    , OvcTCGlyph{LoadPicture(PictureId::GlyphStrip), Glyphs::GlyphCount, Glyphs::GlyphCount}
    , readerOptions(std::move(ReaderOptions))
    , monitorInfoReceiver(std::shared_ptr<void>(), static_cast<IRObjectEventReceiver*>(this))
{
    setWindowTitle(QStringLiteral("Varlix Monitor"));
    setFont(QFont(QStringLiteral("Tahoma")));

    pCentral = new TRPanel(QStringLiteral("pCentral"), PanelDesignColor, this);
    iEmptyImage =
        CreateHiddenPicture(pCentral, QStringLiteral("iEmptyImage"), PictureId::EmptyImage);
    iFlagGreen = CreateHiddenPicture(pCentral, QStringLiteral("iFlagGreen"), PictureId::FlagGreen);
    iFlagGray = CreateHiddenPicture(pCentral, QStringLiteral("iFlagGray"), PictureId::FlagGray);
    iFlagRed = CreateHiddenPicture(pCentral, QStringLiteral("iFlagRed"), PictureId::FlagRed);
    iFlagYellow =
        CreateHiddenPicture(pCentral, QStringLiteral("iFlagYellow"), PictureId::FlagYellow);
    iFinish = CreateHiddenPicture(pCentral, QStringLiteral("iFinish"), PictureId::Finish);
    topBar = new TRTopBar(this, pCentral);
    layoutSwitcher = new TRLayoutSwitcher(
        {pCentral, topBar->GetPanel(), [this] { ClearView(); },
         [this](const std::shared_ptr<IRViewBase>& View) { RegisterView(View); },
         [this] { return model.get(); }},
        this);
    connect(layoutSwitcher, &TRLayoutSwitcher::ModePrefixChanged, topBar,
            [this](const QString& Prefix) { topBar->SetModeCaption(ModeCaption(Prefix)); });
    new TRKeyPreview(this,
                     [this](QKeyEvent* Key) { RunHandler([this, Key] { FormKeyDown(Key); }); });

    FormCreate();
}

TVarlixMonitorMainForm::~TVarlixMonitorMainForm()
{
    FormDestroy();
}

void TVarlixMonitorMainForm::FormCreate()
{
    timer = std::make_unique<TTT_ThreadedTimer>();
    timer->OnTimer = [this](TTT_ThreadedTimer*) { TimerTick(); };
    timer->SetInterval(MainFormTimes::TickInterval);
    timer->SetEnabled(true);
    layoutSwitcher->SetModePrefix(
        ReadRegString(QStringLiteral("lastXmlFilePrefix"), QStringLiteral("Q")));
    PlaceOnMonitor();
    FitPanelBelowBar();
    pCentral->SetColor(PanelColor);
    topBar->GetPanel()->SetColor(PanelColor);
    PostMessage(this, WindowMessage::DeferredStartup);
    clearAllReceiver = TRObjectEventReceiver::Create();
    clearAllReceiver->SetOnEvent([this](TRInfoObject*) { ClearView(); });
    clearAllReceiver->Subscribe(ChannelName::ClearAll);
}

void TVarlixMonitorMainForm::FormDestroy()
{
    if (timer) {
        timer->SetEnabled(false);
        timer.reset();
    }
    UnregisterReceiver(ChannelName::MonitorInfo, monitorInfoReceiver);
    if (clearAllReceiver) {
        clearAllReceiver->Release();
        clearAllReceiver = nullptr;
    }
    ClearView();
    views.clear();
    topBar->FreeFillerImages();
    SetLayoutPrefixHandler({});
    model.reset();
    reader.reset();
    if (stretchHandle) {
        stretchHandle->Detach();
        delete stretchHandle.data();
    }
}

// Fills the window below the top bar until a layout gives the panel its bounds.
void TVarlixMonitorMainForm::FitPanelBelowBar()
{
    pCentral->setGeometry(0, TRTopBar::Height, width(), height() - TRTopBar::Height);
}

void TVarlixMonitorMainForm::PlaceOnMonitor()
{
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
    model = std::make_unique<TRVelmoraInfo>();
    reader = std::make_unique<TRVelmoraInfoReader>(readerOptions);
    reader->Start();
    reader->SetOnCommand([this](const TRVelmoraCommand& Command) { ReaderCommand(Command); });
    SetLayoutPrefixHandler([this](const QString& Prefix) { LayoutForRun(Prefix); });
    selectedView.reset();
    layoutSwitcher->LoadModeLayout();
    RegisterReceiver(ChannelName::MonitorInfo, monitorInfoReceiver);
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
    layoutSwitcher->ForgetCurrentLayout();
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
    View->SetInfo(model.get());
    View->AddActions(actionList);
    View->SetOnPopup(
        [this](const std::shared_ptr<IRViewBase>& Selected) { ViewSelected(Selected); });
    views.push_back(View);
}

void TVarlixMonitorMainForm::ViewSelected(const std::shared_ptr<IRViewBase>& View)
{
    selectedView = View;
}

void TVarlixMonitorMainForm::HandleCheckBounds(TStretchHandle* Sender, int& Left, int& Top,
                                               int& /*Width*/, int& /*Height*/)
{
    if (Left < 0)
        Left = 0;
    const int barHeight = topBar->GetPanel()->height();
    if (Sender->Children(0) == pCentral) {
        if (Top < barHeight)
            Top = barHeight;
    } else if (Top < 0) {
        Top = 0;
    }
}

void TVarlixMonitorMainForm::TimerTick()
{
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
    topBar->UpdateConnectionIcon(reader && reader->IsConnected());
}

void TVarlixMonitorMainForm::ArrangeTopBar()
{
    topBar->ArrangeTopBar();
}

void TVarlixMonitorMainForm::ReaderCommand(const TRVelmoraCommand& Command)
{
    ApplyCommand(&Command, model.get());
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
        QMetaObject::invokeMethod(
            this, [error = std::current_exception()] { ShowException(error); },
            Qt::QueuedConnection);
    }
}

TRLayoutSwitcher* TVarlixMonitorMainForm::GetLayoutSwitcher() const
{
    return layoutSwitcher;
}

void TVarlixMonitorMainForm::CloseProgram()
{
    if (reader) {
        reader->SetOnCommand({});
        reader.reset();
    }
    QCoreApplication::quit();
}

void TVarlixMonitorMainForm::ObjectEvent(TRInfoObject* /*Obj*/)
{
    if (model && model->GetRun())
        topBar->SetRunName(model->GetRun()->GetDescription());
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
            SetModePrefix(QString(QChar(char16_t(Key->key()))));
            PostMessage(this, WindowMessage::LoadModeLayout);
        }
        break;
    default:
        break;
    }
}

// Every paint of the window's contents first keeps the top bar above the panel.
bool TVarlixMonitorMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Show)
        topBar->FormPaint();
    return QWidget::event(event);
}

void TVarlixMonitorMainForm::customEvent(QEvent* event)
{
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
