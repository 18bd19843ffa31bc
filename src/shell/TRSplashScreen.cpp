/*
 * Lays the version label over the splash picture in a see-through frameless window sized to the
 * picture and centred on the chosen monitor. The constructor starts the shown-since clock with an
 * empty version. ShowVersion fills in the compiled version and restarts the clock, and
 * WaitMinimumShown keeps events flowing until that clock has run the asked time.
 */
#include "shell/TRSplashScreen.h"

#include "BuildVersion.h"
#include "shell/ScreenChoice.h"
#include "views/Pictures.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>

namespace {
// Top-left corner of the version label inside the picture, in pixels.
constexpr QPoint VersionPosition(449, 278);
constexpr int VersionPixelSize = 13;
constexpr unsigned long WaitStepMilliseconds = 100;

QString BuildVersionText()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(BuildVersion::Major)
        .arg(BuildVersion::Minor)
        .arg(BuildVersion::Patch)
        .arg(BuildVersion::Build);
}
} // namespace

TRSplashScreen::TRSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , Image1(new QLabel(this))
    , lVersion(new QLabel(this))
{
    FormCreate();
}

void TRSplashScreen::FormCreate()
{
    setAttribute(Qt::WA_TranslucentBackground);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(LoadPicture(PictureId::Splash));
    // The label takes the picture's size, and the window takes the label's size below.
    Image1->setGeometry(QRect(QPoint(0, 0), Image1->pixmap().size()));

    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(VersionPixelSize);
    lVersion->setObjectName(QStringLiteral("lVersion"));
    lVersion->setFont(font);
    QPalette palette = lVersion->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    lVersion->setPalette(palette);
    lVersion->move(VersionPosition);

    resize(Image1->size());
    shownSince = GetCurrentMicroseconds();
    SetVersionText(QString());

    const QRect monitor = ChosenScreenGeometry();
    // Integer division drops the fraction towards zero, also for a picture larger
    // than the monitor.
    move(monitor.left() + (monitor.width() - width()) / 2,
         monitor.top() + (monitor.height() - height()) / 2);
}

void TRSplashScreen::ShowVersion()
{
    SetVersionText(u"Build version:" % BuildVersionText());
    // The minimum display time then counts from when the version appears, not from construction.
    shownSince = GetCurrentMicroseconds();
}

void TRSplashScreen::SetVersionText(const QString& Text)
{
    versionText = Text;
    lVersion->setText(Text);
    lVersion->adjustSize();
}

void TRSplashScreen::WaitMinimumShown(TMicroTime Microseconds)
{
    // Example: shown since 10 000 000 with 4 000 000 asked loops until the clock reaches 14 000
    // 000; the last sleep can overrun that by up to 100 ms.
    while (shownSince + Microseconds > GetCurrentMicroseconds()) {
        QCoreApplication::processEvents();
        QThread::msleep(WaitStepMilliseconds);
    }
}
