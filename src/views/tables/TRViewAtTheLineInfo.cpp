/*
 * Shows recent line crossings in a fixed-size ring. Each lap event overwrites the slot after the
 * newest, and grid row n always shows slot n - 1, so rows do not scroll; instead, the highlighted
 * newest row moves down and wraps to the top. GetCellData finds the column's kind in KindTable by
 * its ColumnId and fills the cell from the slot or from the slot's competitor. The Position column
 * shows each slot's age relative to the newest slot. Changing the row limit rebuilds the ring and
 * drops every stored crossing.
 */
#include "views/tables/TRViewAtTheLineInfo.h"

#include "foundation/DateTimeFormat.h"
#include "racedata/TRVelmoraInfo.h"
#include "racedata/TRtmcObjectEventDistributor.h"

#include <algorithm>
#include <array>

namespace {
// The values serve as ColumnIds and as indexes into KindTable::Kinds, so their order must match
// that table.
enum class Kind {
    Position,
    BestLap,
    BestLapTime,
    RegistrationNumber,
    CompetitorNumber,
    TransponderNumber,
    FullName,
    FirstName,
    LastName,
    Nationality,
    AdditionalInformation,
    ClassNumber,
    ClassDescription,
    Laps,
    LapTime,
    TotalTime,
};

constexpr int ColumnWidth = 50;
constexpr int DefaultRingSize = 10;
constexpr QRect DefaultBounds(100, 100, 200, 100);

// A time above 0 that is not the feed's no-time value.
bool IsTime(TMicroTime Value)
{
    return Value > 0 && Value != RaceModel::NoLapTime;
}
} // namespace

// The column kinds in kind order, each with its caption and how it fills the
// cell of a ring slot. The competitor is the model's one of the slot's
// registration number, added when new, so it is looked up only by the kinds
// that show it.
struct TRViewAtTheLineInfo::KindTable
{
    // The cell of a slot: its grid row and the slot.
    struct Row
    {
        TRViewAtTheLineInfo& View;
        int RowNum;
        const TRLap& Slot;
    };
    using Entry = TColumnKind<Kind, Row>;

    static const TRCompetitorInfo& CompetitorOf(const Row& R)
    {
        return R.View.CompetitorOf(R.Slot.GetRegistrationNumber());
    }
    template <CompetitorField Field>
    static TOvcCellData Competitor(const Row& R)
    {
        return R.View.CompetitorCell(CompetitorOf(R), Field);
    }
    static TOvcCellData TimeText(const Row& R, TMicroTime Value)
    {
        // Zero, negative and the feed's no-time values all show as a single dash.
        return IsTime(Value) ? R.View.CellText(FormatDuration(Value)) : R.View.CellText(u"-");
    }

    static constexpr auto Kinds = std::to_array<Entry>({
        {Kind::Position, u"position", [](const Row& R) { return R.View.AgeText(R.RowNum); }},
        {Kind::BestLap, u"best lap",
         [](const Row& R) { return R.View.CountOrDash(CompetitorOf(R).GetBestLapNumber()); }},
        {Kind::BestLapTime, u"best laptime",
         [](const Row& R) { return TimeText(R, CompetitorOf(R).GetBestLapTime()); }},
        {Kind::RegistrationNumber, u"registration number",
         [](const Row& R) { return R.View.CellText(R.Slot.GetRegistrationNumber()); }},
        {Kind::CompetitorNumber, u"competitor number", Competitor<CompetitorField::Number>},
        {Kind::TransponderNumber, u"transponder number",
         Competitor<CompetitorField::TransponderNumber>},
        {Kind::FullName, u"full name", Competitor<CompetitorField::FullName>},
        {Kind::FirstName, u"first name", Competitor<CompetitorField::FirstName>},
        {Kind::LastName, u"last name", Competitor<CompetitorField::LastName>},
        {Kind::Nationality, u"nationality", Competitor<CompetitorField::Nationality>},
        {Kind::AdditionalInformation, u"additional information",
         Competitor<CompetitorField::AdditionalData>},
        {Kind::ClassNumber, u"class number",
         [](const Row& R) { return R.View.CountOrDash(CompetitorOf(R).GetClassNumber()); }},
        {Kind::ClassDescription, u"class description",
         Competitor<CompetitorField::ClassDescription>},
        {Kind::Laps, u"laps",
         [](const Row& R) { return R.View.CountOrDash(CompetitorOf(R).GetRaceLaps()); }},
        {Kind::LapTime, u"lap time", [](const Row& R) { return TimeText(R, R.Slot.GetLapTime()); }},
        {Kind::TotalTime, u"total time",
         [](const Row& R) { return TimeText(R, R.Slot.GetTotalTime()); }},
    });
};

TRViewAtTheLineInfo::TRViewAtTheLineInfo(QWidget* Parent, bool EndUserMode)
    : TRViewTableBase(Parent, QStringLiteral("TRViewAtTheLineInfo"),
                      {ChannelName::RaceInfo.toString(), ChannelName::PQInfo.toString(),
                       ChannelName::AtTheLineInfo.toString()},
                      KindCaptions(KindTable::Kinds), XmlColumnNumber::IdOnly, EndUserMode)
{
    // GetCellData indexes Kinds by ColumnId, which is correct only while entry i has kind i.
    static_assert(InKindOrder(KindTable::Kinds));
    TOvcTable* table = GetTable();
    table->setGeometry(DefaultBounds);
    // Grid lines show although showGrid is off, until it is set.
    TOvcGridPenSet pens = table->GridPenSet();
    pens.NormalGrid = {TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clBlack, Colors::clBlack};
    pens.LockedGrid = pens.NormalGrid;
    // No outline is drawn around the active cell, whether the table has focus or not.
    pens.CellWhenFocused.Effect = TOvcGridEffect::geNone;
    pens.CellWhenUnfocused.Effect = TOvcGridEffect::geNone;
    table->SetGridPenSet(pens);
    BuildColumns(ColumnWidth);
    // Starts with a ring of DefaultRingSize slots, so the table gets that many data rows plus the
    // header row.
    SetMaxRowLimit(DefaultRingSize);
    table->show();
}

TRViewAtTheLineInfo::~TRViewAtTheLineInfo()
{
    DropTable();
}

void TRViewAtTheLineInfo::ObjectEvent(TRInfoObject* Obj)
{
    TOvcTable* table = GetTable();
    if (!table)
        return;
    // A lap is a new crossing. Any other object may change competitor data shown in existing rows,
    // so only the cells whose data changed are repainted.
    if (const auto* lap = dynamic_cast<const TRLap*>(Obj))
        AddCrossing(*table, *lap);
    else
        table->InvalidateChangedCells();
}

void TRViewAtTheLineInfo::SetMaxRowLimit(int Value)
{
    // Negative values become 0, which leaves no data rows, and larger values are cut to
    // MostCrossings; the same size goes to the base's limit and to the ring.
    const int size = std::clamp(Value, 0, MostCrossings);
    TRViewTableBase::SetMaxRowLimit(size);
    SetRingSize(size);
}

TOvcCellData TRViewAtTheLineInfo::GetCellData(int RowNum, int ColNum)
{
    const TOvcTable* table = GetTable();
    // The header row, rows past the ring, and a view without info all show nothing.
    if (!GetInfo() || !table || RowNum < 1 || RowNum > GetRingSize())
        return {};
    const auto& kinds = KindTable::Kinds;
    const int kind = table->Column(ColNum).ColumnId();
    // A ColumnId that names no kind shows an empty text rather than nothing.
    if (kind < 0 || kind >= int(kinds.size()))
        return CellText(QStringView());
    // Row RowNum shows slot RowNum - 1, e.g. row 1 shows ring[0].
    return kinds[std::size_t(kind)].Cell({*this, RowNum, ring[std::size_t(RowNum - 1)]});
}

void TRViewAtTheLineInfo::GetCellAttributes(int RowNum, int ColNum, TOvcCellAttributes& Attributes)
{
    // Only the newest crossing's row gets LineColor with black text; every other row, and every
    // row while no crossing is held, keeps the base's look.
    if (RowNum > 0 && newest >= 0 && RowNum - 1 == newest) {
        Attributes.Color = LineColor;
        Attributes.Font.Color = Colors::clBlack;
        return;
    }
    TRViewTableBase::GetCellAttributes(RowNum, ColNum, Attributes);
}

void TRViewAtTheLineInfo::PrepareTableDialog(TREditPropertiesOvcTableForm& Dialog)
{
    // Shows the dialog's line-colour field, preloaded with the current colour.
    Dialog.ShowLineColor();
    Dialog.SetLineColor(LineColor);
}

void TRViewAtTheLineInfo::TakeTableDialog(
    const TREditPropertiesOvcTableForm& Dialog,
    const TREditPropertiesOvcTableForm::TTableSettings& Settings)
{
    SetEnablePaging(Settings.enablePaging);
    SetStartingRow(Settings.startingRow);
    SetLineColor(Dialog.GetLineColor());
    SetPageTime(Settings.pageTime);
    SetShowGrid(Settings.showGrid);
    SetUseAlternatingColors(Settings.useAlternatingColors);
    SetEvenFontColor(Settings.EvenFontColor);
    SetEvenCellColor(Settings.EvenCellColor);
    SetOddFontColor(Settings.OddFontColor);
    SetOddCellColor(Settings.OddCellColor);
    // The ring is made again: OK drops every crossing.
    SetMaxRowLimit(Settings.maxRowLimit);
    Refresh();
}

std::vector<TRViewTableBase::TSetting> TRViewAtTheLineInfo::OwnColors()
{
    // Exposes LineColor as one colour setting, read from the field and written through
    // SetLineColor.
    return {{u"LineColor", TSetting::TText::Color, [this] { return LineColor; },
             [this](TColor Value) { SetLineColor(Value); }}};
}

void TRViewAtTheLineInfo::Refresh()
{
    if (TOvcTable* table = GetTable())
        table->InvalidateTable();
}

void TRViewAtTheLineInfo::SetRingSize(int Size)
{
    // Every slot is reset, so a resize drops all stored crossings even when the size stays the
    // same.
    ring.assign(std::size_t(Size), TRLap());
    // The next crossing still goes to the slot after the newest.
    newest = std::min(newest, Size - 1);
    TOvcTable* table = GetTable();
    if (!table)
        return;
    // The table keeps at least one data row plus the header row: size 10 gives a row limit of 11,
    // and size 0 gives 2 with row 1 hidden.
    table->SetRowLimit(std::max(Size, 1) + 1);
    table->SetRowHidden(1, Size == 0);
}

void TRViewAtTheLineInfo::AddCrossing(TOvcTable& Table, const TRLap& Lap)
{
    // Without rows there is nowhere to keep the crossing.
    if (ring.empty())
        return;
    // The previous newest row is repainted so that it loses its highlight.
    if (newest >= 0)
        Table.InvalidateRow(newest + 1);
    // Advances with wrap-around: with a ring of 10 and newest at 9, the next crossing goes to slot
    // 0, and the first crossing ever (newest -1) goes to slot 0 as well.
    if (++newest >= GetRingSize())
        newest = 0;
    ring[std::size_t(newest)] = Lap;
    Table.InvalidateRow(newest + 1);
    // Every row's age has changed.
    Table.InvalidateColumn(Table.IndexOfColumnId(int(Kind::Position)));
    // Ends a redraw lock left open, if any; without one it does nothing.
    Table.UnlockRedraw();
}

TOvcCellData TRViewAtTheLineInfo::AgeText(int RowNum)
{
    // Before any crossing, no row has an age.
    if (newest < 0)
        return CellText(QStringView());
    // The age is the slot's distance behind the newest slot, made non-positive by subtracting the
    // ring size when the slot lies after the newest. With ring size 10 and newest 3, row 2 gives
    // -2 and row 6 gives 2 - 10 = -8, while the newest row shows empty.
    int age = RowNum - 1 - newest;
    if (age > 0)
        age -= GetRingSize();
    return age == 0 ? CellText(QStringView()) : CellText(QString::number(age));
}
