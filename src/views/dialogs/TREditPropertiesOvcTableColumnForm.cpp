/*
 * Edits one column of a TOvcTable: the heading's text, font, colour and alignment, the header
 * row's shared word-wrap switch, and the cells' font, colours, alignment and word wrap. Fill
 * copies the grid's values into the controls, and Apply writes them back. Both do nothing for a
 * position outside 0..ColCount()-1. The heading's font and colour are held in headerFont and
 * headerColor and previewed on eText by ShowHeaderLook. The cell font and colours are held in the
 * sample stCelltextFont until Apply reads them, so the "..." buttons change only the dialog and
 * the grid changes only in Apply.
 */
#include "views/dialogs/TREditPropertiesOvcTableColumnForm.h"

#include "platform/gui/DialogSeam.h"
#include "platform/gui/TRStaticText.h"
#include "views/dialogs/EllipsisButton.h"
#include "views/dialogs/LineEdit.h"
#include "views/dialogs/OkCancelButtons.h"
#include "views/dialogs/SamplePicks.h"
#include "views/dialogs/TRGroupRows.h"
#include "views/tables/TOvcTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {
// Room for the sample text at the usual cell font sizes.
constexpr QSize SampleSize(180, 40);

// The grid's cell adjustments in their order.
constexpr std::array<QStringView, 10> AdjustTexts{
    u"Default", u"Top Left",     u"Top Center",  u"Top Right",     u"Center Left",
    u"Center",  u"Center Right", u"Bottom Left", u"Bottom Center", u"Bottom Right"};

// A "..." button that runs Click.
template <class Dialog>
QPushButton* CreateClickButton(const QString& Name, Dialog* Owner, void (Dialog::*Click)())
{
    // Owner is the connection's context, so the click stops reaching Click once the dialog is
    // destroyed.
    QPushButton* button = CreateEllipsisButton(Name);
    QObject::connect(button, &QPushButton::clicked, Owner, Click);
    return button;
}

// The item index equals the TOvcTblAdjust value: Fill sets the index from the enum and AdjustOf
// casts it back, so AdjustTexts must keep the enum's order.
QComboBox* CreateAdjustList(const QString& Name)
{
    auto* list = new QComboBox;
    list->setObjectName(Name);
    for (QStringView text : AdjustTexts)
        list->addItem(text.toString());
    return list;
}

QCheckBox* CreateWordWrap(const QString& Name)
{
    auto* box = new QCheckBox(QStringLiteral("word wrap"));
    box->setObjectName(Name);
    return box;
}

// The adjustment chosen in List; Default while it shows none.
TOvcTblAdjust AdjustOf(const QComboBox& List)
{
    // currentIndex() is -1 while the list shows no item, and clamping to 0 maps that to Default.
    // For example, -1 gives TOvcTblAdjust(0), and index 4, shown as Center Left, gives
    // TOvcTblAdjust(4).
    return TOvcTblAdjust(std::max(List.currentIndex(), 0));
}
} // namespace

// The controls are built in the initializer list so the group rows below can place them; the
// sample starts with its fixed letters at SampleSize.
TREditPropertiesOvcTableColumnForm::TREditPropertiesOvcTableColumnForm(QWidget* Parent)
    : QDialog(Parent)
    , eText(CreateLineEdit(QStringLiteral("eText")))
    , cbHeadingAlign(CreateAdjustList(QStringLiteral("cbHeadingAlign")))
    , cbHeadingWordwrap(CreateWordWrap(QStringLiteral("cbHeadingWordwrap")))
    , stCelltextFont(CreateSample(nullptr, QStringLiteral("stCelltextFont"),
                                  QStringLiteral("Aa Bb Cc Dd Ee Ff Gg"), SampleSize))
    , cbcellTextAlign(CreateAdjustList(QStringLiteral("cbcellTextAlign")))
    , cbCelltextWordwrap(CreateWordWrap(QStringLiteral("cbCelltextWordwrap")))
{
    using Form = TREditPropertiesOvcTableColumnForm;
    setWindowTitle(QStringLiteral("Edit column properties: "));
    // Lets eventFilter see the sample's mouse releases, so a left click on the sample opens the
    // same cell font colour pick as its button.
    stCelltextFont->installEventFilter(this);

    TRGroupRows caption(QStringLiteral("GroupBox1"), QStringLiteral("Caption"));
    caption.Add(QStringLiteral("StaticText1"), QStringLiteral("Text:"), eText);
    caption.Add(QStringLiteral("StaticText2"), QStringLiteral("Font:"),
                CreateClickButton(QStringLiteral("bHeaderFont"), this, &Form::bHeaderFontClick));
    caption.Add(QStringLiteral("StaticText8"), QStringLiteral("Font color:"),
                CreateClickButton(QStringLiteral("bFontColor"), this, &Form::bFontColorClick));
    caption.Add(QStringLiteral("StaticText3"), QStringLiteral("Color:"),
                CreateClickButton(QStringLiteral("bHeaderColor"), this, &Form::bHeaderColorClick));
    caption.Add(QStringLiteral("StaticText5"), QStringLiteral("Align:"), cbHeadingAlign);
    caption.Add(cbHeadingWordwrap);

    TRGroupRows cellText(QStringLiteral("gbText"), QStringLiteral("Cell text"));
    // The sample is passed with the font button, so it sits in the cell text's Font row.
    cellText.Add(
        QStringLiteral("StaticText4"), QStringLiteral("Font:"),
        CreateClickButton(QStringLiteral("bCelltextFont"), this, &Form::bCelltextFontClick),
        stCelltextFont);
    cellText.Add(
        QStringLiteral("StaticText9"), QStringLiteral("Font color:"),
        CreateClickButton(QStringLiteral("bCellFontColor"), this, &Form::bCellFontColorClick));
    cellText.Add(
        QStringLiteral("StaticText6"), QStringLiteral("Color:"),
        CreateClickButton(QStringLiteral("bCelltextColor"), this, &Form::bCelltextColorClick));
    cellText.Add(QStringLiteral("StaticText7"), QStringLiteral("Align:"), cbcellTextAlign);
    cellText.Add(cbCelltextWordwrap);

    // The Ok and Cancel buttons are renamed after creation so they carry the names BitBtn1 and
    // BitBtn2.
    QDialogButtonBox* buttons = CreateOkCancelButtons(*this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtn1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtn2"));

    auto* page = new QVBoxLayout(this);
    page->addWidget(caption.Group());
    page->addWidget(cellText.Group());
    page->addWidget(buttons);
    // Shows the default headerFont on clBtnFace until Fill replaces them, which happens only when
    // the column has extra settings.
    ShowHeaderLook();
}

void TREditPropertiesOvcTableColumnForm::Fill(const TOvcTable* Grid, int Position)
{
    // The check comes before any control changes, so an invalid call leaves the dialog as it was.
    if (!Grid || Position < 0 || Position >= Grid->ColCount())
        return;
    const TOvcTCColHead& header = Grid->LockedRowsCell();
    // value() gives an empty string when the header holds fewer than Position + 1 headings, so a
    // column without a heading shows an empty field.
    eText->setText(header.Headings.value(Position));
    const TOvcTableColumn& column = Grid->Column(Position);
    // Heading font, colour and alignment exist only in the column's extra settings. Without them
    // the dialog keeps its current heading look, and Apply writes none of them back.
    if (const TRExtraColumnSettings* settings = column.ColumnObject()) {
        headerFont = settings->HeaderFont();
        headerColor = settings->HeaderColor();
        cbHeadingAlign->setCurrentIndex(int(settings->HeaderAdjust()));
        ShowHeaderLook();
    }
    // The header row has one word-wrap switch for all columns, so this box reflects every column's
    // heading.
    cbHeadingWordwrap->setChecked(header.UseWordWrap);
    // Only a string cell carries a font and word wrap; for other cells the sample keeps its font
    // and the box keeps its state.
    if (const TOvcTCString* text = column.StringCell()) {
        stCelltextFont->SetFont(text->Font);
        cbCelltextWordwrap->setChecked(text->UseWordWrap);
    }
    // The default cell supplies the sample's background colour and the cell alignment.
    if (const TOvcTableCell* cell = column.DefaultCell()) {
        stCelltextFont->SetColor(cell->Color);
        cbcellTextAlign->setCurrentIndex(int(cell->Adjust));
    }
}

void TREditPropertiesOvcTableColumnForm::Apply(TOvcTable& Grid, int Position) const
{
    if (Position < 0 || Position >= Grid.ColCount())
        return;
    TOvcTCColHead& header = Grid.LockedRowsCell();
    // Headings can be shorter than the column count, so padding with empty strings makes Position
    // writable. For example, 3 headings and Position 5 resize to 6, leaving entries 3 and 4 empty.
    if (header.Headings.size() <= Position)
        header.Headings.resize(Position + 1);
    header.Headings[Position] = eText->text();
    TOvcTableColumn& column = Grid.Column(Position);
    if (TRExtraColumnSettings* settings = column.ColumnObject()) {
        // HeaderFont() is assigned in place, while the colour and the alignment go through
        // setters.
        settings->HeaderFont() = headerFont;
        settings->SetHeaderColor(headerColor);
        settings->SetHeaderAdjust(AdjustOf(*cbHeadingAlign));
    }
    // Writing the header's switch changes the wrap of every column's heading, not only this one.
    header.UseWordWrap = cbHeadingWordwrap->isChecked();
    if (TOvcTCString* text = column.StringCell()) {
        text->Font = stCelltextFont->GetFont();
        text->UseWordWrap = cbCelltextWordwrap->isChecked();
    }
    if (TOvcTableCell* cell = column.DefaultCell()) {
        cell->Color = stCelltextFont->GetColor();
        cell->Adjust = AdjustOf(*cbcellTextAlign);
    }
    // Both invalidations come after all writes, so the repaint sees the new values.
    Grid.InvalidateColumn(Position);
    Grid.InvalidateTable();
}

bool TREditPropertiesOvcTableColumnForm::eventFilter(QObject* Watched, QEvent* Event)
{
    // Only a left release inside the sample's rectangle counts, so pressing on the sample and
    // releasing outside it opens nothing.
    if (Watched == stCelltextFont && Event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(Event);
        if (release->button() == Qt::LeftButton &&
            stCelltextFont->rect().contains(release->position().toPoint())) {
            bCellFontColorClick();
            // Returning true keeps the sample from handling the release itself.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TREditPropertiesOvcTableColumnForm::ShowHeaderLook()
{
    // eText previews the heading: its font is headerFont, its text colour the font's pen colour
    // and its background headerColor.
    eText->setFont(headerFont.ToQFont());
    QPalette colors = eText->palette();
    colors.setColor(QPalette::Text, headerFont.PenColor());
    colors.setColor(QPalette::Base, ToQColor(headerColor, colors.color(QPalette::Base)));
    eText->setPalette(colors);
}

void TREditPropertiesOvcTableColumnForm::bHeaderFontClick()
{
    // An empty result means the pick was cancelled, so headerFont and the preview stay as they
    // were.
    if (const std::optional<TRFont> font = ModalDialogs::PickFont(this, headerFont)) {
        headerFont = *font;
        ShowHeaderLook();
    }
}

void TREditPropertiesOvcTableColumnForm::bFontColorClick()
{
    // Only the font's colour changes here; the rest of headerFont is kept.
    if (const std::optional<TColor> color = ModalDialogs::PickColor(this, headerFont.Color)) {
        headerFont.Color = *color;
        ShowHeaderLook();
    }
}

void TREditPropertiesOvcTableColumnForm::bHeaderColorClick()
{
    if (const std::optional<TColor> color = ModalDialogs::PickColor(this, headerColor)) {
        headerColor = *color;
        ShowHeaderLook();
    }
}

void TREditPropertiesOvcTableColumnForm::bCelltextFontClick()
{
    // The cell-side picks act on stCelltextFont itself, which holds the cell font and colours
    // until Apply reads them with GetFont and GetColor.
    PickSampleFont(this, *stCelltextFont);
}

void TREditPropertiesOvcTableColumnForm::bCellFontColorClick()
{
    PickSampleFontColor(this, *stCelltextFont);
}

void TREditPropertiesOvcTableColumnForm::bCelltextColorClick()
{
    PickSampleColor(this, *stCelltextFont);
}
