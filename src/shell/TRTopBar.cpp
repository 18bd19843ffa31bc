#include "shell/TRTopBar.h"

#include "platform/gui/TRPanel.h"
#include "views/Pictures.h"

#include <QEvent>
#include <QLabel>

namespace {
namespace Place {
constexpr int IconOffset = 17;  // from the right logo's left edge
constexpr int ModeOffset = 41;  // from the right logo's left edge
constexpr int RunOffset = -256; // from the right logo's left edge
constexpr int RunWidth = 400;
// Two rows above the logos' foot stripes, so that the run name, which reaches
// into the right logo, never covers the icon or the mode label.
constexpr int RunTop = 4;
constexpr int RunHeight = 28;
constexpr int IconTop = 42;
constexpr int ModeTop = 40;
} // namespace Place

// A picture of the bar; Description is what a screen reader says of it, and
// the pictures that only decorate (right logo, filler tile) have none.
QLabel* CreateImage(QWidget* Parent, const QString& Name, PictureId Picture,
                    const QString& Description = QString())
{
    auto* image = new QLabel(Parent);
    image->setObjectName(Name);
    image->setAccessibleName(Description);
    image->setPixmap(LoadPicture(Picture));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->resize(image->pixmap().size());
    return image;
}

QLabel* CreateLabel(QWidget* Parent, const QString& Name, QFont Font)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(Name);
    // Run names come from the feed: shown as they stand, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colors);
    return label;
}

QFont PixelFont(const QString& Family, int PixelSize, bool Italic)
{
    QFont font(Family);
    font.setPixelSize(PixelSize);
    font.setBold(true);
    font.setItalic(Italic);
    return font;
}
} // namespace

TRTopBar::TRTopBar(QWidget* Window, TRPanel* pCentral, TRunNameSource RunName)
    : QObject(Window)
    , pCentral(pCentral)
    , pTop(new TRPanel(QStringLiteral("pTop"), Colors::clSilver, Window))
    , iRight(CreateImage(pTop, QStringLiteral("iRight"), PictureId::RightLogo))
    , lMode(CreateLabel(pTop, QStringLiteral("lMode"),
                        PixelFont(QStringLiteral("Verdana"), 13, false)))
    , iNotConnected(CreateImage(pTop, QStringLiteral("iNotConnected"), PictureId::NotConnected,
                                QStringLiteral("not connected to the timing computer")))
    , iConnected(CreateImage(pTop, QStringLiteral("iConnected"), PictureId::Connected,
                             QStringLiteral("connected to the timing computer")))
    , Image3(CreateImage(pTop, QStringLiteral("Image3"), PictureId::FillerTile))
    , iLeft(CreateImage(pTop, QStringLiteral("iLeft"), PictureId::LeftLogo,
                        QStringLiteral("Varlix live timing display")))
    , lRun(CreateLabel(pTop, QStringLiteral("lRun"),
                       PixelFont(QStringLiteral("Franklin Gothic Book"), 19, true)))
    , runName(std::move(RunName))
{
    pTop->setGeometry(0, 0, Window->width(), Height);
    Image3->hide();
    iConnected->hide();
    iNotConnected->move(0, Place::IconTop);
    iConnected->move(0, Place::IconTop);
    SetModeCaption(QStringLiteral("Qualify"));
    lMode->move(0, Place::ModeTop);
    lRun->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lRun->setGeometry(0, Place::RunTop, Place::RunWidth, Place::RunHeight);
    pCentral->installEventFilter(this);
}

void TRTopBar::FormPaint()
{
    pTop->move(pTop->x(), pCentral->y() - pTop->height());
    if (pTop->y() < 0) {
        pTop->move(pTop->x(), 0);
        pCentral->move(pCentral->x(), pTop->height());
    }
    pTop->move(pCentral->x(), pTop->y());
    if (pTop->x() < 0) {
        pTop->move(0, pTop->y());
        pCentral->move(0, pCentral->y());
    }
    pTop->resize(pCentral->width(), pTop->height());
    if (pTop->x() != pCentral->x() || pTop->width() != pCentral->width() ||
        pTop->width() != topBarWidth)
        ArrangeTopBar();
}

void TRTopBar::ArrangeTopBar()
{
    pTop->move(pTop->x(), pCentral->y() - pTop->height());
    iLeft->move(0, 0);
    iRight->move(pTop->width() - iRight->width(), 0);
    const int rightLeft = iRight->x();
    iConnected->move(rightLeft + Place::IconOffset, iConnected->y());
    iNotConnected->move(rightLeft + Place::IconOffset, iNotConnected->y());
    lMode->move(rightLeft + Place::ModeOffset, lMode->y());

    FreeFillerImages();
    // A panel wider than the window (a layout may ask for any width) gets no
    // tiles beyond what the window shows.
    const int shownRight = pTop->parentWidget()->width() - pTop->x();
    for (int i = 0;; ++i) {
        auto* tile = new QLabel(pTop);
        tile->setPixmap(Image3->pixmap());
        tile->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        tile->setGeometry(iLeft->x() + iLeft->width() + i * Image3->width(), Image3->y(),
                          Image3->width(), Image3->height());
        tile->lower();
        tile->show();
        fillerImages.push_back(tile);
        if (tile->x() + tile->width() > rightLeft) {
            tile->resize(rightLeft - tile->x(), tile->height());
            break;
        }
        if (tile->x() + tile->width() >= shownRight)
            break;
    }

    lRun->move(rightLeft + Place::RunOffset, lRun->y());
    // The bar is arranged at every layout load; the run goes on meanwhile.
    lRun->setText(runName ? runName() : QString());
    topBarWidth = pTop->width();
}

void TRTopBar::UpdateConnectionIcon(bool Connected)
{
    QLabel* shown = Connected ? iConnected : iNotConnected;
    QLabel* hidden = Connected ? iNotConnected : iConnected;
    hidden->hide();
    shown->show();
    shown->raise();
}

void TRTopBar::SetRunName(const QString& Text)
{
    lRun->setText(Text);
}

void TRTopBar::SetModeCaption(const QString& Text)
{
    lMode->setText(Text);
    lMode->adjustSize();
}

void TRTopBar::FreeFillerImages()
{
    for (QLabel* tile : fillerImages)
        delete tile;
    fillerImages.clear();
}

bool TRTopBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pCentral && event->type() == QEvent::Resize)
        ArrangeTopBar();
    return false;
}
