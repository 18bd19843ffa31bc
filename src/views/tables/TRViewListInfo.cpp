/*
 * Shared logic of the standings tables, fed by a descendant that maps data indexes to registration
 * numbers. A model event goes through ObjectEvent to CountRows, which redoes the page count and
 * row limit, and then to a repaint. A grid paint calls GetCellData, which turns the grid row into
 * a data index with DataIndex, asks the descendant for that index's key and lets KindData pick the
 * column kind's filler from KindTable. pageCount and currentPage are shared by DataIndex,
 * CountRows and the paging timer's NextPage, while the refresh timer repaints only the mark
 * column.
 */
#include "views/tables/TRViewListInfo.h"

#include "foundation/DateTimeFormat.h"
#include "foundation/TRLogClient.h"
#include "racedata/TRtmcObjectEventDistributor.h"
#include "views/Pictures.h"

#include <algorithm>
#include <array>

namespace {
// Each kind's value is its column id, since BuildColumns gives column i the id i, and also its
// index into KindTable::Kinds, which the constructor's static_assert checks; adding a kind
// anywhere but the end renumbers every kind after it.
enum class Kind {
    Position,
    Mark,
    CompetitorNumber,
    FullName,
    FirstName,
    LastName,
    Nationality,
    ClassDescription,
    Laps,
    Diff,
    LapTime,
    BestLapTime,
    BestLap,
    TotalTime,
    Speed,
    RegistrationNumber,
    TransponderNumber,
    AdditionalInformation,
    ClassNumber,
};

// Milliseconds; the constructor's SetPageTime(DefaultPageTime) sets the same 20000 again, and each
// later SetPageTime replaces it.
constexpr int PagingInterval = 20000;
// Milliseconds between repaints of the mark column, so that marks that have run out disappear
// without a new event.
constexpr int RefreshInterval = 1000;
// Seconds a page stays.
constexpr int DefaultPageTime = 20;
constexpr int DefaultRowHeight = 28;
constexpr int ColumnWidth = 60;
// The grid's left, top, width and height as the constructor sets them.
constexpr QRect DefaultBounds(100, 100, 600, 400);
// A best lap time from here on is no time.
constexpr TMicroTime NoBestLapTime = 30 * MicroTime::MicrosecondsPerMinute;

// One log client for all list views, made on first use.
TRLogClient& ViewLog()
{
    static TRLogClient log(QStringLiteral("ViewListInfo"));
    return log;
}

// The line of that position, or nothing.
template <class Line>
const Line* LineAt(const TRVelmoraInfo::OwnedList<Line>& Lines, qint32 Index)
{
    // A negative index yields null, as does an empty slot; a non-negative index is used unchecked,
    // so it has to lie inside Lines.
    return Index >= 0 ? Lines[std::size_t(Index)].get() : nullptr;
}

// A zero total shows nothing; under an hour the minutes pattern is enough, and from an hour on
// FormatDurationAs adds the hours field.
QString TotalTimeText(TMicroTime Total)
{
    if (Total == 0)
        return QString();
    if (Total < MicroTime::MicrosecondsPerHour)
        return FormatTime(u"nn:ss.zzz", Total);
    return FormatDurationAs(u"bb:nn:ss.zzz", Total);
}
} // namespace

// The column kinds in kind order, each with its caption and how it fills a
// data cell. A standing without key shows only its position: its cells are
// filled before a kind is asked.
struct TRViewListInfo::KindTable
{
    // The cell of a standing: its data index and its key.
    struct Row
    {
        TRViewListInfo& View;
        // The data index, which the Position kind shows as the place.
        qint64 Index;
        // A reference: a Row lives only for one KindData call, while the key string that
        // GetCellData passes in still exists.
        const QString& Key;
    };
    using Entry = TColumnKind<Kind, Row>;

    // CompetitorOf falls back to a shared record made from an empty registration number, so an
    // unknown key still yields a cell from that record.
    template <CompetitorField Field>
    static TOvcCellData Competitor(const Row& R)
    {
        return R.View.CompetitorCell(R.View.CompetitorOf(R.Key), Field);
    }
    // Null when the key has no race line or its slot is empty; Laps and TotalTime then show empty
    // text.
    static const TRRaceInfoLine* RaceLine(const Row& R)
    {
        const TRVelmoraInfo& info = *R.View.GetInfo();
        return LineAt(info.GetRaceLines(), info.IndexOfRaceLine(R.Key));
    }
    // As RaceLine, for the practice and qualifying lines used by BestLapTime and BestLap.
    static const TRPQInfoLine* PQLine(const Row& R)
    {
        const TRVelmoraInfo& info = *R.View.GetInfo();
        return LineAt(info.GetPQLines(), info.IndexOfPQLine(R.Key));
    }

    // Every filler returns its text through CellText, whose one buffer the next call overwrites,
    // so the grid has to take each cell before it asks for the next.
    static constexpr auto Kinds = std::to_array<Entry>({
        {Kind::Position, u"position",
         [](const Row& R) { return R.View.CellText(QString::number(R.Index)); }},
        {Kind::Mark, u"mark",
         [](const Row& R) -> TOvcCellData {
             // The glyph stays Empty unless the descendant's GetPositionChange finds a mark to
             // show.
             int glyph = Glyphs::Empty;
             R.View.GetPositionChange(R.Key, glyph);
             return glyph;
         }},
        {Kind::CompetitorNumber, u"competitor number", Competitor<CompetitorField::Number>},
        {Kind::FullName, u"full name", Competitor<CompetitorField::FullName>},
        {Kind::FirstName, u"first name", Competitor<CompetitorField::FirstName>},
        {Kind::LastName, u"last name", Competitor<CompetitorField::LastName>},
        {Kind::Nationality, u"nationality", Competitor<CompetitorField::Nationality>},
        {Kind::ClassDescription, u"class description",
         Competitor<CompetitorField::ClassDescription>},
        {Kind::Laps, u"laps",
         [](const Row& R) {
             const TRRaceInfoLine* line = RaceLine(R);
             return R.View.CellText(line ? QString::number(line->GetLaps()) : QString());
         }},
        {Kind::Diff, u"diff", [](const Row& R) { return R.View.CellText(R.View.GetGap(R.Key)); }},
        {Kind::LapTime, u"lap time",
         [](const Row& R) {
             // A last lap time of zero or less shows "-".
             const TMicroTime lapTime = R.View.CompetitorOf(R.Key).GetLastLapTime();
             return lapTime > 0 ? R.View.CellText(FormatDuration(lapTime)) : R.View.CellText(u"-");
         }},
        {Kind::BestLapTime, u"best laptime",
         [](const Row& R) {
             const TRPQInfoLine* line = PQLine(R);
             if (!line)
                 return R.View.CellText(QStringView());
             const TMicroTime best = line->GetBestLapTime();
             // Example: a best of 92.4 s is formatted as a duration, while 30 minutes or more
             // shows "-".
             return best < NoBestLapTime ? R.View.CellText(FormatDuration(best))
                                         : R.View.CellText(u"-");
         }},
        {Kind::BestLap, u"best lap",
         [](const Row& R) {
             const TRPQInfoLine* line = PQLine(R);
             return R.View.CellText(line ? QString::number(line->GetBestLap()) : QString());
         }},
        {Kind::TotalTime, u"total time",
         [](const Row& R) {
             const TRRaceInfoLine* line = RaceLine(R);
             return R.View.CellText(line ? TotalTimeText(line->GetTotalTime()) : QString());
         }},
        {Kind::Speed, u"speed",
         [](const Row& R) {
             const long double speed = R.View.CompetitorOf(R.Key).GetBestSpeed();
             // Two decimals, so 123.456 shows as "123.46"; a best speed of zero or less shows
             // nothing.
             return R.View.CellText(speed > 0 ? QString::number(double(speed), 'f', 2) : QString());
         }},
        {Kind::RegistrationNumber, u"registration number",
         [](const Row& R) { return R.View.CellText(R.Key); }},
        {Kind::TransponderNumber, u"transponder number",
         Competitor<CompetitorField::TransponderNumber>},
        {Kind::AdditionalInformation, u"additional information",
         Competitor<CompetitorField::AdditionalData>},
        {Kind::ClassNumber, u"class number",
         [](const Row& R) {
             return R.View.CellText(QString::number(R.View.CompetitorOf(R.Key).GetClassNumber()));
         }},
    });
};

TRViewListInfo::TRViewListInfo(QWidget* Parent, QString ReceiverName, bool EndUserMode)
    : TRViewTableBase(Parent, std::move(ReceiverName),
                      {ChannelName::ListInfo.toString(), ChannelName::RaceInfo.toString(),
                       ChannelName::MonitorInfo.toString()},
                      KindCaptions(KindTable::Kinds), XmlColumnNumber::ReplacesCell, EndUserMode)
    , pagingTimer(std::make_unique<TTT_ThreadedTimer>())
    , refreshTimer(std::make_unique<TTT_ThreadedTimer>())
{
    // Catches a KindTable entry out of enum order at compile time, since KindData indexes Kinds by
    // the kind's value.
    static_assert(InKindOrder(KindTable::Kinds));
    SetUseAlternatingColors(false);
    // No row limit, so UpdatePageCount sets a single page and the paging timer stays off.
    SetMaxRowLimit(0);
    SetEnablePaging(true);
    // Grid row 1 then shows data index 1, the first standing (DataIndex: 1 - 1 + 1).
    SetStartingRow(1);

    TOvcTable* table = GetTable();
    table->setGeometry(DefaultBounds);
    table->SetDefaultRowHeight(DefaultRowHeight);
    // SetShowGrid switches only the pens' effect, so these colours are what a grid switched on
    // later draws, unless the layout sets others.
    TOvcGridPenSet pens = table->GridPenSet();
    pens.NormalGrid = {TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clNavy, Colors::clNavy};
    pens.LockedGrid = {TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clBlack, Colors::clBlack};
    table->SetGridPenSet(pens);
    SetShowGrid(false);
    // The mark column gets a glyph cell, every other column a string cell.
    BuildColumns(ColumnWidth, int(Kind::Mark));
    table->show();

    pagingTimer->SetInterval(PagingInterval);
    // This timer runs only while SetPageCount finds more than one page.
    pagingTimer->OnTimer = [this](TTT_ThreadedTimer*) { NextPage(); };
    refreshTimer->SetInterval(RefreshInterval);
    refreshTimer->OnTimer = [this](TTT_ThreadedTimer*) { RepaintMarks(); };
    // Only the refresh timer starts here.
    refreshTimer->SetEnabled(true);

    // Without a model CountRows keeps two rows with row 1 hidden, so only the header shows.
    UpdateRowCount();
    SetPageTime(DefaultPageTime);
}

// Both timers go first: their ticks call NextPage and RepaintMarks on this view and its grid,
// which must not happen once DropTable has released the grid.
TRViewListInfo::~TRViewListInfo()
{
    refreshTimer.reset();
    pagingTimer.reset();
    DropTable();
}

void TRViewListInfo::ObjectEvent(TRInfoObject*)
{
    TOvcTable* table = GetTable();
    if (!table)
        return;
    // Most publications change a few cells of a standing or none shown: a
    // whole table repainted for each would cost a paint of every cell per
    // feed line.
    if (CountRows(*table))
        table->InvalidateTable();
    else
        table->InvalidateChangedCells();
}

void TRViewListInfo::SetMaxRowLimit(int Value)
{
    // One row is the header alone: no page could show a standing.
    TRViewTableBase::SetMaxRowLimit(Value == 1 ? 2 : std::clamp(Value, 0, TableLimits::MostRows));
}

void TRViewListInfo::SetStartingRow(int Value)
{
    TRViewTableBase::SetStartingRow(std::max(Value, 0));
}

void TRViewListInfo::SetPageTime(int Value)
{
    // MostPageTime keeps the product with 1000 inside unsigned; example: 20 seconds gives a 20000
    // ms interval, and 0 counts as 1 second.
    TRViewTableBase::SetPageTime(std::clamp(Value, 1, MostPageTime));
    pagingTimer->SetInterval(unsigned(GetPageTime()) * 1000);
}

// Without paging, or with one page, only the starting row shifts the rows; with pages each page
// moves on by the limit less the header row. Example: starting row 1, limit 11, page 3, row 4:
// index 4, then (3 - 1) * 10 + 4 = 24.
qint64 TRViewListInfo::DataIndex(int RowNum) const
{
    const qint64 index = qint64(GetStartingRow()) - 1 + RowNum;
    if (GetEnablePaging() && pageCount > 1)
        return qint64(currentPage - 1) * (GetMaxRowLimit() - 1) + index;
    return index;
}

void TRViewListInfo::UpdateRowCount()
{
    TOvcTable* table = GetTable();
    if (!table)
        return;
    CountRows(*table);
    // The whole table is repainted whether or not CountRows saw a change.
    table->InvalidateTable();
}

// The old values are taken first so that the result can tell whether the rows shown changed.
bool TRViewListInfo::CountRows(TOvcTable& Table)
{
    const int oldPageCount = pageCount;
    const int oldPage = currentPage;
    const int oldRowLimit = Table.RowLimit();
    const bool oldHidden = Table.RowHidden(1);
    // Runs before the row limit is set; it may also move currentPage back to 1 or switch the
    // paging timer.
    UpdatePageCount();
    const int rows = GetInfo() ? GetRowCount() : 0;
    if (rows <= 0) {
        // No standings: two rows with row 1 hidden, so only the header shows.
        Table.SetRowLimit(2);
        Table.SetRowHidden(1, true);
    } else {
        const int limit = GetMaxRowLimit();
        Table.SetRowHidden(1, false);
        // Example: 30 standings with limit 11 give 11 rows; with limit 0 or 50 they give 31, the
        // header included.
        Table.SetRowLimit(limit != 0 && limit < rows + 1 ? limit : rows + 1);
    }
    return pageCount != oldPageCount || currentPage != oldPage || Table.RowLimit() != oldRowLimit ||
           Table.RowHidden(1) != oldHidden;
}

int TRViewListInfo::PositionGlyph(int Previous, int Current)
{
    // A previous position of 0 counts as none, so no arrow is shown.
    if (Previous == Current || Previous == 0)
        return Glyphs::Dot;
    // A smaller number is the better place: 5 before and 3 now gives the up arrow.
    return Previous > Current ? Glyphs::UpArrow : Glyphs::DownArrow;
}

TOvcCellData TRViewListInfo::GetCellData(int RowNum, int ColNum)
{
    const TOvcTable* table = GetTable();
    // Row 0 is the header, drawn from the heading captions, so it gets no data.
    if (!GetInfo() || !table || RowNum == 0)
        return {};
    const qint64 index = DataIndex(RowNum);
    const TOvcTableColumn& column = table->Column(ColNum);
    // Columns can be moved, so ColNum is a position; the kind comes from the column id that
    // BuildColumns set.
    const int kind = column.ColumnId();
    // A column whose settings object disagrees with its id is logged, but the cell is still filled
    // by the id.
    if (const TRExtraColumnSettings* settings = column.ColumnObject();
        settings && settings->ColumnNumber() != kind)
        // Worded as the log has always had it, so that searches of old logs still find it.
        ViewLog().LogFmt(LogLevel::Error, u"columnNumber %d fout %d <> %d", ColNum, kind,
                         settings->ColumnNumber());
    // The key from GetRowKey lives until this call returns, as Row::Key needs.
    return KindData(kind, index, GetRowKey(index));
}

void TRViewListInfo::TableKeyDown(int Key, Qt::KeyboardModifiers Modifiers)
{
    if (IsEndUserMode())
        return;
    const bool control = Modifiers.testFlag(Qt::ControlModifier);
    // Only Ctrl+P and Ctrl+G are handled here; every other key goes to the base, where F10 and F11
    // change the row height.
    if (control && Key == Qt::Key_P)
        SetEnablePaging(!GetEnablePaging());
    else if (control && Key == Qt::Key_G)
        SetShowGrid(!GetShowGrid());
    else
        TRViewTableBase::TableKeyDown(Key, Modifiers);
}

// The dialog's values go through the same clamping setters as the layout file; UpdateRowCount at
// the end recounts pages and rows once all of them are in.
void TRViewListInfo::TakeTableDialog(const TREditPropertiesOvcTableForm&,
                                     const TREditPropertiesOvcTableForm::TTableSettings& Settings)
{
    SetMaxRowLimit(Settings.maxRowLimit);
    SetEnablePaging(Settings.enablePaging);
    SetStartingRow(Settings.startingRow);
    SetPageTime(Settings.pageTime);
    SetShowGrid(Settings.showGrid);
    SetUseAlternatingColors(Settings.useAlternatingColors);
    SetEvenFontColor(Settings.EvenFontColor);
    SetEvenCellColor(Settings.EvenCellColor);
    SetOddFontColor(Settings.OddFontColor);
    SetOddCellColor(Settings.OddCellColor);
    UpdateRowCount();
}

TOvcCellData TRViewListInfo::KindData(int KindId, qint64 Index, const QString& Key)
{
    const auto& kinds = KindTable::Kinds;
    // An id outside the kind table gives empty text.
    if (KindId < 0 || KindId >= int(kinds.size()))
        return CellText(QStringView());
    const Kind kind = Kind(KindId);
    // A standing without a key still shows its data index as position; its mark is the empty glyph
    // and every other kind empty text.
    if (Key.isEmpty() && kind != Kind::Position)
        return kind == Kind::Mark ? TOvcCellData(Glyphs::Empty) : CellText(QStringView());
    // Example: kind 10 picks the LapTime entry.
    return kinds[std::size_t(KindId)].Cell({*this, Index, Key});
}

void TRViewListInfo::UpdatePageCount()
{
    const int limit = GetMaxRowLimit();
    // No limit means the whole standing on one page.
    if (limit == 0) {
        SetPageCount(1);
        return;
    }
    // Without a model the page count is left as it was.
    if (!GetInfo())
        return;
    // A last page that is not full, even of one row, is a page.
    const qint64 rows = GetRowCount() - (qint64(GetStartingRow()) - 1);
    // A limit set through SetMaxRowLimit is never 1, so a page holds at least one row and the
    // division is by one or more.
    const qint64 pageRows = limit - 1;
    // Example: 25 standings from starting row 1 with limit 11 give (25 + 9) / 10 = 3 pages; no
    // standings still give one page.
    SetPageCount(int(std::max<qint64>(1, (rows + pageRows - 1) / pageRows)));
}

void TRViewListInfo::SetPageCount(int Value)
{
    // An unchanged count leaves the current page and the timer alone.
    if (Value == pageCount)
        return;
    pageCount = Value;
    // A current page that no longer exists sends the view back to the first.
    if (pageCount < currentPage)
        currentPage = 1;
    // The timer runs only with more than one page; enablePaging is not asked here, while DataIndex
    // ignores pages when it is off.
    pagingTimer->SetEnabled(pageCount > 1);
}

void TRViewListInfo::NextPage()
{
    // Example with 3 pages: 1, 2, 3, then back to 1.
    if (++currentPage > pageCount)
        currentPage = 1;
    if (TOvcTable* table = GetTable())
        table->InvalidateTable();
}

void TRViewListInfo::RepaintMarks()
{
    TOvcTable* table = GetTable();
    if (!table)
        return;
    // IndexOfColumnId finds the mark column wherever it has been moved.
    table->InvalidateColumn(table->IndexOfColumnId(int(Kind::Mark)));
    // Ends a redraw lock left open, if any; without one it does nothing.
    table->UnlockRedraw();
}
