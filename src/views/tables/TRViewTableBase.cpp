#include "views/tables/TRViewTableBase.h"

#include "platform/gui/DialogSeam.h"
#include "platform/gui/TRPanel.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/PersonNames.h"
#include "views/dialogs/TREditPropertiesOvcTableColumnForm.h"
#include "views/layoutfile/ColorText.h"
#include "views/layoutfile/XmlFunctions.h"
#include "views/layoutfile/ViewBounds.h"

#include <QAction>
#include <QDomElement>
#include <QMenu>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <utility>

namespace {
// The background beyond the cells: the layout panel's colour when the table
// stands on it.
TColor ColorUnusedFor(const QWidget* Parent)
{
    const auto* panel = qobject_cast<const TRPanel*>(Parent);
    return panel ? panel->GetColor() : Colors::clWhite;
}

void SetPenColors(TOvcTable& Table, TOvcGridPen TOvcGridPenSet::*Pen, TColor Color)
{
    TOvcGridPenSet pens = Table.GridPenSet();
    (pens.*Pen).NormalColor = Color;
    (pens.*Pen).SecondColor = Color;
    Table.SetGridPenSet(pens);
}
} // namespace

TRViewTableBase::TRViewTableBase(QWidget* Parent, QString ReceiverName, QStringList Channels,
                                 QStringList Captions, XmlColumnNumber Number, bool EndUserMode)
    : TRViewBase(std::move(ReceiverName), new TOvcTable(Parent), std::move(Channels), EndUserMode)
    , captions(std::move(Captions))
    , columnNumber(Number)
    , endUserMode(EndUserMode)
{
    cellText.reserve(TableLimits::CellTextLimit);
    BuildPopupMenu();

    TOvcTable* table = GetTable();
    table->hide();
    table->SetDisplayOnly(true);
    table->SetColorUnused(ColorUnusedFor(Parent));
    table->SetLockedCols(0);
    table->SetColCount(int(captions.size()));
    table->SetOptions(EndUserMode ? TOvcTblOption::otoNoColResizing
                                  : TOvcTblOption::otoAllowColMoves);
    table->SetOnGetCellData([this](int Row, int Col) { return GetCellData(Row, Col); });
    table->SetOnGetCellAttributes([this](int Row, int Col, TOvcCellAttributes& Attributes) {
        GetCellAttributes(Row, Col, Attributes);
    });
    table->SetOnKeyDown(
        [this](int Key, Qt::KeyboardModifiers Modifiers) { TableKeyDown(Key, Modifiers); });
    TOvcTCColHead& head = table->LockedRowsCell();
    head.ShowLetters = false;
    head.Headings = captions;
}

TRViewTableBase::~TRViewTableBase()
{
    DropTable();
}

void TRViewTableBase::LoadFromXml(const QDomElement& ClassName)
{
    TOvcTable* table = GetTable();
    if (!table)
        return;
    table->LockRedraw();
    const auto unlock = qScopeGuard([table] { table->UnlockRedraw(); });
    TRViewBase::LoadFromXml(ClassName);
}

void TRViewTableBase::SetShowGrid(bool Value)
{
    showGrid = Value;
    TOvcTable* table = GetTable();
    if (!table)
        return;
    TOvcGridPenSet pens = table->GridPenSet();
    const TOvcGridEffect lines = Value ? TOvcGridEffect::geBoth : TOvcGridEffect::geNone;
    pens.NormalGrid.Effect = lines;
    pens.LockedGrid.Effect = lines;
    pens.CellWhenFocused.Effect = TOvcGridEffect::geNone;
    pens.CellWhenUnfocused.Effect = TOvcGridEffect::geNone;
    table->SetGridPenSet(pens);
}

void TRViewTableBase::SetRowHeight(int Value)
{
    if (TOvcTable* table = GetTable())
        table->SetDefaultRowHeight(std::min(Value, MostRowHeight));
}

void TRViewTableBase::TablePropertiesClick()
{
    const TOvcTable* table = GetTable();
    if (!table)
        return;
    // The shell may drop the view while its dialog is open.
    const auto keepAlive = weak_from_this().lock();
    TREditPropertiesOvcTableForm dialog;
    dialog.Fill({.maxRowLimit = maxRowLimit,
                 .enablePaging = enablePaging,
                 .startingRow = startingRow,
                 .showGrid = showGrid,
                 .pageTime = pageTime,
                 .useAlternatingColors = useAlternatingColors,
                 .EvenFontColor = EvenFontColor,
                 .EvenCellColor = EvenCellColor,
                 .OddFontColor = OddFontColor,
                 .OddCellColor = OddCellColor},
                table);
    // No blank before "grid" and one at the end: the caption as it has always read.
    dialog.setWindowTitle(u"Edit " + GetTitle() + u"grid properties ");
    PrepareTableDialog(dialog);
    if (ModalDialogs::ExecDialog(dialog) != QDialog::Accepted)
        return;
    if (TOvcTable* shown = GetTable())
        TakeTableDialog(dialog, dialog.ReadBack(*shown));
}

void TRViewTableBase::ColumnPropertiesClick(int Kind)
{
    const TOvcTable* table = GetTable();
    const int position = table ? table->IndexOfColumnId(Kind) : -1;
    if (position < 0)
        return;
    const auto keepAlive = weak_from_this().lock();
    TREditPropertiesOvcTableColumnForm dialog;
    dialog.Fill(table, position);
    if (ModalDialogs::ExecDialog(dialog) != QDialog::Accepted)
        return;
    if (TOvcTable* shown = GetTable())
        dialog.Apply(*shown, position);
}

void TRViewTableBase::BuildColumns(int Width, int GlyphKind)
{
    TOvcTable& table = *GetTable();
    for (int i = 0; i < table.ColCount(); ++i) {
        if (i == GlyphKind)
            MakeGlyphCell(table, i);
        else
            MakeStringCell(table, i);
        TOvcTableColumn& column = table.Column(i);
        column.SetWidth(Width);
        column.SetColumnId(i);
        column.SetColumnObject(std::make_unique<TRExtraColumnSettings>(i));
    }
}

void TRViewTableBase::DropTable()
{
    TOvcTable* table = GetTable();
    if (!table)
        return;
    table->LockRedraw();
    table->SetOnGetCellData({});
    table->SetOnGetCellAttributes({});
    table->SetOnKeyDown({});
    ReleaseControl();
}

TOvcCellData TRViewTableBase::CellText(QStringView Text)
{
    cellText.truncate(0);
    cellText.append(Text.left(TableLimits::CellTextLimit));
    return QStringView(cellText);
}

TOvcCellData TRViewTableBase::CountOrDash(int Value)
{
    return Value > 0 ? CellText(QString::number(Value)) : CellText(u"-");
}

TOvcCellData TRViewTableBase::CompetitorCell(const TRCompetitorInfo& Competitor,
                                             CompetitorField Field)
{
    switch (Field) {
    case CompetitorField::Number:
        return CellText(Competitor.GetNumber());
    case CompetitorField::FullName:
        return CellText(JoinName(Competitor.GetFirstName(), QString(), Competitor.GetLastName()));
    case CompetitorField::FirstName:
        return CellText(Competitor.GetFirstName());
    case CompetitorField::LastName:
        return CellText(Competitor.GetLastName());
    case CompetitorField::Nationality:
        return CellText(Competitor.GetNationality());
    case CompetitorField::ClassDescription: {
        const TRCompetitorClassInfo* competitorClass =
            GetInfo() ? GetInfo()->FindClass(Competitor.GetClassNumber()) : nullptr;
        return CellText(competitorClass ? competitorClass->GetDescription() : QString());
    }
    case CompetitorField::TransponderNumber:
        return CellText(Competitor.GetTransponderNumber());
    case CompetitorField::AdditionalData:
        return CellText(Competitor.GetAdditionalData());
    }
    return CellText(QStringView());
}

const TRCompetitorInfo& TRViewTableBase::CompetitorOf(const QString& RegistrationNumber) const
{
    static const TRCompetitorInfo none{QString()};
    const TRCompetitorInfo* found =
        GetInfo() ? GetInfo()->FindCompetitor(RegistrationNumber) : nullptr;
    return found ? *found : none;
}

void TRViewTableBase::GetCellAttributes(int RowNum, int, TOvcCellAttributes& Attributes)
{
    if (RowNum == 0 || !useAlternatingColors)
        return;
    const bool odd = RowNum % 2 != 0;
    Attributes.Color = odd ? OddCellColor : EvenCellColor;
    Attributes.Font.Color = odd ? OddFontColor : EvenFontColor;
}

void TRViewTableBase::TableKeyDown(int Key, Qt::KeyboardModifiers)
{
    TOvcTable* table = GetTable();
    if (!table)
        return;
    const int height = table->DefaultRowHeight();
    if (Key == Qt::Key_F10 && height > 1)
        SetRowHeight(height - 1);
    else if (Key == Qt::Key_F11)
        SetRowHeight(height + 1);
}

void TRViewTableBase::SaveSettings(QDomElement& Viewer)
{
    const TOvcTable* table = GetTable();
    if (!table)
        return;
    XmlSaveBounds(Viewer, table->geometry());
    XmlAddValue(Viewer, QStringLiteral("maxRowLimit"), QString::number(maxRowLimit));
    XmlAddValue(Viewer, QStringLiteral("startingRow"), QString::number(startingRow));
    XmlAddValue(Viewer, QStringLiteral("rowHeight"), QString::number(table->DefaultRowHeight()));
    XmlAddValue(Viewer, QStringLiteral("pageTime"), QString::number(pageTime));
    XmlAddValue(Viewer, QStringLiteral("useAlternatingColors"), BooleanToXml(useAlternatingColors));
    XmlAddValue(Viewer, QStringLiteral("EvenFontColor"), ColorToText(EvenFontColor));
    XmlAddValue(Viewer, QStringLiteral("EvenCellColor"), ColorToText(EvenCellColor));
    XmlAddValue(Viewer, QStringLiteral("OddFontColor"), ColorToText(OddFontColor));
    XmlAddValue(Viewer, QStringLiteral("OddCellColor"), ColorToText(OddCellColor));
    SaveOwnColors(Viewer);
    XmlAddValue(Viewer, QStringLiteral("showGrid"), BooleanToXml(showGrid));
    XmlAddValue(Viewer, QStringLiteral("enablePaging"), BooleanToXml(enablePaging));
    XmlAddValue(Viewer, QStringLiteral("color"), ColorToText(table->ColorUnused()));
    XmlAddValue(Viewer, QStringLiteral("cellGridcolor"),
                ColorToText(table->GridPenSet().NormalGrid.NormalColor));
    XmlAddValue(Viewer, QStringLiteral("headerGridcolor"),
                ColorToText(table->GridPenSet().LockedGrid.NormalColor));
    for (int i = 0; i < table->ColCount(); ++i)
        XmlSaveColumn(*table, Viewer, i);
}

void TRViewTableBase::LoadSetting(const QDomElement& Setting)
{
    TOvcTable* table = GetTable();
    if (!table || XmlLoadBound(Setting, *table))
        return;
    const QString name = Setting.tagName();
    const QString text = Setting.text();
    const std::array<std::pair<QStringView, TColor*>, 4> rowColors{{
        {u"EvenFontColor", &EvenFontColor},
        {u"EvenCellColor", &EvenCellColor},
        {u"OddFontColor", &OddFontColor},
        {u"OddCellColor", &OddCellColor},
    }};
    for (const auto& [element, field] : rowColors) {
        if (SameTextLocale(name, element)) {
            *field = TextToColor(text);
            return;
        }
    }
    if (SameTextLocale(name, u"maxRowLimit"))
        SetMaxRowLimit(XmlToInteger(text));
    else if (SameTextLocale(name, u"startingRow"))
        SetStartingRow(XmlToInteger(text));
    else if (SameTextLocale(name, u"rowHeight"))
        SetRowHeight(XmlToInteger(text));
    else if (SameTextLocale(name, u"pageTime"))
        SetPageTime(XmlToInteger(text));
    else if (SameTextLocale(name, u"enablePaging"))
        SetEnablePaging(XmlToBoolean(text));
    else if (SameTextLocale(name, u"useAlternatingColors"))
        SetUseAlternatingColors(XmlToBoolean(text));
    else if (SameTextLocale(name, u"showGrid"))
        SetShowGrid(XmlToBoolean(text));
    else if (SameTextLocale(name, u"color"))
        table->SetColorUnused(TextToColor(text));
    else if (SameTextLocale(name, u"cellGridcolor"))
        SetPenColors(*table, &TOvcGridPenSet::NormalGrid, TextToColor(text));
    else if (SameTextLocale(name, u"headerGridcolor"))
        SetPenColors(*table, &TOvcGridPenSet::LockedGrid, TextToColor(text));
    else if (SameTextLocale(name, u"column"))
        XmlLoadColumn(*table, Setting, columnNumber);
    else
        LoadOwnSetting(name, text);
}

void TRViewTableBase::BuildPopupMenu()
{
    QMenu* popup = GetPopupMenu();
    AddMenuItem(popup, QStringLiteral("select columns"), [this] {
        if (TOvcTable* table = GetTable())
            table->SelectColumns();
    });
    AddMenuItem(popup, QStringLiteral("table properties"), [this] { TablePropertiesClick(); });
    QMenu* columns = popup->addMenu(QStringLiteral("column properties"));
    for (int kind = 0; kind < captions.size(); ++kind)
        AddMenuItem(columns, captions.at(kind), [this, kind] { ColumnPropertiesClick(kind); });
    popup->addSeparator();
}
