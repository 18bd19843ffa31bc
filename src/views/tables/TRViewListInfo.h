#pragma once

#include "foundation/TTT_ThreadedTimer.h"
#include "racedata/TRVelmoraInfo.h"
#include "views/tables/TRViewTableBase.h"

#include <QString>

#include <limits>
#include <memory>

// The standings tables: one row per standing line, filled from the race model
// while the grid paints, in 19 column kinds. Standings longer than the row
// limit are shown page by page, a page every pageTime seconds; the
// position-change marks are repainted every second, so that marks that expire
// with time go without an event. A descendant says which registration number
// stands at a data index, how many there are, and what its marks and gaps are.
class TRViewListInfo : public TRViewTableBase
{
public:
    ~TRViewListInfo() override;

    // Recounts rows and pages, whatever was published; repaints the whole
    // table when the rows shown changed in number or page, else the cells
    // whose data changed.
    void ObjectEvent(TRInfoObject* Obj) override;

    // Rows including the header row: 0 for no limit, else 2 up to
    // TableLimits::MostRows (1 counts as 2, a negative value as 0).
    void SetMaxRowLimit(int Value) override;
    // The data index of the first row; a negative value counts as 0.
    void SetStartingRow(int Value) override;
    // Seconds a page stays, from 1 to MostPageTime; also the paging timer's
    // interval.
    void SetPageTime(int Value) override;

    int GetPageCount() const { return pageCount; }
    int GetCurrentPage() const { return currentPage; }
    const TTT_ThreadedTimer& GetPagingTimer() const { return *pagingTimer; }
    const TTT_ThreadedTimer& GetRefreshTimer() const { return *refreshTimer; }

    // The data index that grid row RowNum (1 and up) shows on the current page.
    qint64 DataIndex(int RowNum) const;
    // Page count, row limit and the hidden first row from the model, then a
    // repaint.
    void UpdateRowCount();
    // The paging timer's tick: the next page, after the last the first.
    void NextPage();

    // The registration number of the standing at data index Index, or empty.
    virtual QString GetRowKey(qint64 Index) const = 0;
    // The highest data index; called only while a model is set.
    virtual int GetRowCount() const = 0;
    // Replaces Glyph by the mark of the competitor's position change, if any.
    virtual void GetPositionChange(const QString& Key, int& Glyph) = 0;
    // The "diff" column of the competitor.
    virtual QString GetGap(const QString& Key) = 0;

    // The largest interval the paging timer takes, in seconds.
    static constexpr int MostPageTime = int(std::numeric_limits<unsigned>::max() / 1000);

protected:
    // Subscribes to "ListInfo", "RaceInfo" and "MonitorInfo".
    TRViewListInfo(QWidget* Parent, QString ReceiverName, bool EndUserMode);

    // The registration number of the line at Index, when that line has been
    // given a position.
    template <class Line>
    static QString LineKey(const TRVelmoraInfo::OwnedList<Line>& Lines, int Count, qint64 Index)
    {
        if (Index < 0 || Index > Count || Index >= qint64(Lines.size()))
            return QString();
        const Line* line = Lines[std::size_t(Index)].get();
        return line && line->GetPosition() > 0 ? line->GetRegistrationNumber() : QString();
    }
    // Up, no change or down from a previous and a current position.
    static int PositionGlyph(int Previous, int Current);

    TOvcCellData GetCellData(int RowNum, int ColNum) override;
    // Ctrl+P turns paging on and off, Ctrl+G the grid lines; none of the keys
    // does anything in end-user mode.
    void TableKeyDown(int Key, Qt::KeyboardModifiers Modifiers) override;
    void TakeTableDialog(const TREditPropertiesOvcTableForm& Dialog,
                         const TREditPropertiesOvcTableForm::TTableSettings& Settings) override;
    void Refresh() override { UpdateRowCount(); }

private:
    struct KindTable;

    TOvcCellData KindData(int Kind, qint64 Index, const QString& Key);
    // Page count, row limit and the hidden first row from the model; true
    // when the rows shown changed in number, page or mapping.
    bool CountRows(TOvcTable& Table);
    void UpdatePageCount();
    void SetPageCount(int Value);
    void RepaintMarks();

    std::unique_ptr<TTT_ThreadedTimer> pagingTimer;
    std::unique_ptr<TTT_ThreadedTimer> refreshTimer;
    int pageCount = 1;
    int currentPage = 1;
};
