#pragma once

#include <QLabel>
#include <QPixmap>

// A control that shows one picture, either at the picture's own size from its
// top-left corner, cut at the control's edges, or stretched to the control's
// size. The picture is scaled while it is painted, so a large control holds no
// scaled copy. Being a label, it reads as a graphic to screen readers; its
// accessible name says what it shows.
class TRPictureLabel : public QLabel
{
    Q_OBJECT

public:
    enum class Fit { OwnSize, Stretch };

    TRPictureLabel(QWidget* Parent, Fit PictureFit);

    void SetPicture(const QPixmap& Picture, const QString& Description);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    Fit pictureFit;
};
