/*
 * Builds a dialog that edits five flag colours and one font, with no member variable holding any
 * of them. Each colour lives on its own swatch, a bold, centred sample in the "Colors" group, and
 * the getters and setters read and write that swatch directly. The "..." button beside a swatch
 * opens the colour picker on that swatch alone. The font lives on a wide sample, and its two
 * buttons pass that sample to the shared font and font-colour pickers. The caller fills the dialog
 * through the setters and reads the getters once it closes.
 */
#include "views/dialogs/TREditPropertiesViewFlagState.h"

#include "platform/gui/TRStaticText.h"
#include "views/dialogs/EllipsisButton.h"
#include "views/dialogs/OkCancelButtons.h"
#include "views/dialogs/SamplePicks.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A sample in bold, centred on Color.
TRStaticText* CreateFlagSample(QWidget* Parent, const QString& Name, const QString& Caption,
                               TColor Color, QSize Size)
{
    // CreateSample sets the name, caption and size; the bold font and centring are laid over that,
    // and Color becomes the sample's colour.
    TRStaticText* sample = CreateSample(Parent, Name, Caption, Size);
    TRFont font;
    font.Bold = true;
    sample->SetFont(font);
    sample->SetColor(Color);
    sample->SetAlignment(TAlignment::taCenter);
    return sample;
}
} // namespace

TREditPropertiesViewFlagState::TREditPropertiesViewFlagState(QWidget* Parent)
    : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Edit Flag view properties"));

    auto* colorGroup = new QGroupBox(QStringLiteral("Colors"), this);
    colorGroup->setObjectName(QStringLiteral("gbColors"));
    auto* colors = new QGridLayout(colorGroup);
    // The swatches fill grid rows 0 to 4 in this order, each with a starting colour that the
    // matching setter later replaces.
    stFinish = AddSwatch(*colors, 0, QStringLiteral("Finish"), Colors::clSilver);
    stGreen = AddSwatch(*colors, 1, QStringLiteral("Green"), Colors::clGreen);
    stRed = AddSwatch(*colors, 2, QStringLiteral("Red"), Colors::clRed);
    stYellow = AddSwatch(*colors, 3, QStringLiteral("Yellow"), Colors::clYellow);
    stUndefined = AddSwatch(*colors, 4, QStringLiteral("Undefined"), Colors::clInactiveCaptionText);

    auto* fontRows = new QGridLayout;
    // The font sample's caption names the four flags, and its font, colour included, is the value
    // that GetFont and SetFont reach.
    stFont = CreateFlagSample(this, QStringLiteral("stFont"),
                              QStringLiteral("Finish - Green - Red - Yellow"), Colors::clSilver,
                              QSize(377, 49));
    QPushButton* bFont = CreateEllipsisButton(QStringLiteral("bFont"), this);
    QPushButton* bFontColor = CreateEllipsisButton(QStringLiteral("bFontColor"), this);
    // Labels go in column 0, the sample in column 1 and the buttons in column 2; the font colour
    // row has no sample of its own, so that colour shows on the sample in row 0.
    fontRows->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
    fontRows->addWidget(new QLabel(QStringLiteral("Font color:"), this), 1, 0);
    fontRows->addWidget(stFont, 0, 1);
    fontRows->addWidget(bFont, 0, 2);
    fontRows->addWidget(bFontColor, 1, 2);
    connect(bFont, &QPushButton::clicked, this, &TREditPropertiesViewFlagState::bFontClick);
    connect(bFontColor, &QPushButton::clicked, this,
            &TREditPropertiesViewFlagState::bFontColorClick);

    // The colour group, the font rows and the OK/Cancel buttons stack from top to bottom.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(colorGroup);
    layout->addLayout(fontRows);
    layout->addWidget(CreateOkCancelButtons(*this));
}

// No copy of the colour is kept: the swatch's colour is the value itself, so a colour picked with
// its button is what this returns.
TColor TREditPropertiesViewFlagState::GetFinishColor() const
{
    return stFinish->GetColor();
}

void TREditPropertiesViewFlagState::SetFinishColor(TColor Value)
{
    stFinish->SetColor(Value);
}

TColor TREditPropertiesViewFlagState::GetGreenColor() const
{
    return stGreen->GetColor();
}

void TREditPropertiesViewFlagState::SetGreenColor(TColor Value)
{
    stGreen->SetColor(Value);
}

TColor TREditPropertiesViewFlagState::GetRedColor() const
{
    return stRed->GetColor();
}

void TREditPropertiesViewFlagState::SetRedColor(TColor Value)
{
    stRed->SetColor(Value);
}

TColor TREditPropertiesViewFlagState::GetYellowColor() const
{
    return stYellow->GetColor();
}

void TREditPropertiesViewFlagState::SetYellowColor(TColor Value)
{
    stYellow->SetColor(Value);
}

TColor TREditPropertiesViewFlagState::GetUndefinedColor() const
{
    return stUndefined->GetColor();
}

void TREditPropertiesViewFlagState::SetUndefinedColor(TColor Value)
{
    stUndefined->SetColor(Value);
}

// The two font buttons act on this same sample, so their picks show up here.
TRFont TREditPropertiesViewFlagState::GetFont() const
{
    return stFont->GetFont();
}

void TREditPropertiesViewFlagState::SetFont(const TRFont& Value)
{
    stFont->SetFont(Value);
}

TRStaticText* TREditPropertiesViewFlagState::AddSwatch(QGridLayout& Colors, int Row,
                                                       const QString& Flag, TColor Color)
{
    // Swatch and button become children of the widget that owns the grid, so Colors must already
    // be set on the group box before this runs.
    QWidget* group = Colors.parentWidget();
    // Names are built from the flag: for "Red", the swatch is "stRed" and the button "bColorRed".
    TRStaticText* swatch = CreateFlagSample(group, u"st" % Flag, Flag, Color, QSize(97, 25));
    QPushButton* button = CreateEllipsisButton(u"bColor" % Flag, group);
    Colors.addWidget(swatch, Row, 0);
    Colors.addWidget(button, Row, 1);
    // The lambda captures its own swatch, so each button changes the colour of its own row only.
    connect(button, &QPushButton::clicked, this,
            [this, swatch] { PickSampleColor(this, *swatch); });
    return swatch;
}

void TREditPropertiesViewFlagState::bFontClick()
{
    // The pick acts on stFont itself, which is the one place the font is held.
    PickSampleFont(this, *stFont);
}

void TREditPropertiesViewFlagState::bFontColorClick()
{
    PickSampleFontColor(this, *stFont);
}
