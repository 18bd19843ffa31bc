#include "views/tables/TRViewAtTheLineInfo.h"

#include "foundation/DateTimeFormat.h"
#include "racedata/TRVelmoraInfo.h"
#include "racedata/TRtmcObjectEventDistributor.h"

#include <algorithm>

namespace {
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

QStringList Captions()
{
    return {QStringLiteral("position"),
            QStringLiteral("best lap"),
            QStringLiteral("best laptime"),
            QStringLiteral("registration number"),
            QStringLiteral("competitor number"),
            QStringLiteral("transponder number"),
            QStringLiteral("full name"),
            QStringLiteral("first name"),
            QStringLiteral("last name"),
            QStringLiteral("nationality"),
            QStringLiteral("additional information"),
            QStringLiteral("class number"),
            QStringLiteral("class description"),
            QStringLiteral("laps"),
            QStringLiteral("lap time"),
            QStringLiteral("total time")};
}

constexpr int ColumnWidth = 50;
constexpr int DefaultRingSize = 10;
constexpr QRect DefaultBounds(100, 100, 200, 100);

// A time above 0 that is not the feed's no-time value.
bool IsTime(TMicroTime Value)
{
    return Value > 0 && Value != RaceModel::NoLapTime;
}
} // namespace

TRViewAtTheLineInfo::TRViewAtTheLineInfo(QWidget* Parent, bool EndUserMode)
    : TRViewTableBase(Parent, QStringLiteral("TRViewAtTheLineInfo"),
                      {ChannelName::RaceInfo.toString(), ChannelName::PQInfo.toString(),
                       ChannelName::AtTheLineInfo.toString()},
                      Captions(), XmlColumnNumber::IdOnly, EndUserMode)
{
    TOvcTable* table = GetTable();
    table->setGeometry(DefaultBounds);
    // Grid lines show although showGrid is off, until it is set.
    TOvcGridPenSet pens = table->GridPenSet();
    pens.NormalGrid = {TOvcGridEffect::geBoth, Qt::SolidLine, Colors::clBlack, Colors::clBlack};
    pens.LockedGrid = pens.NormalGrid;
    pens.CellWhenFocused.Effect = TOvcGridEffect::geNone;
    pens.CellWhenUnfocused.Effect = TOvcGridEffect::geNone;
    table->SetGridPenSet(pens);
    BuildColumns(ColumnWidth);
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
    if (const auto* lap = dynamic_cast<const TRLap*>(Obj))
        AddCrossing(*table, *lap);
    else
        table->InvalidateChangedCells();
}

void TRViewAtTheLineInfo::SetMaxRowLimit(int Value)
{
    const int size = std::clamp(Value, 0, MostCrossings);
    TRViewTableBase::SetMaxRowLimit(size);
    SetRingSize(size);
}

TOvcCellData TRViewAtTheLineInfo::GetCellData(int RowNum, int ColNum)
{
    const TOvcTable* table = GetTable();
    if (!GetInfo() || !table || RowNum < 1 || RowNum > GetRingSize())
        return {};
    const TRLap& slot = ring[std::size_t(RowNum - 1)];
    const auto competitor = [&]() -> const TRCompetitorInfo& {
        return CompetitorOf(slot.GetRegistrationNumber());
    };
    const auto timeText = [this](TMicroTime Value) {
        return IsTime(Value) ? CellText(FormatDuration(Value)) : CellText(u"-");
    };
    switch (Kind(table->Column(ColNum).ColumnId())) {
    case Kind::Position:
        return AgeText(RowNum);
    case Kind::BestLap:
        return CountOrDash(competitor().GetBestLapNumber());
    case Kind::BestLapTime:
        return timeText(competitor().GetBestLapTime());
    case Kind::RegistrationNumber:
        return CellText(slot.GetRegistrationNumber());
    case Kind::CompetitorNumber:
        return CompetitorCell(competitor(), CompetitorField::Number);
    case Kind::TransponderNumber:
        return CompetitorCell(competitor(), CompetitorField::TransponderNumber);
    case Kind::FullName:
        return CompetitorCell(competitor(), CompetitorField::FullName);
    case Kind::FirstName:
        return CompetitorCell(competitor(), CompetitorField::FirstName);
    case Kind::LastName:
        return CompetitorCell(competitor(), CompetitorField::LastName);
    case Kind::Nationality:
        return CompetitorCell(competitor(), CompetitorField::Nationality);
    case Kind::AdditionalInformation:
        return CompetitorCell(competitor(), CompetitorField::AdditionalData);
    case Kind::ClassNumber:
        return CountOrDash(competitor().GetClassNumber());
    case Kind::ClassDescription:
        return CompetitorCell(competitor(), CompetitorField::ClassDescription);
    case Kind::Laps:
        return CountOrDash(competitor().GetRaceLaps());
    case Kind::LapTime:
        return timeText(slot.GetLapTime());
    case Kind::TotalTime:
        return timeText(slot.GetTotalTime());
    }
    return CellText(QStringView());
}

void TRViewAtTheLineInfo::GetCellAttributes(int RowNum, int ColNum, TOvcCellAttributes& Attributes)
{
    if (RowNum > 0 && newest >= 0 && RowNum - 1 == newest) {
        Attributes.Color = LineColor;
        Attributes.Font.Color = Colors::clBlack;
        return;
    }
    TRViewTableBase::GetCellAttributes(RowNum, ColNum, Attributes);
}

void TRViewAtTheLineInfo::PrepareTableDialog(TREditPropertiesOvcTableForm& Dialog)
{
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
    ring.assign(std::size_t(Size), TRLap());
    // The next crossing still goes to the slot after the newest.
    newest = std::min(newest, Size - 1);
    TOvcTable* table = GetTable();
    if (!table)
        return;
    table->SetRowLimit(std::max(Size, 1) + 1);
    table->SetRowHidden(1, Size == 0);
}

void TRViewAtTheLineInfo::AddCrossing(TOvcTable& Table, const TRLap& Lap)
{
    // Without rows there is nowhere to keep the crossing.
    if (ring.empty())
        return;
    if (newest >= 0)
        Table.InvalidateRow(newest + 1);
    if (++newest >= GetRingSize())
        newest = 0;
    ring[std::size_t(newest)] = Lap;
    Table.InvalidateRow(newest + 1);
    // Every row's age has changed.
    Table.InvalidateColumn(Table.IndexOfColumnId(int(Kind::Position)));
    Table.UnlockRedraw();
}

TOvcCellData TRViewAtTheLineInfo::AgeText(int RowNum)
{
    if (newest < 0)
        return CellText(QStringView());
    int age = RowNum - 1 - newest;
    if (age > 0)
        age -= GetRingSize();
    return age == 0 ? CellText(QStringView()) : CellText(QString::number(age));
}

std::shared_ptr<IRViewBase> CreateViewAtTheLineInfo(QWidget* Parent)
{
    return TRViewBase::Create<TRViewAtTheLineInfo>(Parent);
}
