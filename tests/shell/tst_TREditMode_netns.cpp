// The editor's operations on the real main window: edit mode with the stretch
// handle, adding and removing views, saving and loading through the file
// dialogs, the screen colours and the timing computer's address. Runs in a
// network namespace of its own: the window's feed reader sends the discovery
// query.
#include "shell/TREditMode.h"

#include "foundation/RegistrySettings.h"
#include "platform/gui/TRPanel.h"
#include "racedata/TRVelmoraInfoReader.h"
#include "shell/TRLayoutSwitcher.h"
#include "shell/TRMainMenus.h"
#include "shell/TRTopBar.h"
#include "shell/TStretchHandle.h"
#include "shell/TVarlixMonitorMainForm.h"
#include "support/DialogScript.h"
#include "support/FileContents.h"
#include "support/MessageCapture.h"
#include "support/TemporarySettings.h"
#include "views/BuiltInViews.h"
#include "views/IRViewBase.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
constexpr int WaitMs = 10000;

// A started window whose reader tries a port where nothing listens.
std::unique_ptr<TVarlixMonitorMainForm> StartedWindow()
{
    TRVelmoraInfoReaderOptions options;
    options.FeedPort = 1;
    options.DiscoveryGrace = 0;
    auto window = std::make_unique<TVarlixMonitorMainForm>(options);
    if (!QTest::qWaitFor([&window] { return window->GetModel() != nullptr; }, WaitMs))
        return nullptr;
    return window;
}
} // namespace

class tst_TREditMode_netns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RegisterBuiltInViews(); }
    void init()
    {
        settings.emplace();
        messages.emplace();
        QVERIFY(folder.emplace().isValid());
        OverrideProgramRootDir(folder->path());
        window = StartedWindow();
        QVERIFY(window);
        menus = window->GetMenus();
    }
    void cleanup()
    {
        window.reset();
        OverrideProgramRootDir(QString());
        folder.reset();
        messages.reset();
        settings.reset();
    }

    void addAndRemoveViews()
    {
        menus->findChild<QAction*>(u"actAddLabel"_s)->trigger();
        menus->findChild<QAction*>(u"actAddFlagPicture"_s)->trigger();
        window->AddView(u"ViewNothing"_s);

        QCOMPARE(window->GetViews().size(), std::size_t(2));
        const std::shared_ptr<IRViewBase> label = window->GetViews().front();
        QCOMPARE(label->GetControl()->parentWidget(), window->pCentral);
        // Every view offers the editor's actions.
        QVERIFY(label->GetControl()->findChildren<QMenu*>().constFirst()->actions().contains(
            menus->actEditRemove));

        // Remove without a selection does nothing; the view whose menu opened
        // last goes.
        menus->actEditRemove->trigger();
        QCOMPARE(window->GetViews().size(), std::size_t(2));
        window->ViewSelected(label);
        menus->actEditRemove->trigger();
        QCOMPARE(window->GetViews().size(), std::size_t(1));
        QVERIFY(!window->GetSelectedView());
    }

    // From the editor menu edit mode frames the whole panel; from a view's
    // menu it frames that view. Layout operations wait until it ends.
    void editModeFramesAndLocks()
    {
        window->AddView(u"ViewLabel"_s);
        const std::shared_ptr<IRViewBase> view = window->GetViews().front();
        TStretchHandle* handle = window->GetStretchHandle();

        Q_EMIT menus->PopupMenuEditor->aboutToShow();
        QVERIFY(menus->edit1->isVisible() && !menus->endedit1->isVisible());
        menus->edit1->trigger();
        QCOMPARE(handle->Children(0), window->pCentral);
        for (QAction* waiting :
             {menus->actEditRemove, menus->actSaveView, menus->actLoadView, menus->ActClearView})
            QVERIFY(!waiting->isEnabled());
        Q_EMIT menus->PopupMenuEditor->aboutToShow();
        QVERIFY(!menus->edit1->isVisible() && menus->endedit1->isVisible());
        menus->endedit1->trigger();
        QVERIFY(!handle->Attached());
        QVERIFY(menus->actSaveView->isEnabled());

        window->ViewSelected(view);
        menus->actEditBegin->trigger();
        QCOMPARE(handle->Children(0), view->GetControl());
    }

    // A layout switch or the feed's reset while a view is framed ends edit
    // mode first, so the handle never holds a control that is gone.
    void clearingEndsEditMode()
    {
        window->AddView(u"ViewLabel"_s);
        window->ViewSelected(window->GetViews().front());
        menus->actEditBegin->trigger();
        QPointer<QWidget> framed = window->GetStretchHandle()->Children(0);

        window->ClearView();

        QVERIFY(!window->GetEditMode()->Editing());
        QVERIFY(menus->actLoadView->isEnabled());
        QTRY_VERIFY(!framed);
        QTest::mouseClick(window->pCentral, Qt::LeftButton);
    }

    // A layout saved and loaded through the dialogs comes back as it was.
    void saveAndLoadThroughTheDialogs()
    {
        window->AddView(u"ViewLabel"_s);
        window->AddView(u"ViewFlagState"_s);
        window->AddView(u"ViewPQInfo"_s);
        window->pCentral->setGeometry(5, 80, 900, 600);
        const QString file = folder->filePath(u"Q-Saved.xml"_s);
        DialogScript dialogs;
        dialogs.File = file;

        menus->actSaveView->trigger();
        const QByteArray saved = ReadFile(file);
        QVERIFY(saved.contains("<className>ViewPQInfo</className>"));
        QCOMPARE(dialogs.OfferedFilter, u"XML files (*.xml)"_s);

        menus->ActClearView->trigger();
        QVERIFY(window->GetViews().empty());
        menus->actLoadView->trigger();
        QCOMPARE(window->GetViews().size(), std::size_t(3));
        QCOMPARE(window->GetLayoutSwitcher()->GetCurrentLayoutFile(), file);
        QCOMPARE(window->GetModePrefix(), u"Q"_s);

        const QString again = folder->filePath(u"Q-Again.xml"_s);
        dialogs.File = again;
        menus->actSaveView->trigger();
        QCOMPARE(ReadFile(again), saved);
        QVERIFY(messages->Messages().isEmpty());
    }

    // A failed save reaches the default error display and keeps the old file.
    void failedSaveIsShown()
    {
        const QString file = folder->filePath(u"Q-Kept.xml"_s);
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("old") == 3);
        kept.close();
        DialogScript dialogs;
        dialogs.File = folder->filePath(u"missing/Q-New.xml"_s);

        menus->actSaveView->trigger();

        QCOMPARE(messages->Messages().size(), 1);
        QVERIFY(messages->Messages().constFirst().contains(u"missing"_s));
        QCOMPARE(ReadFile(file), QByteArray("old"));
    }

    void screenColours_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(QDialog::Accepted);
        QTest::newRow("Cancel") << int(QDialog::Rejected);
    }
    void screenColours()
    {
        QFETCH(int, result);
        DialogScript dialogs;
        dialogs.Color = QColor(0x10, 0x20, 0x30);
        dialogs.Result = result;
        dialogs.Fill = [](QDialog& Dialog) {
            ClickButton(Dialog, u"bGridColor"_s);
            ClickButton(Dialog, u"bCelltextColor"_s);
        };

        menus->pmScreenProperties->trigger();

        const TColor picked = 0x302010;
        const bool ok = result == QDialog::Accepted;
        QCOMPARE(window->pCentral->GetColor(), ok ? picked : Colors::clWhite);
        QCOMPARE(window->GetTopBar()->GetPanel()->GetColor(), ok ? picked : Colors::clWhite);
        QCOMPARE(window->GetColor(), ok ? picked : Colors::clBlack);
    }

    void connectToAnAddress()
    {
        DialogScript dialogs;
        QString offered;
        dialogs.Fill = [&offered](QDialog& Dialog) {
            auto& input = static_cast<QInputDialog&>(Dialog);
            offered = input.labelText();
            input.setTextValue(u"192.0.2.7"_s);
        };

        menus->pmEndUserConnectto->trigger();

        QCOMPARE(offered, u"Network address:"_s);
        QCOMPARE(window->GetReader()->GetAddress(), u"192.0.2.7"_s);
        dialogs.Result = QDialog::Rejected;
        menus->pmEndUserConnectto->trigger();
        QCOMPARE(window->GetReader()->GetAddress(), u"192.0.2.7"_s);
    }

private:
    std::optional<TemporarySettings> settings;
    std::optional<MessageCapture> messages;
    std::optional<QTemporaryDir> folder;
    std::unique_ptr<TVarlixMonitorMainForm> window;
    TRMainMenus* menus = nullptr;
};

QTEST_MAIN(tst_TREditMode_netns)
#include "tst_TREditMode_netns.moc"
