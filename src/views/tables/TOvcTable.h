#pragma once

#include "platform/gui/TColor.h"
#include "views/tables/TOvcCellAttributes.h"
#include "views/tables/TOvcGridPen.h"
#include "views/tables/TOvcTCColHead.h"
#include "views/tables/TOvcTableColumn.h"

#include <QFlags>
#include <QRegion>
#include <QStringView>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <variant>
#include <vector>

class TOvcCellPainter;
class TOvcColumnHeader;
class TOvcTableModel;

namespace TableLimits {
// Characters of a cell text that are painted.
inline constexpr int CellTextLimit = 100;
// Rows a table holds at most, the header row included.
inline constexpr int MostRows = 10000;
inline constexpr int NewColumnCount = 10;
inline constexpr int NewColumnWidth = 100;
// Pixels; wider columns are drawn at this width.
inline constexpr int MostColumnWidth = 100000;
inline constexpr int NewRowHeight = 20;
} // namespace TableLimits

enum class TOvcTblOption {
    otoNoColResizing = 0x1, // the user cannot change column widths
    otoAllowColMoves = 0x2, // the user can drag a column onto another, and the two exchange places
};
Q_DECLARE_FLAGS(TOvcTblOptions, TOvcTblOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOvcTblOptions)

// What one cell shows: nothing, a text (its first CellTextLimit characters are
// painted) or a glyph number. A text cell paints only a text and a glyph cell
// only a glyph number. The text may point into the caller's own buffer: the
// table uses it before it asks for the next cell.
using TOvcCellData = std::variant<std::monostate, QStringView, int>;

// The callbacks count rows as the table's users do: row 0 is the header row
// and rows 1 to RowLimit() - 1 hold data. ColNum is a display position.
// They run inside paint and key events and must not throw.
using TOvcGetCellDataEvent = std::function<TOvcCellData(int RowNum, int ColNum)>;
using TOvcGetCellAttributesEvent =
    std::function<void(int RowNum, int ColNum, TOvcCellAttributes& Attributes)>;
using TOvcKeyDownEvent = std::function<void(int Key, Qt::KeyboardModifiers Modifiers)>;

// The grid of the table views. Cells are never stored: each paint asks the
// cell-data and cell-attribute callbacks for the visible cells only.
//
// Numbering: rows as in the callbacks (row 0 is the header row); columns by
// display position, so "column i" is the i-th column from the left whatever
// the user has moved. Qt's own lowerCamel row and column operations count
// model rows and logical sections: use the operations below instead.
//
// The table has no scroll bars, no border and no focus frame, and draws its
// grid lines itself from GridPenSet().
class TOvcTable : public QTableView
{
    Q_OBJECT

public:
    // A new table has NewColumnCount columns with identities 0 to 9, one
    // header row and one data row.
    explicit TOvcTable(QWidget* Parent = nullptr);
    ~TOvcTable() override;

    // --- Columns, by display position ---

    int ColCount() const;
    // Grows or shrinks the column list at its end. A Value that differs from
    // ColCount() and is greater than LockedCols() also renumbers every
    // ColumnId to its position, 0 to Value - 1; any other Value does nothing.
    void SetColCount(int Value);
    // The leftmost columns, drawn with the LockedGrid pen; 0 to ColCount() - 1.
    int LockedCols() const { return lockedCols; }
    void SetLockedCols(int Value);

    // ColNum from 0 to ColCount() - 1; other numbers throw std::out_of_range.
    TOvcTableColumn& Column(int ColNum);
    const TOvcTableColumn& Column(int ColNum) const;
    // The position of the first column from the left whose ColumnId is Id; -1
    // when there is none.
    int IndexOfColumnId(int Id) const;

    // The header row's headings, letters and word wrap; repaint with
    // InvalidateRow(0) after a change.
    TOvcTCColHead& LockedRowsCell() { return colHead; }
    const TOvcTCColHead& LockedRowsCell() const { return colHead; }
    // Headings[Number] when there is one, else Number as decimal text.
    QString GetColumnHeading(int Number) const;
    // Shows the column dialog: a line per column with its heading, checked
    // when the column shows. OK hides the unchecked columns and shows the
    // checked ones; Cancel changes nothing.
    void SelectColumns();

    // --- Rows ---

    // Rows including the header row, from 1 to TableLimits::MostRows (other
    // values are brought into that range).
    int RowLimit() const { return rowLimit; }
    void SetRowLimit(int Value);
    // Data rows only (RowNum 1 and up); kept also for rows beyond RowLimit().
    bool RowHidden(int RowNum) const;
    void SetRowHidden(int RowNum, bool Hidden);
    // Pixels, of every row including the header row; values below 1 are ignored.
    int DefaultRowHeight() const { return defaultRowHeight; }
    void SetDefaultRowHeight(int Value);

    // --- Look and behaviour ---

    // A pure display: the active cell looks like any other, has no outline,
    // and no cell is ever edited. False for a new table.
    bool DisplayOnly() const { return displayOnly; }
    void SetDisplayOnly(bool Value);
    // The background beyond the cells.
    TColor ColorUnused() const { return colorUnused; }
    void SetColorUnused(TColor Value);
    const TOvcGridPenSet& GridPenSet() const { return gridPenSet; }
    void SetGridPenSet(const TOvcGridPenSet& Value);
    // None for a new table: columns can be resized but not moved.
    TOvcTblOptions Options() const { return options; }
    void SetOptions(TOvcTblOptions Value);

    // --- Callbacks ---

    void SetOnGetCellData(TOvcGetCellDataEvent Handler);
    void SetOnGetCellAttributes(TOvcGetCellAttributesEvent Handler);
    // Called for every key the table receives, before the table handles it.
    void SetOnKeyDown(TOvcKeyDownEvent Handler);

    // What a paint of that cell shows and with which look, asked from the
    // callbacks now. The header row and rows beyond RowLimit() show no data;
    // ColNum must be a column's position, as for Column().
    TOvcCellData CellData(int RowNum, int ColNum) const;
    TOvcCellAttributes CellAttributes(int RowNum, int ColNum) const;

    // --- Repainting ---

    // Each repaints only its own cells (row 0 is the header row).
    void InvalidateCell(int RowNum, int ColNum);
    void InvalidateRow(int RowNum);
    void InvalidateColumn(int ColNum);
    void InvalidateTable();
    // Repaints, once the events at hand have been handled, the shown data
    // cells that now hold other data than they were last painted with; many
    // calls before then make one check. A change of look alone (colours,
    // fonts) repaints through the operations above.
    void InvalidateChangedCells();
    // While at least one lock is held the invalidations above wait; the last
    // unlock repaints what they asked for. An unlock without a lock does
    // nothing. Qt's own repaints (resizing, exposure) are not held back.
    void LockRedraw();
    void UnlockRedraw();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyboardSearch(const QString& Search) override;

private:
    friend class TOvcColumnHeader;
    friend class TOvcTableColumn;
    friend class TOvcTableModel;

    // The display position of a model column and back.
    int PositionOf(int Logical) const;
    int LogicalOf(int ColNum) const;
    // The text painted in the heading of position ColNum.
    QString HeadingText(int ColNum) const;
    // A column that a paint shows, with the pen of its lines.
    struct ShownColumn
    {
        int Position;
        int Left;
        int Width;
        const TOvcGridPen* Grid;
    };
    void PaintCells(QPainter& Painter, const QRect& Area) const;
    void PaintRowLine(QPainter& Painter, std::span<const ShownColumn> Columns, int Y) const;
    void PaintHeaderCell(QPainter& Painter, const QRect& Rect, int ColNum) const;
    const TOvcGridPen& GridPen(int RowNum, int ColNum) const;
    // What lies inside the cell's grid lines.
    void PaintCell(QPainter& Painter, const QRect& Area, int RowNum, int ColNum) const;
    void ApplyColumnLook(const TOvcTableColumn& Column);
    void ColumnResizedByUser(int Logical, int NewSize);
    void Invalidate(QRegion& Pending, QWidget& Area, const QRect& Rect);
    void RepaintChangedCells();
    std::optional<std::size_t>& PrintOf(int RowNum, int ColNum) const;
    void UpdateSelectionBehaviour();

    // Qt's own, which count model rows and logical columns.
    using QTableView::columnWidth;
    using QTableView::hideColumn;
    using QTableView::hideRow;
    using QTableView::isColumnHidden;
    using QTableView::isRowHidden;
    using QTableView::rowHeight;
    using QTableView::setColumnHidden;
    using QTableView::setColumnWidth;
    using QTableView::setRowHeight;
    using QTableView::setRowHidden;
    using QTableView::showColumn;
    using QTableView::showRow;

    TOvcTableModel* tableModel;
    TOvcColumnHeader* header;
    std::unique_ptr<TOvcCellPainter> cellPainter;
    TOvcTCColHead colHead;
    TOvcGridPenSet gridPenSet;
    TOvcGetCellDataEvent onGetCellData;
    TOvcGetCellAttributesEvent onGetCellAttributes;
    TOvcKeyDownEvent onKeyDown;
    std::set<int> hiddenRows;
    // What each data cell was last painted with, by row and position: a hash
    // of its data, nothing before its first paint.
    mutable std::vector<std::optional<std::size_t>> cellPrints;
    bool changedCellsCheckPending = false;
    QRegion pendingCells;
    QRegion pendingHeader;
    int lockedCols = 0;
    int rowLimit = 2;
    int defaultRowHeight = TableLimits::NewRowHeight;
    int redrawLocks = 0;
    TColor colorUnused = Colors::clWindow;
    TOvcTblOptions options;
    bool displayOnly = false;
};
