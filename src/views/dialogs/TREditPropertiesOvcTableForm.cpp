/*
 * Edits a table view's row limit, first row, paging, grid colours and alternating row colours,
 * with a variant that shows a line colour for the at-the-line table. The constructor builds each
 * group with TRGroupRows and keeps the controls in members. Fill loads a TTableSettings and the
 * grid's colours, and ReadBack returns new settings and writes the background and grid-line
 * colours into the grid. The "No limit" box enables or disables the row and paging controls
 * through UpdateRowControls. Each alternating pair keeps both of its colours in its font sample,
 * which ReadBack reads; the cell sample mirrors them.
 */
#include "views/dialogs/TREditPropertiesOvcTableForm.h"

#include "platform/gui/TRStaticText.h"
#include "views/dialogs/EllipsisButton.h"
#include "views/dialogs/OkCancelButtons.h"
#include "views/dialogs/SamplePicks.h"
#include "views/dialogs/TPBSpinEdit.h"
#include "views/dialogs/TRGroupRows.h"
#include "views/tables/TOvcTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace {
namespace FieldRange {
// All three spin fields (rows, first row and page time) share this range and start at 10, and
// ReadBack clamps their text into it with CheckValue.
constexpr int Lowest = 1;
constexpr int Highest = 1000;
constexpr int Initial = 10;
} // namespace FieldRange

constexpr QSize SampleSize(80, 21);

QCheckBox* CreateCheckBox(const QString& Name, const QString& Caption)
{
    auto* box = new QCheckBox(Caption);
    box->setObjectName(Name);
    return box;
}

// The range is set before the value because SetValue clamps with CheckValue. With both bounds
// still at their initial 0, no bound would apply and the value would be taken as is.
TPBSpinEdit* CreateSpinEdit(const QString& Name)
{
    auto* field = new TPBSpinEdit;
    field->setObjectName(Name);
    field->SetMinValue(FieldRange::Lowest);
    field->SetMaxValue(FieldRange::Highest);
    field->SetValue(FieldRange::Initial);
    return field;
}

// The row limit's rows field: the limit counts the header row.
int RowsOfLimit(int RowLimit)
{
    // The subtraction is done in 64 bits so the lowest int does not wrap. For example, 11 gives
    // 10, 1 gives 0, and std::numeric_limits<int>::min() stays at that minimum.
    return int(std::max(qint64(RowLimit) - 1, qint64(std::numeric_limits<int>::min())));
}
} // namespace

TREditPropertiesOvcTableForm::TREditPropertiesOvcTableForm(QWidget* Parent)
    : QDialog(Parent)
{
    // gbPaging and gbColor take the same grid cell below; gbColor stays hidden until ShowLineColor
    // swaps them.
    gbPaging = CreatePagingGroup();
    gbColor = CreateLineColorGroup();
    gbColor->hide();
    QDialogButtonBox* buttons = CreateOkCancelButtons(*this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtn1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtn2"));

    auto* page = new QGridLayout(this);
    page->addWidget(CreateRowsGroup(), 0, 0);
    page->addWidget(gbPaging, 1, 0);
    page->addWidget(gbColor, 1, 0);
    // The colours group spans rows 0 and 1 of the second column, while the alternating group and
    // the buttons span both columns.
    page->addWidget(CreateColorsGroup(), 0, 1, 2, 1);
    page->addWidget(CreateAlternatingGroup(), 2, 0, 1, 2);
    page->addWidget(buttons, 3, 0, 1, 2);
    // cbNoLimit starts unchecked, so this enables every row control.
    UpdateRowControls();
}

void TREditPropertiesOvcTableForm::Fill(const TTableSettings& Settings, const TOvcTable* Grid)
{
    if (!Grid)
        return;
    // A limit of 0 means no limit. The rows field is then given 0, which SetValue brings up to 1,
    // the field's lowest value.
    if (Settings.maxRowLimit == 0) {
        cbNoLimit->setChecked(true);
        spEditNumberOfRows->SetValue(0);
    } else {
        // For example, a limit of 11 (the header plus 10 rows) shows 10, and any limit above 1001
        // shows 1000 after clamping.
        spEditNumberOfRows->SetValue(RowsOfLimit(Settings.maxRowLimit));
    }
    stColor->SetColor(Grid->ColorUnused());
    stGridColor->SetColor(Grid->GridPenSet().NormalGrid.NormalColor);
    stHeaderGridColor->SetColor(Grid->GridPenSet().LockedGrid.NormalColor);
    cbEnablePaging->setChecked(Settings.enablePaging);
    speditFirstRow->SetValue(Settings.startingRow);
    // Brings the enabled state in line with cbNoLimit whether or not the setChecked above emitted
    // toggled.
    UpdateRowControls();
    cbShowGrid->setChecked(Settings.showGrid);
    spEditPageTime->SetValue(Settings.pageTime);
    cbUseAlternatingColors->setChecked(Settings.useAlternatingColors);
    // Both samples of a pair get both colours: the font sample is the one ReadBack reads, and the
    // cell sample mirrors it.
    for (TRStaticText* sample : {stEvenFontColor, stEvenCellColor}) {
        SetSampleFontColor(*sample, Settings.EvenFontColor);
        sample->SetColor(Settings.EvenCellColor);
    }
    for (TRStaticText* sample : {stOddFontColor, stOddCellColor}) {
        SetSampleFontColor(*sample, Settings.OddFontColor);
        sample->SetColor(Settings.OddCellColor);
    }
}

TREditPropertiesOvcTableForm::TTableSettings
TREditPropertiesOvcTableForm::ReadBack(TOvcTable& Grid) const
{
    TTableSettings settings;
    // A field confirmed with Enter has not been brought into range yet.
    const int rows = spEditNumberOfRows->Value();
    // With "No limit" unchecked and a rows value of at least 1, the value is clamped to 1..1000
    // and the header row is added. For example, text "5000" gives 1000 and a limit of 1001, while
    // "0" or a non-number falls to the else branch as if no limit were chosen.
    if (!cbNoLimit->isChecked() && rows >= FieldRange::Lowest) {
        settings.maxRowLimit = spEditNumberOfRows->CheckValue(rows) + 1;
        settings.enablePaging = cbEnablePaging->isChecked();
        // The first row is read only when there is a limit, and its raw text is clamped the same
        // way.
        settings.startingRow = speditFirstRow->CheckValue(speditFirstRow->Value());
    } else {
        // Without a limit, paging is forced off and the first row back to 1, whatever those
        // controls show.
        settings.maxRowLimit = 0;
        settings.enablePaging = false;
        settings.startingRow = 1;
    }

    // The grid's colours are written whatever the row settings are.
    Grid.SetColorUnused(stColor->GetColor());
    TOvcGridPenSet pens = Grid.GridPenSet();
    // NormalColor and SecondColor of each pen get the same swatch colour.
    pens.NormalGrid.NormalColor = pens.NormalGrid.SecondColor = stGridColor->GetColor();
    pens.LockedGrid.NormalColor = pens.LockedGrid.SecondColor = stHeaderGridColor->GetColor();
    Grid.SetGridPenSet(pens);

    settings.showGrid = cbShowGrid->isChecked();
    // The page time is clamped to 1..1000 even while its field is disabled by "No limit".
    settings.pageTime = spEditPageTime->CheckValue(spEditPageTime->Value());
    settings.useAlternatingColors = cbUseAlternatingColors->isChecked();
    // Both colours of each side come from the font sample, which the pair's two buttons always
    // update first.
    settings.EvenFontColor = stEvenFontColor->GetFont().Color;
    settings.EvenCellColor = stEvenFontColor->GetColor();
    settings.OddFontColor = stOddFontColor->GetFont().Color;
    settings.OddCellColor = stOddFontColor->GetColor();
    return settings;
}

void TREditPropertiesOvcTableForm::ShowLineColor()
{
    // The line-colour variant drops paging, "No limit" and the first row, and gbColor takes
    // gbPaging's grid cell.
    for (QWidget* control :
         std::initializer_list<QWidget*>{gbPaging, cbNoLimit, l_speditFirstRow, speditFirstRow})
        control->hide();
    gbColor->show();
}

void TREditPropertiesOvcTableForm::SetLineColor(TColor Value)
{
    stLineColor->SetColor(Value);
}

TColor TREditPropertiesOvcTableForm::GetLineColor() const
{
    return stLineColor->GetColor();
}

void TREditPropertiesOvcTableForm::UpdateRowControls()
{
    const bool limited = !cbNoLimit->isChecked();
    // The labels and the paging switch are disabled along with the fields, so the whole row
    // section follows "No limit".
    for (QWidget* control : std::initializer_list<QWidget*>{
             spEditNumberOfRows, speditFirstRow, spEditPageTime, l_spEditNumberOfRows,
             l_speditFirstRow, l_spEditPageTime, cbEnablePaging})
        control->setEnabled(limited);
}

QGroupBox* TREditPropertiesOvcTableForm::CreateRowsGroup()
{
    TRGroupRows rows(QStringLiteral("GroupBox1"), QStringLiteral("rows"));
    cbNoLimit =
        CreateCheckBox(QStringLiteral("cbNoLimit"), QStringLiteral("No limit is number of rows"));
    // Toggling "No limit" re-runs UpdateRowControls, keeping the enabled state in step with the
    // box.
    connect(cbNoLimit, &QCheckBox::toggled, this, &TREditPropertiesOvcTableForm::UpdateRowControls);
    rows.Add(cbNoLimit);
    spEditNumberOfRows = CreateSpinEdit(QStringLiteral("spEditNumberOfRows"));
    // The returned label is kept so UpdateRowControls and ShowLineColor can disable or hide it
    // together with its field.
    l_spEditNumberOfRows = rows.Add(QStringLiteral("l_spEditNumberOfRows"),
                                    QStringLiteral("number of rows:"), spEditNumberOfRows);
    speditFirstRow = CreateSpinEdit(QStringLiteral("speditFirstRow"));
    l_speditFirstRow =
        rows.Add(QStringLiteral("l_speditFirstRow"), QStringLiteral("first row"), speditFirstRow);
    return rows.Group();
}

QGroupBox* TREditPropertiesOvcTableForm::CreatePagingGroup()
{
    TRGroupRows rows(QStringLiteral("gbPaging"), QStringLiteral("paging"));
    cbEnablePaging =
        CreateCheckBox(QStringLiteral("cbEnablePaging"), QStringLiteral("enable paging"));
    rows.Add(cbEnablePaging);
    spEditPageTime = CreateSpinEdit(QStringLiteral("spEditPageTime"));
    l_spEditPageTime =
        rows.Add(QStringLiteral("l_spEditPageTime"), QStringLiteral("paging time"), spEditPageTime);
    return rows.Group();
}

QGroupBox* TREditPropertiesOvcTableForm::CreateColorsGroup()
{
    TRGroupRows rows(QStringLiteral("GroupBox3"), QStringLiteral("colors"));
    // AddSwatch connects each button to a colour pick on its own swatch.
    stColor = AddSwatch(rows, u"StaticText6", u"background Color:", u"bCelltextColor", u"stColor");
    stGridColor =
        AddSwatch(rows, u"StaticText1", u"cell grid Color:", u"bGridColor", u"stGridColor");
    stHeaderGridColor =
        AddSwatch(rows, u"StaticText2", u"header grid Color:", u"Button1", u"stHeaderGridColor");
    cbShowGrid = CreateCheckBox(QStringLiteral("cbShowGrid"), QStringLiteral("show grid"));
    rows.Add(cbShowGrid);
    return rows.Group();
}

QGroupBox* TREditPropertiesOvcTableForm::CreateAlternatingGroup()
{
    TRGroupRows rows(QStringLiteral("GroupBox4"), QStringLiteral("Alternating colors"));
    cbUseAlternatingColors = CreateCheckBox(QStringLiteral("cbUseAlternatingColors"),
                                            QStringLiteral("use alternating colors"));
    rows.Add(cbUseAlternatingColors);
    // The even and odd groups sit side by side in one row, and their samples reach the member
    // pointers through the reference parameters.
    rows.Add(CreateRowColorsGroup(QStringLiteral("GroupBox5"), QStringLiteral("even rows"), u"Even",
                                  stEvenFontColor, stEvenCellColor),
             CreateRowColorsGroup(QStringLiteral("GroupBox6"), QStringLiteral("odd rows"), u"Odd",
                                  stOddFontColor, stOddCellColor));
    return rows.Group();
}

QGroupBox* TREditPropertiesOvcTableForm::CreateLineColorGroup()
{
    TRGroupRows rows(QStringLiteral("gbColor"), QStringLiteral("line color"));
    stLineColor = AddSwatch(rows, u"StaticText3", u"line color:", u"bLineColor", u"stLineColor");
    return rows.Group();
}

QGroupBox* TREditPropertiesOvcTableForm::CreateRowColorsGroup(const QString& Name,
                                                              const QString& Caption,
                                                              QStringView Side,
                                                              TRStaticText*& FontSample,
                                                              TRStaticText*& CellSample)
{
    TRGroupRows rows(Name, Caption);
    // Side builds the object names: "Even" gives stEvenFontColor, stEvenCellColor, bEvenFontColor
    // and bEvenCellColor.
    FontSample = CreateSample(nullptr, u"st" % Side % u"FontColor", QStringLiteral("Font color:"),
                              SampleSize);
    CellSample = CreateSample(nullptr, u"st" % Side % u"CellColor", QStringLiteral("Cell color:"),
                              SampleSize);
    QPushButton* fontButton = CreateEllipsisButton(u"b" % Side % u"FontColor");
    QPushButton* cellButton = CreateEllipsisButton(u"b" % Side % u"CellColor");
    rows.Add(FontSample, fontButton);
    rows.Add(CellSample, cellButton);
    // Both pointers are assigned above, so the lambdas capture the new samples. The picked font
    // colour is copied to the cell sample only when the pick succeeded.
    connect(fontButton, &QPushButton::clicked, this, [this, FontSample, CellSample] {
        if (PickSampleFontColor(this, *FontSample))
            SetSampleFontColor(*CellSample, FontSample->GetFont().Color);
    });
    connect(cellButton, &QPushButton::clicked, this, [this, FontSample, CellSample] {
        // The cell colour is also picked into the font sample and then mirrored into the cell
        // sample, so the font sample holds both colours for ReadBack.
        if (PickSampleColor(this, *FontSample))
            CellSample->SetColor(FontSample->GetColor());
    });
    return rows.Group();
}

TRStaticText* TREditPropertiesOvcTableForm::AddSwatch(TRGroupRows& Rows, QStringView LabelName,
                                                      QStringView Caption, QStringView ButtonName,
                                                      QStringView SwatchName)
{
    QPushButton* button = CreateEllipsisButton(ButtonName.toString());
    TRStaticText* swatch = CreateSample(nullptr, SwatchName.toString(), QString(), SampleSize);
    // The swatch shows no text, so the caption becomes its accessible name.
    swatch->setAccessibleName(Caption.toString());
    Rows.Add(LabelName.toString(), Caption.toString(), button, swatch);
    // The pick changes only the swatch; ReadBack carries the colour to the grid.
    connect(button, &QPushButton::clicked, this,
            [this, swatch] { PickSampleColor(this, *swatch); });
    return swatch;
}
