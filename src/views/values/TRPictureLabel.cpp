/*
 * Paints the label's pixmap itself, instead of through QLabel's own painting, at its own size or
 * stretched, by the fit chosen at construction.
 */
#include "views/values/TRPictureLabel.h"

#include <QPainter>

TRPictureLabel::TRPictureLabel(QWidget* Parent, Fit PictureFit)
    : QLabel(Parent)
    , pictureFit(PictureFit)
{}

void TRPictureLabel::SetPicture(const QPixmap& Picture, const QString& Description)
{
    setPixmap(Picture);
    setAccessibleName(Description);
}

void TRPictureLabel::paintEvent(QPaintEvent*)
{
    const QPixmap picture = pixmap();
    // Before any SetPicture, or after a null picture, nothing is painted.
    if (picture.isNull())
        return;
    QPainter painter(this);
    // Drawing into rect() scales the picture to the whole control; the other branch draws it
    // unscaled, and the widget cuts off whatever passes its edges.
    if (pictureFit == Fit::Stretch)
        painter.drawPixmap(rect(), picture);
    else
        painter.drawPixmap(0, 0, picture);
}
