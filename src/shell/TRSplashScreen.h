#pragma once

#include "foundation/MicroTime.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace SplashTimes {
// How long the start-up keeps the splash up, counted from ShowVersion.
inline constexpr TMicroTime MinimumShown = 4'000'000;
} // namespace SplashTimes

// The borderless start-up picture with the build version, centred on the chosen
// monitor. Only the picture and the version text show; the window's own
// background is see-through.
class TRSplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TRSplashScreen(QWidget* parent = nullptr);

    // Shows "Build version:" and the version compiled in, and restarts the
    // shown-since clock.
    void ShowVersion();
    void SetVersionText(const QString& Text);
    const QString& VersionText() const { return versionText; }
    TMicroTime ShownSince() const { return shownSince; }

    // Processes events, with sleeps of 100 ms between, until the splash has been
    // shown for Microseconds; returns at once, processing nothing, when that time
    // has already passed.
    void WaitMinimumShown(TMicroTime Microseconds);

private:
    void FormCreate();

    QLabel* Image1 = nullptr;
    QLabel* lVersion = nullptr;
    TMicroTime shownSince = 0;
    QString versionText;
};
