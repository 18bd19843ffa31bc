/*
 * Builds a dialog with two colour swatches, the background colour and the screen colour, each
 * beside a "..." button that opens a colour picker seeded with the swatch's colour. The swatches
 * are the only store of the two colours: the getters and setters read and write them directly. The
 * picked colour is put into the swatch at once, so the dialog's result does not decide whether it
 * is kept.
 */
#include "shell/TREditPropertiesMainScreenForm.h"

#include "platform/gui/DialogSeam.h"
#include "platform/gui/TRStaticText.h"
#include "views/dialogs/OkCancelButtons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr QSize SwatchSize(97, 25);
} // namespace

TREditPropertiesMainScreenForm::TREditPropertiesMainScreenForm(QWidget* Parent)
    : QDialog(Parent)
    , stColor(new TRStaticText(this))
    , stScreenColor(new TRStaticText(this))
{
    setObjectName(QStringLiteral("REditPropertiesMainScreenForm"));
    setWindowTitle(QStringLiteral("REditPropertiesMainScreenForm"));
    auto* group = new QGroupBox(QStringLiteral("colors"), this);
    auto* rows = new QGridLayout(group);
    // Row 0 is the background colour and row 1 the screen colour; this array and the captions
    // below are paired by index, so both must keep the same order.
    const std::pair<TRStaticText*, const char*> swatches[] = {{stColor, "stColor"},
                                                              {stScreenColor, "stScreenColor"}};
    // Each row's label caption and the object name of its button.
    const std::pair<const char*, const char*> captions[] = {{"background Color:", "bCelltextColor"},
                                                            {"screen Color:", "bGridColor"}};
    for (int row = 0; row < 2; ++row) {
        TRStaticText* swatch = swatches[row].first;
        swatch->setObjectName(QString::fromLatin1(swatches[row].second));
        swatch->setFrameShape(QFrame::Box);
        swatch->setFixedSize(SwatchSize);
        auto* button = new QPushButton(QStringLiteral("..."), group);
        button->setObjectName(QString::fromLatin1(captions[row].second));
        // Not auto-default, so Enter goes to the dialog's default button even while this button
        // has focus.
        button->setAutoDefault(false);
        // Each button is bound to its own row's swatch.
        connect(button, &QPushButton::clicked, this, [this, swatch] { PickColor(*swatch); });
        rows->addWidget(new QLabel(QString::fromLatin1(captions[row].first), group), row, 0);
        rows->addWidget(button, row, 1);
        rows->addWidget(swatch, row, 2);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(CreateOkCancelButtons(*this));
}

TColor TREditPropertiesMainScreenForm::GetBackgroundColor() const
{
    return stColor->GetColor();
}

void TREditPropertiesMainScreenForm::SetBackgroundColor(TColor Value)
{
    stColor->SetColor(Value);
}

TColor TREditPropertiesMainScreenForm::GetScreenColor() const
{
    return stScreenColor->GetColor();
}

void TREditPropertiesMainScreenForm::SetScreenColor(TColor Value)
{
    stScreenColor->SetColor(Value);
}

void TREditPropertiesMainScreenForm::PickColor(TRStaticText& Swatch)
{
    // A cancelled picker gives no value and leaves the swatch's colour unchanged.
    if (const std::optional<TColor> color = ModalDialogs::PickColor(this, Swatch.GetColor()))
        Swatch.SetColor(*color);
}
