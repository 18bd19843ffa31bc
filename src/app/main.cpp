#include "foundation/LocaleSettings.h"
#include "foundation/RegistrySettings.h"
#include "platform/ErrorDisplay.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/MessageBoxes.h"
#include "racedata/TRtmcObjectEventDistributor.h"
#include "shell/DisplayCheck.h"
#include "shell/TRApplication.h"
#include "shell/TRSplashScreen.h"
#include "shell/TVarlixMonitorMainForm.h"
#include "views/BuiltInViews.h"
#ifdef VARLIX_TEST_HOOKS
#include "shell/testhook/TRTestHook.h"
#endif

#include <QLocale>

#include <array>
#include <cstdio>
#include <memory>

namespace {
const QString Title = QStringLiteral("Varlix Monitor");

// The start up to the main window on the screen. Errors of the start wait
// until the window shows, so that their message boxes stand over the running
// display instead of holding the start.
std::unique_ptr<TVarlixMonitorMainForm> ShowMainForm(TRApplication& App)
{
    const THeldErrors heldUntilShown;
    auto splash = std::make_unique<TRSplashScreen>();
    splash->show();
    QCoreApplication::processEvents();
    splash->ShowVersion();
    // Numbers show "." and "," whatever the user's locale; dates and times
    // keep the locale's texts, read above.
    QLocale::setDefault(QLocale::c());
    App.setApplicationDisplayName(Title);
    Help::SetHelpFile(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/help/VarlixMonitor.html"));

    auto mainForm = std::make_unique<TVarlixMonitorMainForm>();
#ifdef VARLIX_TEST_HOOKS
    if (const QString folder = qEnvironmentVariable("VARLIX_TEST_HOOK_DIR"); !folder.isEmpty())
        new TRTestHook(mainForm.get(), folder);
#endif
    splash->WaitMinimumShown(SplashTimes::MinimumShown);
    splash.reset();

    mainForm->show();
    return mainForm;
}

int Run(TRApplication& App)
{
    auto mainForm = ShowMainForm(App);
    const int result = TRApplication::exec();
    mainForm.reset();
    return result;
}
} // namespace

int main(int /*argc*/, char** argv)
{
    UsePlacingPlatform();
    if (!HasDisplay()) {
        std::fputs("varlix-monitor: no display to show the window on (DISPLAY and "
                   "WAYLAND_DISPLAY are unset); run it on a desktop or under xvfb-run\n",
                   stderr);
        return 1;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Dorvane"));
    QCoreApplication::setApplicationName(Title);

    int result = 1;
    {
        // The program takes no command line: Qt's own options (-platform,
        // -style, -reverse, -geometry ...) are not handed on either.
        int qtArgc = 1;
        std::array<char*, 2> qtArgv{argv[0], nullptr};
        TRApplication app(qtArgc, qtArgv.data());
        InstallMessageBoxHandler();
        RegisterBuiltInViews();
        SetLocaleSettings(LocaleSettings::FromSystem());
        try {
            result = Run(app);
        } catch (...) {
            ShowException(std::current_exception());
        }
    }
    FinalizeEventDistributors();
    CloseSettingsKey();
    return result;
}
