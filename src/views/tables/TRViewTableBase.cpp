/*
 * Base of the grid views: it builds the grid on the parent, routes the grid's cell data, cell
 * attribute and key callbacks to virtual methods, and offers a popup menu with table and column
 * property dialogs. The paging, colour and grid settings are kept here, and one list built by
 * Settings both writes them to the layout file and reads them back, so saving and loading share
 * element names and the setters' clamping. Cell text goes out through a single buffer that each
 * CellText call overwrites. DropTable unhooks the callbacks before the grid is released.
 */
#include "views/tables/TRViewTableBase.h"

#include "platform/gui/DialogSeam.h"
#include "platform/gui/TRPanel.h"
#include "racedata/TRVelmoraInfo.h"
#include "foundation/TextCompare.h"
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
#include <iterator>
#include <utility>

namespace {
// The background beyond the cells: the layout panel's colour when the table
// stands on it.
TColor ColorUnusedFor(const QWidget* Parent)
{
    // qobject_cast gives null for a parent that is not a TRPanel, or for no parent, and then white
    // is used.
    const auto* panel = qobject_cast<const TRPanel*>(Parent);
    return panel ? panel->GetColor() : Colors::clWhite;
}

void SetPenColors(TOvcTable& Table, TOvcGridPen TOvcGridPenSet::*Pen, TColor Color)
{
    // The pen set is copied, changed and set back whole; both colours of the one pen change.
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
    // Room for the longest text CellText keeps.
    cellText.reserve(TableLimits::CellTextLimit);
    // The menu reads captions, which the initializer list has already set.
    BuildPopupMenu();

    TOvcTable* table = GetTable();
    // Hidden until a descendant has built its columns; TRViewListInfo shows it after BuildColumns.
    table->hide();
    table->SetDisplayOnly(true);
    table->SetColorUnused(ColorUnusedFor(Parent));
    table->SetLockedCols(0);
    // One column per caption; BuildColumns later gives each its kind as id.
    table->SetColCount(int(captions.size()));
    // Outside end-user mode columns can be moved, which is why cell lookups go by column id, not
    // by position.
    table->SetOptions(EndUserMode ? TOvcTblOption::otoNoColResizing
                                  : TOvcTblOption::otoAllowColMoves);
    // The callbacks hold this; DropTable clears them before the grid is released.
    table->SetOnGetCellData([this](int Row, int Col) { return GetCellData(Row, Col); });
    table->SetOnGetCellAttributes([this](int Row, int Col, TOvcCellAttributes& Attributes) {
        GetCellAttributes(Row, Col, Attributes);
    });
    table->SetOnKeyDown(
        [this](int Key, Qt::KeyboardModifiers Modifiers) { TableKeyDown(Key, Modifiers); });
    TOvcTCColHead& head = table->LockedRowsCell();
    // The header row shows the captions instead of column letters.
    head.ShowLetters = false;
    head.Headings = captions;
}

TRViewTableBase::~TRViewTableBase()
{
    DropTable();
}

// Redraw stays locked while the layout settings are applied one by one; the scope guard unlocks it
// even when loading leaves by an exception.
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
    // The flag is kept even without a grid, so a later save still writes it.
    showGrid = Value;
    TOvcTable* table = GetTable();
    if (!table)
        return;
    TOvcGridPenSet pens = table->GridPenSet();
    // Switching the grid off changes only the effect and keeps the pen colours for when it is
    // switched on again; the focus pens never draw.
    const TOvcGridEffect lines = Value ? TOvcGridEffect::geBoth : TOvcGridEffect::geNone;
    pens.NormalGrid.Effect = lines;
    pens.LockedGrid.Effect = lines;
    pens.CellWhenFocused.Effect = TOvcGridEffect::geNone;
    pens.CellWhenUnfocused.Effect = TOvcGridEffect::geNone;
    table->SetGridPenSet(pens);
}

void TRViewTableBase::SetRowHeight(int Value)
{
    // Capped at MostRowHeight; no lower bound is set here.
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
    // The dialog already holds the current settings and the grid; the descendant may adjust it
    // before it opens.
    PrepareTableDialog(dialog);
    // A cancelled dialog changes nothing.
    if (ModalDialogs::ExecDialog(dialog) != QDialog::Accepted)
        return;
    // The grid is fetched again, since it may have been released while the dialog was open.
    if (TOvcTable* shown = GetTable())
        TakeTableDialog(dialog, dialog.ReadBack(*shown));
}

// Kind is a column id; the column's current position is looked up because columns can be moved,
// and an unknown id does nothing.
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
    // The grid is fetched again after the dialog; the changes go to the position found before it
    // opened.
    if (TOvcTable* shown = GetTable())
        dialog.Apply(*shown, position);
}

// Needs the grid. Column i becomes kind i with a TRExtraColumnSettings of the same number, which
// the list views' GetCellData compares with the id; a GlyphKind outside the columns makes no glyph
// column.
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
    // Redraw is locked and the callbacks emptied before ReleaseControl, so no paint or key event
    // calls back into this view afterwards.
    table->LockRedraw();
    table->SetOnGetCellData({});
    table->SetOnGetCellAttributes({});
    table->SetOnKeyDown({});
    ReleaseControl();
}

// One buffer per view: each call overwrites the text that the previous call's result points at, so
// a cell's data has to be used before the next cell is asked for. Text longer than
// TableLimits::CellTextLimit is cut.
TOvcCellData TRViewTableBase::CellText(QStringView Text)
{
    cellText.truncate(0);
    cellText.append(Text.left(TableLimits::CellTextLimit));
    return QStringView(cellText);
}

TOvcCellData TRViewTableBase::CountOrDash(int Value)
{
    // Zero or less shows "-", while 3 shows "3".
    return Value > 0 ? CellText(QString::number(Value)) : CellText(u"-");
}

TOvcCellData TRViewTableBase::CompetitorCell(const TRCompetitorInfo& Competitor,
                                             CompetitorField Field)
{
    switch (Field) {
    case CompetitorField::Number:
        return CellText(Competitor.GetNumber());
    case CompetitorField::FullName:
        // First and last name joined with an empty middle name.
        return CellText(JoinName(Competitor.GetFirstName(), QString(), Competitor.GetLastName()));
    case CompetitorField::FirstName:
        return CellText(Competitor.GetFirstName());
    case CompetitorField::LastName:
        return CellText(Competitor.GetLastName());
    case CompetitorField::Nationality:
        return CellText(Competitor.GetNationality());
    case CompetitorField::ClassDescription: {
        // An unknown class or no model gives empty text.
        const TRCompetitorClassInfo* competitorClass =
            GetInfo() ? GetInfo()->FindClass(Competitor.GetClassNumber()) : nullptr;
        return CellText(competitorClass ? competitorClass->GetDescription() : QString());
    }
    case CompetitorField::TransponderNumber:
        return CellText(Competitor.GetTransponderNumber());
    case CompetitorField::AdditionalData:
        return CellText(Competitor.GetAdditionalData());
    }
    // A field value outside the enum gives empty text.
    return CellText(QStringView());
}

const TRCompetitorInfo& TRViewTableBase::CompetitorOf(const QString& RegistrationNumber) const
{
    // A shared empty record for unknown numbers or no model; being static, the returned reference
    // stays valid after the call.
    static const TRCompetitorInfo none{QString()};
    const TRCompetitorInfo* found =
        GetInfo() ? GetInfo()->FindCompetitor(RegistrationNumber) : nullptr;
    return found ? *found : none;
}

void TRViewTableBase::GetCellAttributes(int RowNum, int, TOvcCellAttributes& Attributes)
{
    // The header keeps its own look, and with alternating colours off the grid's defaults stay.
    if (RowNum == 0 || !useAlternatingColors)
        return;
    // Parity of the grid row, not of the data index: row 1 is odd, so it takes the odd colours on
    // every page.
    const bool odd = RowNum % 2 != 0;
    Attributes.Color = odd ? OddCellColor : EvenCellColor;
    Attributes.Font.Color = odd ? OddFontColor : EvenFontColor;
}

void TRViewTableBase::TableKeyDown(int Key, Qt::KeyboardModifiers)
{
    TOvcTable* table = GetTable();
    if (!table)
        return;
    // F10 shrinks one step at a time down to a height of 1, and F11 grows up to SetRowHeight's
    // cap; modifiers are not looked at.
    const int height = table->DefaultRowHeight();
    if (Key == Qt::Key_F10 && height > 1)
        SetRowHeight(height - 1);
    else if (Key == Qt::Key_F11)
        SetRowHeight(height + 1);
}

void TRViewTableBase::SaveSettings(QDomElement& Viewer)
{
    TOvcTable* table = GetTable();
    if (!table)
        return;
    // Bounds first, then each setting as an element named after it, then every column.
    XmlSaveBounds(Viewer, table->geometry());
    for (const TSetting& setting : Settings(*table))
        XmlAddValue(Viewer, setting.Element.toString(), setting.Write());
    for (int i = 0; i < table->ColCount(); ++i)
        XmlSaveColumn(*table, Viewer, i);
}

void TRViewTableBase::LoadSetting(const QDomElement& Setting)
{
    TOvcTable* table = GetTable();
    // When XmlLoadBound takes the element, nothing else is done with it.
    if (!table || XmlLoadBound(Setting, *table))
        return;
    const QString name = Setting.tagName();
    if (IsSameText(name, u"column")) {
        XmlLoadColumn(*table, Setting, columnNumber);
        return;
    }
    // The first setting whose name matches reads the text; an unknown element is ignored.
    for (const TSetting& setting : Settings(*table)) {
        if (IsSameText(name, setting.Element)) {
            setting.Read(Setting.text());
            return;
        }
    }
}

QString TRViewTableBase::TSetting::Write() const
{
    // A boolean is written from a nonzero value, a colour through ColorToText.
    switch (Text) {
    case TText::Integer:
        return QString::number(Get());
    case TText::Boolean:
        return BooleanToXml(Get() != 0);
    case TText::Color:
        return ColorToText(Get());
    }
    return QString();
}

void TRViewTableBase::TSetting::Read(QStringView ElementText) const
{
    switch (Text) {
    case TText::Integer:
        Set(XmlToInteger(ElementText));
        return;
    case TText::Boolean:
        Set(XmlToBoolean(ElementText));
        return;
    case TText::Color:
        Set(TextToColor(ElementText));
        return;
    }
}

// The getters and setters hold this and Table by reference, so the list is built again for each
// save or load and must not outlive Table. Loading goes through the Set methods, so a descendant's
// clamps also apply to layout values. The list's order is the order of the elements written.
std::vector<TRViewTableBase::TSetting> TRViewTableBase::Settings(TOvcTable& Table)
{
    using enum TSetting::TText;
    std::vector<TSetting> settings{
        {u"maxRowLimit", Integer, [this] { return maxRowLimit; },
         [this](int Value) { SetMaxRowLimit(Value); }},
        {u"startingRow", Integer, [this] { return startingRow; },
         [this](int Value) { SetStartingRow(Value); }},
        {u"rowHeight", Integer, [&Table] { return Table.DefaultRowHeight(); },
         [this](int Value) { SetRowHeight(Value); }},
        {u"pageTime", Integer, [this] { return pageTime; },
         [this](int Value) { SetPageTime(Value); }},
        {u"useAlternatingColors", Boolean, [this] { return useAlternatingColors; },
         [this](bool Value) { SetUseAlternatingColors(Value); }},
        {u"EvenFontColor", Color, [this] { return EvenFontColor; },
         [this](TColor Value) { SetEvenFontColor(Value); }},
        {u"EvenCellColor", Color, [this] { return EvenCellColor; },
         [this](TColor Value) { SetEvenCellColor(Value); }},
        {u"OddFontColor", Color, [this] { return OddFontColor; },
         [this](TColor Value) { SetOddFontColor(Value); }},
        {u"OddCellColor", Color, [this] { return OddCellColor; },
         [this](TColor Value) { SetOddCellColor(Value); }},
    };
    // The descendant's own colours come between the cell colours and the grid settings, such as
    // LineColor of the at-the-line view.
    std::ranges::move(OwnColors(), std::back_inserter(settings));
    // "color" is the background beyond the cells, so a loaded value replaces the panel colour
    // taken in the constructor.
    settings.insert(
        settings.end(),
        {
            {u"showGrid", Boolean, [this] { return showGrid; },
             [this](bool Value) { SetShowGrid(Value); }},
            {u"enablePaging", Boolean, [this] { return enablePaging; },
             [this](bool Value) { SetEnablePaging(Value); }},
            {u"color", Color, [&Table] { return Table.ColorUnused(); },
             [&Table](TColor Value) { Table.SetColorUnused(Value); }},
            {u"cellGridcolor", Color,
             [&Table] { return Table.GridPenSet().NormalGrid.NormalColor; },
             [&Table](TColor Value) { SetPenColors(Table, &TOvcGridPenSet::NormalGrid, Value); }},
            {u"headerGridcolor", Color,
             [&Table] { return Table.GridPenSet().LockedGrid.NormalColor; },
             [&Table](TColor Value) { SetPenColors(Table, &TOvcGridPenSet::LockedGrid, Value); }},
        });
    return settings;
}

void TRViewTableBase::BuildPopupMenu()
{
    QMenu* popup = GetPopupMenu();
    // Column selection is left to the grid.
    AddMenuItem(popup, QStringLiteral("select columns"), [this] {
        if (TOvcTable* table = GetTable())
            table->SelectColumns();
    });
    AddMenuItem(popup, QStringLiteral("table properties"), [this] { TablePropertiesClick(); });
    QMenu* columns = popup->addMenu(QStringLiteral("column properties"));
    // One item per caption; kind is both the caption's index and, after BuildColumns, the column
    // id.
    for (int kind = 0; kind < captions.size(); ++kind)
        AddMenuItem(columns, captions.at(kind), [this, kind] { ColumnPropertiesClick(kind); });
    popup->addSeparator();
}
