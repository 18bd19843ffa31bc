/*
 * Makes the label view's dialog use a one-line editor in place of the static sample; the editor
 * holds the caption and shows the chosen look.
 */
#include "views/dialogs/TREditPropertiesViewLabel.h"

#include "views/dialogs/LineEdit.h"

#include <QLineEdit>

TREditPropertiesViewLabel::TREditPropertiesViewLabel()
    : TREditPropertiesViewTextBase(QStringLiteral("Edit Label view properties"))
    , eLabel(CreateLineEdit(QStringLiteral("eLabel"), this))
{
    eLabel->setAccessibleName(QStringLiteral("Label"));
    PlaceSample(eLabel);
}

QString TREditPropertiesViewLabel::GetCaption() const
{
    return eLabel->text();
}

void TREditPropertiesViewLabel::SetCaption(const QString& Value)
{
    eLabel->setText(Value);
}

void TREditPropertiesViewLabel::ShowLook()
{
    QPalette colors = eLabel->palette();
    // The view colour becomes the editor's background, and the font's pen colour becomes its text
    // colour.
    colors.setColor(QPalette::Base, ToQColor(GetViewColor(), colors.color(QPalette::Base)));
    colors.setColor(QPalette::Text, GetFont().PenColor());
    eLabel->setPalette(colors);
    eLabel->setFont(GetFont().ToQFont());
    // Only the horizontal part of the chosen alignment is kept, and the text is always centred
    // vertically in the line.
    eLabel->setAlignment((ToQtAlignment(GetAlignment()) & Qt::AlignHorizontal_Mask) |
                         Qt::AlignVCenter);
}
