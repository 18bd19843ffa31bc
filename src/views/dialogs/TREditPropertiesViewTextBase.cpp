/*
 * Builds the frame that the property dialogs of the value views share. The constructor lays out
 * three "..." rows, the alignment group and OK/Cancel, leaving grid row 0 free for the member's
 * sample, which the member then places with PlaceSample. Colour, font and alignment are held here.
 * Every setter and every pick first stores the new value and then calls the member's ShowLook, so
 * the sample follows the stored values after each change. A cancelled picker returns no value and
 * leaves everything as it was.
 */
#include "views/dialogs/TREditPropertiesViewTextBase.h"

#include "platform/gui/DialogSeam.h"
#include "views/dialogs/EllipsisButton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {
// The alignment of each item of the group; any other item is left.
constexpr std::array<TAlignment, 3> AlignItems{TAlignment::taLeftJustify, TAlignment::taCenter,
                                               TAlignment::taRightJustify};
// Item i of the radio group shows AlignItemTexts[i] and stands for AlignItems[i], so the two
// arrays must keep the same order and size.
constexpr std::array<QStringView, 3> AlignItemTexts{u"left", u"center", u"right"};
} // namespace

// ShowLook is pure virtual here and no sample exists yet, so nothing in this constructor calls it;
// the first call comes from the member's PlaceSample.
TREditPropertiesViewTextBase::TREditPropertiesViewTextBase(const QString& Caption)
    : rows(new QGridLayout)
{
    setWindowTitle(Caption);
    // The text font starts bold, while the view colour starts silver and the alignment centred
    // through the member initializers.
    textFont.Bold = true;

    // These three rows take grid rows 1, 2 and 3 in this order; the align group takes row 4, so
    // nextRow ends at 5.
    AddButtonRow(QStringLiteral("StaticText1"), QStringLiteral("Font:"), QStringLiteral("bFont"),
                 &TREditPropertiesViewTextBase::bFontClick);
    AddButtonRow(QStringLiteral("StaticText4"), QStringLiteral("Font color:"),
                 QStringLiteral("bFontColor"), &TREditPropertiesViewTextBase::bFontColorClick);
    AddButtonRow(QStringLiteral("StaticText2"), QStringLiteral("Color:"),
                 QStringLiteral("bViewColor"), &TREditPropertiesViewTextBase::bViewColorClick);
    AddAlignGroup();

    // OK is the default button, so Enter in a field closes the dialog with accept.
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // Passing this dialog to the layout installs it as the dialog's layout, and rows and buttons
    // are nested inside it.
    auto* page = new QVBoxLayout(this);
    page->addLayout(rows);
    page->addLayout(buttons);
}

// Each setter stores the value before calling ShowLook, because ShowLook reads it back through the
// getters.
void TREditPropertiesViewTextBase::SetViewColor(TColor Value)
{
    viewColor = Value;
    ShowLook();
}

void TREditPropertiesViewTextBase::SetFont(const TRFont& Value)
{
    textFont = Value;
    ShowLook();
}

void TREditPropertiesViewTextBase::SetAlignment(TAlignment Value)
{
    alignment = Value;
    ShowLook();
}

void TREditPropertiesViewTextBase::PlaceSample(QWidget* Sample)
{
    // The sample spans both columns of row 0, and the ShowLook that follows is the first time the
    // look is drawn on it.
    rows->addWidget(Sample, 0, 0, 1, 2);
    ShowLook();
}

void TREditPropertiesViewTextBase::AddRow(QWidget* Label, QWidget* Field)
{
    // Label and field take columns 0 and 1 of the next free row; for example, the time base's
    // format row lands in row 5.
    rows->addWidget(Label, nextRow, 0);
    rows->addWidget(Field, nextRow, 1);
    ++nextRow;
}

void TREditPropertiesViewTextBase::bFontClick()
{
    if (const std::optional<TRFont> chosen = ModalDialogs::PickFont(this, textFont))
        SetFont(*chosen);
}

void TREditPropertiesViewTextBase::bFontColorClick()
{
    // Only the colour inside the font changes; the face, size and style stay as they were.
    if (const std::optional<TColor> chosen = ModalDialogs::PickColor(this, textFont.Color)) {
        textFont.Color = *chosen;
        ShowLook();
    }
}

void TREditPropertiesViewTextBase::bViewColorClick()
{
    if (const std::optional<TColor> chosen = ModalDialogs::PickColor(this, viewColor))
        SetViewColor(*chosen);
}

void TREditPropertiesViewTextBase::rgAlignClick(int Item)
{
    // Ids 0, 1 and 2 map to left, center and right, as AddAlignGroup assigns them; any other id
    // falls back to left justify.
    const bool known = Item >= 0 && std::size_t(Item) < AlignItems.size();
    SetAlignment(known ? AlignItems[std::size_t(Item)] : TAlignment::taLeftJustify);
}

void TREditPropertiesViewTextBase::AddButtonRow(const QString& LabelName, const QString& LabelText,
                                                const QString& ButtonName,
                                                void (TREditPropertiesViewTextBase::*Click)())
{
    auto* label = new QLabel(LabelText);
    label->setObjectName(LabelName);
    QPushButton* button = CreateEllipsisButton(ButtonName);
    // The button is the label's buddy, so focus given to the label moves to the button.
    label->setBuddy(button);
    // Click is a member-function pointer, so this one helper wires each row to its own slot.
    connect(button, &QPushButton::clicked, this, Click);
    AddRow(label, button);
}

void TREditPropertiesViewTextBase::AddAlignGroup()
{
    auto* group = new QGroupBox(QStringLiteral("align"));
    group->setObjectName(QStringLiteral("rgAlign"));
    auto* items = new QButtonGroup(group);
    auto* column = new QVBoxLayout(group);
    for (std::size_t i = 0; i < AlignItemTexts.size(); ++i) {
        auto* item = new QRadioButton(AlignItemTexts[i].toString());
        // The radio button's id is its index into AlignItems, which rgAlignClick maps back to an
        // alignment.
        items->addButton(item, int(i));
        column->addWidget(item);
    }
    // Item 0 is checked before the click signal is connected.
    items->button(0)->setChecked(true);
    // idClicked is emitted on a click, not by setChecked, so the check above stores no alignment.
    connect(items, &QButtonGroup::idClicked, this, &TREditPropertiesViewTextBase::rgAlignClick);
    // The group spans both columns of the next row, and nextRow moves past it.
    rows->addWidget(group, nextRow++, 0, 1, 2);
}
