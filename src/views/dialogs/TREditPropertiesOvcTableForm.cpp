#include "views/dialogs/TREditPropertiesOvcTableForm.h"

#include "platform/gui/TRStaticText.h"
#include "views/dialogs/OkCancelButtons.h"
#include "views/dialogs/SamplePicks.h"
#include "views/dialogs/TPBSpinEdit.h"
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
constexpr int Lowest = 1;
constexpr int Highest = 1000;
constexpr int Initial = 10;
} // namespace FieldRange

QGroupBox* CreateGroup(const QString& Name, const QString& Caption)
{
    auto* group = new QGroupBox(Caption);
    group->setObjectName(Name);
    new QGridLayout(group);
    return group;
}

QGridLayout& GridOf(QGroupBox& Group)
{
    return static_cast<QGridLayout&>(*Group.layout());
}

QCheckBox* AddCheckBox(QGroupBox& Group, int Row, const QString& Name, const QString& Caption)
{
    auto* box = new QCheckBox(Caption);
    box->setObjectName(Name);
    GridOf(Group).addWidget(box, Row, 0, 1, -1);
    return box;
}

QLabel* CreateLabel(const QString& Name, const QString& Caption)
{
    auto* label = new QLabel(Caption);
    label->setObjectName(Name);
    return label;
}

QPushButton* CreateEllipsisButton(const QString& Name)
{
    auto* button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(Name);
    button->setAutoDefault(false);
    return button;
}

// A framed label that shows a colour as its background, or a sample text in
// its colours.
TRStaticText* CreateSample(const QString& Name, const QString& Caption)
{
    auto* sample = new TRStaticText(nullptr);
    sample->setObjectName(Name);
    sample->setText(Caption);
    sample->setFrameShape(QFrame::Box);
    sample->setMinimumSize(80, 21);
    return sample;
}

// The row limit's rows field: the limit counts the header row.
int RowsOfLimit(int RowLimit)
{
    return int(std::max(qint64(RowLimit) - 1, qint64(std::numeric_limits<int>::min())));
}
} // namespace

TREditPropertiesOvcTableForm::TREditPropertiesOvcTableForm(QWidget* Parent)
    : QDialog(Parent)
{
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
    page->addWidget(CreateColorsGroup(), 0, 1, 2, 1);
    page->addWidget(CreateAlternatingGroup(), 2, 0, 1, 2);
    page->addWidget(buttons, 3, 0, 1, 2);
    UpdateRowControls();
}

void TREditPropertiesOvcTableForm::Fill(const TTableSettings& Settings, const TOvcTable* Grid)
{
    if (!Grid)
        return;
    if (Settings.maxRowLimit == 0) {
        cbNoLimit->setChecked(true);
        spEditNumberOfRows->SetValue(0);
    } else {
        spEditNumberOfRows->SetValue(RowsOfLimit(Settings.maxRowLimit));
    }
    stColor->SetColor(Grid->ColorUnused());
    stGridColor->SetColor(Grid->GridPenSet().NormalGrid.NormalColor);
    stHeaderGridColor->SetColor(Grid->GridPenSet().LockedGrid.NormalColor);
    cbEnablePaging->setChecked(Settings.enablePaging);
    speditFirstRow->SetValue(Settings.startingRow);
    UpdateRowControls();
    cbShowGrid->setChecked(Settings.showGrid);
    spEditPageTime->SetValue(Settings.pageTime);
    cbUseAlternatingColors->setChecked(Settings.useAlternatingColors);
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
    if (!cbNoLimit->isChecked() && rows >= FieldRange::Lowest) {
        settings.maxRowLimit = spEditNumberOfRows->CheckValue(rows) + 1;
        settings.enablePaging = cbEnablePaging->isChecked();
        settings.startingRow = speditFirstRow->CheckValue(speditFirstRow->Value());
    }

    Grid.SetColorUnused(stColor->GetColor());
    TOvcGridPenSet pens = Grid.GridPenSet();
    pens.NormalGrid.NormalColor = pens.NormalGrid.SecondColor = stGridColor->GetColor();
    pens.LockedGrid.NormalColor = pens.LockedGrid.SecondColor = stHeaderGridColor->GetColor();
    Grid.SetGridPenSet(pens);

    settings.showGrid = cbShowGrid->isChecked();
    settings.pageTime = spEditPageTime->CheckValue(spEditPageTime->Value());
    settings.useAlternatingColors = cbUseAlternatingColors->isChecked();
    settings.EvenFontColor = stEvenFontColor->GetFont().Color;
    settings.EvenCellColor = stEvenFontColor->GetColor();
    settings.OddFontColor = stOddFontColor->GetFont().Color;
    settings.OddCellColor = stOddFontColor->GetColor();
    return settings;
}

void TREditPropertiesOvcTableForm::ShowLineColor()
{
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
    for (QWidget* control : std::initializer_list<QWidget*>{
             spEditNumberOfRows, speditFirstRow, spEditPageTime, l_spEditNumberOfRows,
             l_speditFirstRow, l_spEditPageTime, cbEnablePaging})
        control->setEnabled(limited);
}

QGroupBox* TREditPropertiesOvcTableForm::CreateRowsGroup()
{
    QGroupBox* group = CreateGroup(QStringLiteral("GroupBox1"), QStringLiteral("rows"));
    cbNoLimit = AddCheckBox(*group, 0, QStringLiteral("cbNoLimit"),
                            QStringLiteral("No limit is number of rows"));
    connect(cbNoLimit, &QCheckBox::toggled, this, &TREditPropertiesOvcTableForm::UpdateRowControls);
    spEditNumberOfRows = AddSpinEdit(*group, 1, QStringLiteral("spEditNumberOfRows"),
                                     QStringLiteral("number of rows:"), l_spEditNumberOfRows);
    speditFirstRow = AddSpinEdit(*group, 2, QStringLiteral("speditFirstRow"),
                                 QStringLiteral("first row"), l_speditFirstRow);
    return group;
}

QGroupBox* TREditPropertiesOvcTableForm::CreatePagingGroup()
{
    QGroupBox* group = CreateGroup(QStringLiteral("gbPaging"), QStringLiteral("paging"));
    cbEnablePaging =
        AddCheckBox(*group, 0, QStringLiteral("cbEnablePaging"), QStringLiteral("enable paging"));
    spEditPageTime = AddSpinEdit(*group, 1, QStringLiteral("spEditPageTime"),
                                 QStringLiteral("paging time"), l_spEditPageTime);
    return group;
}

QGroupBox* TREditPropertiesOvcTableForm::CreateColorsGroup()
{
    QGroupBox* group = CreateGroup(QStringLiteral("GroupBox3"), QStringLiteral("colors"));
    stColor =
        AddSwatch(*group, 0, u"StaticText6", u"background Color:", u"bCelltextColor", u"stColor");
    stGridColor =
        AddSwatch(*group, 1, u"StaticText1", u"cell grid Color:", u"bGridColor", u"stGridColor");
    stHeaderGridColor = AddSwatch(*group, 2, u"StaticText2", u"header grid Color:", u"Button1",
                                  u"stHeaderGridColor");
    cbShowGrid = AddCheckBox(*group, 3, QStringLiteral("cbShowGrid"), QStringLiteral("show grid"));
    return group;
}

QGroupBox* TREditPropertiesOvcTableForm::CreateAlternatingGroup()
{
    QGroupBox* group =
        CreateGroup(QStringLiteral("GroupBox4"), QStringLiteral("Alternating colors"));
    cbUseAlternatingColors = AddCheckBox(*group, 0, QStringLiteral("cbUseAlternatingColors"),
                                         QStringLiteral("use alternating colors"));
    GridOf(*group).addWidget(CreateRowColorsGroup(QStringLiteral("GroupBox5"),
                                                  QStringLiteral("even rows"), u"Even",
                                                  stEvenFontColor, stEvenCellColor),
                             1, 0);
    GridOf(*group).addWidget(CreateRowColorsGroup(QStringLiteral("GroupBox6"),
                                                  QStringLiteral("odd rows"), u"Odd",
                                                  stOddFontColor, stOddCellColor),
                             1, 1);
    return group;
}

QGroupBox* TREditPropertiesOvcTableForm::CreateLineColorGroup()
{
    QGroupBox* group = CreateGroup(QStringLiteral("gbColor"), QStringLiteral("line color"));
    stLineColor =
        AddSwatch(*group, 0, u"StaticText3", u"line color:", u"bLineColor", u"stLineColor");
    return group;
}

QGroupBox* TREditPropertiesOvcTableForm::CreateRowColorsGroup(const QString& Name,
                                                              const QString& Caption,
                                                              QStringView Side,
                                                              TRStaticText*& FontSample,
                                                              TRStaticText*& CellSample)
{
    QGroupBox* group = CreateGroup(Name, Caption);
    FontSample = CreateSample(u"st" % Side % u"FontColor", QStringLiteral("Font color:"));
    CellSample = CreateSample(u"st" % Side % u"CellColor", QStringLiteral("Cell color:"));
    QPushButton* fontButton = CreateEllipsisButton(u"b" % Side % u"FontColor");
    QPushButton* cellButton = CreateEllipsisButton(u"b" % Side % u"CellColor");
    QGridLayout& rows = GridOf(*group);
    rows.addWidget(FontSample, 0, 0);
    rows.addWidget(fontButton, 0, 1);
    rows.addWidget(CellSample, 1, 0);
    rows.addWidget(cellButton, 1, 1);
    connect(fontButton, &QPushButton::clicked, this, [this, FontSample, CellSample] {
        if (PickSampleFontColor(this, *FontSample))
            SetSampleFontColor(*CellSample, FontSample->GetFont().Color);
    });
    connect(cellButton, &QPushButton::clicked, this, [this, FontSample, CellSample] {
        if (PickSampleColor(this, *FontSample))
            CellSample->SetColor(FontSample->GetColor());
    });
    return group;
}

TRStaticText* TREditPropertiesOvcTableForm::AddSwatch(QGroupBox& Group, int Row,
                                                      QStringView LabelName, QStringView Caption,
                                                      QStringView ButtonName,
                                                      QStringView SwatchName)
{
    QLabel* label = CreateLabel(LabelName.toString(), Caption.toString());
    QPushButton* button = CreateEllipsisButton(ButtonName.toString());
    TRStaticText* swatch = CreateSample(SwatchName.toString(), QString());
    swatch->setAccessibleName(label->text());
    label->setBuddy(button);
    QGridLayout& rows = GridOf(Group);
    rows.addWidget(label, Row, 0);
    rows.addWidget(button, Row, 1);
    rows.addWidget(swatch, Row, 2);
    connect(button, &QPushButton::clicked, this,
            [this, swatch] { PickSampleColor(this, *swatch); });
    return swatch;
}

TPBSpinEdit* TREditPropertiesOvcTableForm::AddSpinEdit(QGroupBox& Group, int Row,
                                                       const QString& Name, const QString& Caption,
                                                       QLabel*& Label)
{
    Label = CreateLabel(u"l_" % Name, Caption);
    auto* field = new TPBSpinEdit;
    field->setObjectName(Name);
    field->SetMinValue(FieldRange::Lowest);
    field->SetMaxValue(FieldRange::Highest);
    field->SetValue(FieldRange::Initial);
    Label->setBuddy(field);
    GridOf(Group).addWidget(Label, Row, 0);
    GridOf(Group).addWidget(field, Row, 1);
    return field;
}
