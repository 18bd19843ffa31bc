/*
 * Builds a frameless, always-on-top window with yellow text on black, 483×52 and centred on the
 * primary screen; SetFileName keeps the name for GetFileName and shows it in a sunken label.
 */
#include "shell/TRShowFilename.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TRShowFilename::TRShowFilename()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , StaticText1(new QLabel(this))
{
    setObjectName(QStringLiteral("ShowFilename"));
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::black);
    colors.setColor(QPalette::WindowText, Qt::yellow);
    setPalette(colors);
    resize(483, 52);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText1->setTextFormat(Qt::PlainText);
    QFont font = StaticText1->font();
    font.setPixelSize(16);
    font.setBold(true);
    StaticText1->setFont(font);
    StaticText1->move(16, 16);
    // Centring uses the size set just above; without a primary screen the window is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TRShowFilename::SetFileName(const QString& Name)
{
    fileName = Name;
    StaticText1->setText(Name);
    // Only the label fits itself to the name; the window keeps its size.
    StaticText1->adjustSize();
}
