#pragma once

#include "platform/gui/DialogSeam.h"
#include "platform/gui/TRForm.h"
#include "racedata/TRFeedSession.h"
#include "racedata/TRVelmoraInfoReader.h"
#include "shell/TRPointerIdleWatch.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class IRViewBase;
class QAction;
class TREditMode;
class TRLayoutSwitcher;
class TRMainMenus;
class TRObjectEventReceiver;
class TRInfoObject;
class TRTopBar;
class TRVelmoraInfo;
class TStretchHandle;
class TTT_ThreadedTimer;

namespace MainFormTimes {
// The pointer and connection check.
inline constexpr unsigned TickInterval = 500; // ms
} // namespace MainFormTimes

// The one window of the running display: borderless over its monitor, the top
// bar above the layout panel pCentral that holds the views. It holds the feed
// session (race model and feed reader), the view list and the stretch handle,
// hides the resting pointer and shows whether the feed is connected. The
// window keeps the run name in the top bar current from "MonitorInfo" and
// drops the views at "ClearAll".
//
// Creation places the window and posts the deferred start-up, which starts the
// feed session at the next event processing.
class TVarlixMonitorMainForm : public TRForm
{
    Q_OBJECT

public:
    // ReaderOptions reach the feed reader made at the deferred start-up.
    explicit TVarlixMonitorMainForm(TRVelmoraInfoReaderOptions ReaderOptions = {});
    ~TVarlixMonitorMainForm() override;

    // The layout panel on which every view stands.
    TRPanel* pCentral = nullptr;

    TRVelmoraInfo* GetModel() const { return session ? session->GetModel() : nullptr; }
    TRVelmoraInfoReader* GetReader() const { return session ? session->GetReader() : nullptr; }
    TStretchHandle* GetStretchHandle() const;
    TRTopBar* GetTopBar() const { return topBar; }
    const std::vector<std::shared_ptr<IRViewBase>>& GetViews() const { return views; }
    const std::shared_ptr<IRViewBase>& GetSelectedView() const { return selectedView; }

    QString GetModePrefix();
    void SetModePrefix(const QString& Prefix);

    // Ends edit mode, then detaches and drops every view; the next paint
    // arranges the top bar again.
    void ClearView();
    // Takes a view that the layout loader or the editor created.
    void RegisterView(const std::shared_ptr<IRViewBase>& View);
    void ViewSelected(const std::shared_ptr<IRViewBase>& View);
    // Keeps what the stretch handle frames from leaving the window to the left
    // or top, and the panel below the top bar.
    void HandleCheckBounds(TStretchHandle* Sender, int& Left, int& Top, int& Width, int& Height);

    void TimerTick();
    void CheckMouseIdle(int X, int Y);
    void SetCursorHidden(bool Hide);
    bool GetCursorHidden() const { return pointerWatch.CursorHidden(); }
    void UpdateConnectionIcon();
    void ArrangeTopBar();
    void PlaceOnMonitor();

    // The layout choice for a run description's bracketed suffix.
    void LoadLastLayoutForPrefix(const QString& Prefix);
    TRLayoutSwitcher* GetLayoutSwitcher() const;
    // The exit command: stops the feed, then ends the application.
    void CloseProgram();

    // The menus' operations. Errors reach the default error display.
    TRMainMenus* GetMenus() const { return menus; }
    TREditMode* GetEditMode() const { return editMode; }
    // A new view of that class on the panel; nothing for an unknown name.
    void AddView(const QString& ClassName);
    // Removes the selected view, if any.
    void RemoveSelectedView();
    // The layout to the file chosen in the save dialog.
    void SaveViewToFile();
    // The layout of the file chosen in the open dialog.
    void LoadViewFromFile();
    void EditScreenProperties();
    // Gives the feed reader the address typed into the input box.
    void ConnectTo();

    // A publication on "MonitorInfo": the run name from the model's run.
    void ObjectEvent(TRInfoObject* Obj);
    // The model's run name; empty without a run.
    QString RunName() const;

protected:
    bool event(QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void FormKeyDown(QKeyEvent* Key);
    void DeferredStartup();
    void FitPanelBelowBar();
    void LayoutForRun(const QString& Prefix);
    void ConnectMenus();
    ModalDialogs::FileChoice LayoutFileChoice(const QString& Caption) const;

    const TRVelmoraInfoReaderOptions readerOptions;
    std::unique_ptr<TTT_ThreadedTimer> timer;
    TRPointerIdleWatch pointerWatch;
    std::shared_ptr<IRViewBase> selectedView;
    std::vector<std::shared_ptr<IRViewBase>> views;
    // The handle moves to the parent of what it frames, which may go first.
    QPointer<TStretchHandle> stretchHandle;
    std::unique_ptr<TRFeedSession> session;
    TRObjectEventReceiver* monitorInfoReceiver = nullptr;
    TRObjectEventReceiver* clearAllReceiver = nullptr;
    TRTopBar* topBar = nullptr;
    TRLayoutSwitcher* layoutSwitcher = nullptr;
    TRMainMenus* menus = nullptr;
    TREditMode* editMode = nullptr;
};
