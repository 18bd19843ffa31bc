#pragma once

#include "racedata/TRTrackInfo.h"
#include "views/tables/TRViewTableBase.h"

#include <vector>

// The latest line crossings, one row per crossing in a ring of maxRowLimit
// rows: each crossing fills the row after the newest, which wraps from the
// last row to the first. The newest row shows in the line colour and the
// "position" column says how many crossings ago each row was. Paging
// settings are kept for the layout file only.
class TRViewAtTheLineInfo : public TRViewTableBase
{
public:
    static constexpr QStringView ViewClassName = u"ViewAtTheLineInfo";

    explicit TRViewAtTheLineInfo(QWidget* Parent, bool EndUserMode = BuildSwitches::EndUserMode);
    ~TRViewAtTheLineInfo() override;

    QString GetViewClassName() const override { return ViewClassName.toString(); }
    // The dialog's title as it has always read, slip of the keyboard included.
    QString GetTitle() const override { return QStringLiteral("At te line"); }

    // A crossing fills the next row; anything else repaints the cells whose
    // data it changed.
    void ObjectEvent(TRInfoObject* Obj) override;

    // The ring's size, from 0 (only the header shows) to MostCrossings; the
    // ring is made again empty, even at the same size.
    void SetMaxRowLimit(int Value) override;
    int GetRingSize() const { return int(ring.size()); }
    // The ring slot of the newest crossing; -1 before the first.
    int GetNewestIndex() const { return newest; }

    TColor GetLineColor() const { return LineColor; }
    void SetLineColor(TColor Value) { LineColor = Value; }

    // As many crossings as the grid has data rows.
    static constexpr int MostCrossings = TableLimits::MostRows - 1;

protected:
    TOvcCellData GetCellData(int RowNum, int ColNum) override;
    // The newest row in the line colour with black text.
    void GetCellAttributes(int RowNum, int ColNum, TOvcCellAttributes& Attributes) override;
    void PrepareTableDialog(TREditPropertiesOvcTableForm& Dialog) override;
    void TakeTableDialog(const TREditPropertiesOvcTableForm& Dialog,
                         const TREditPropertiesOvcTableForm::TTableSettings& Settings) override;
    // The line colour, as "LineColor".
    std::vector<TSetting> OwnColors() override;
    void Refresh() override;

private:
    struct KindTable;

    void SetRingSize(int Size);
    void AddCrossing(TOvcTable& Table, const TRLap& Lap);
    // How many crossings ago RowNum's crossing was: empty for the newest.
    TOvcCellData AgeText(int RowNum);

    std::vector<TRLap> ring;
    int newest = -1;
    TColor LineColor = Colors::clYellow;
};
