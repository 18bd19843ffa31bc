/*
 * Paints a table's cells itself from the results of callbacks: CellData and CellAttributes ask the
 * handlers at paint time. RowNum 0 is the header row, painted through TOvcColumnHeader and
 * PaintHeaderCell, and data row RowNum is model row RowNum - 1. ColNum is a display position,
 * which LogicalOf turns into a model column through the header. The Invalidate methods gather
 * regions while LockRedraw is held, and UnlockRedraw flushes them. PaintCell records a hash of
 * each data cell it paints, and a queued RepaintChangedCells repaints the cells whose data no
 * longer matches it.
 */
#include "views/tables/TOvcTable.h"

#include "platform/ErrorDisplay.h"
#include "platform/gui/DialogSeam.h"
#include "views/tables/TOvcCellPainter.h"
#include "views/tables/TOvcColumnHeader.h"
#include "views/tables/TOvcTableModel.h"
#include "views/tables/TRSelectColumn.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace {
// A hash of what a cell shows.
struct CellPrint
{
    // Each kind carries its own tag, 0, 1 or 2, so a text and a glyph number do not hash alike as
    // a rule.
    std::size_t operator()(std::monostate) const { return 0; }
    std::size_t operator()(QStringView Text) const { return qHashMulti(1, Text); }
    std::size_t operator()(int Glyph) const { return qHashMulti(2, Glyph); }
};

// "A" to "Z", then "AA", "AB" and so on.
QString ColumnLetters(int ColNum)
{
    // Letters are counted in base 26 with no zero digit. ColNum 0 gives rest 1, "A"; 25 gives 26,
    // "Z". 26 gives 27, so (27-1)%26 = 0 adds 'A', and rest (26)/26 = 1 adds another, "AA".
    QString letters;
    for (int rest = ColNum + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}
} // namespace

TOvcTable::TOvcTable(QWidget* Parent)
    : QTableView(Parent)
    , tableModel(new TOvcTableModel(*this))
    , header(new TOvcColumnHeader(*this))
    , cellPainter(std::make_unique<TOvcCellPainter>())
{
    setHorizontalHeader(header);
    setModel(tableModel);
    // The table paints every pixel of its viewport itself.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCornerButtonEnabled(false);
    setAutoScroll(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    // Row 0 is the header, so the model holds rowLimit - 1 data rows.
    tableModel->SetDataRows(rowLimit - 1);
    for (int i = 0; i < TableLimits::NewColumnCount; ++i)
        tableModel->AppendColumn(std::unique_ptr<TOvcTableColumn>(
            new TOvcTableColumn(*this, i, TableLimits::NewColumnWidth)));
    // Applies the default options to the header, which must already exist.
    SetOptions(options);
    UpdateSelectionBehaviour();
    // Widths the user drags are written back into the column objects.
    connect(header, &QHeaderView::sectionResized, this,
            [this](int Logical, int, int NewSize) { ColumnResizedByUser(Logical, NewSize); });
}

TOvcTable::~TOvcTable() = default;

int TOvcTable::ColCount() const
{
    return tableModel->columnCount();
}

void TOvcTable::SetColCount(int Value)
{
    // An unchanged count or a count not above lockedCols is ignored, so at least one unlocked
    // column stays. Columns are added at the end and removed from the last display position;
    // afterwards each column's id is reset to its display position.
    if (Value == ColCount() || Value <= lockedCols)
        return;
    while (ColCount() < Value)
        tableModel->AppendColumn(std::unique_ptr<TOvcTableColumn>(
            new TOvcTableColumn(*this, ColCount(), TableLimits::NewColumnWidth)));
    while (ColCount() > Value)
        tableModel->RemoveColumn(LogicalOf(ColCount() - 1));
    for (int i = 0; i < Value; ++i)
        Column(i).SetColumnId(i);
}

void TOvcTable::SetLockedCols(int Value)
{
    // For example, 5 columns and Value 9 lock 4, leaving one column free.
    lockedCols = std::clamp(Value, 0, ColCount() - 1);
    InvalidateTable();
}

TOvcTableColumn& TOvcTable::Column(int ColNum)
{
    // LogicalOf throws std::out_of_range for a position outside 0 to ColCount() - 1.
    return tableModel->Column(LogicalOf(ColNum));
}

const TOvcTableColumn& TOvcTable::Column(int ColNum) const
{
    return tableModel->Column(LogicalOf(ColNum));
}

int TOvcTable::IndexOfColumnId(int Id) const
{
    // Gives the display position of the first column with that id, or -1.
    for (int i = 0; i < ColCount(); ++i) {
        if (Column(i).ColumnId() == Id)
            return i;
    }
    return -1;
}

QString TOvcTable::GetColumnHeading(int Number) const
{
    // Falls back to the position's number counted from 0; it is HeadingText that adds letters.
    if (Number >= 0 && Number < colHead.Headings.size())
        return colHead.Headings.at(Number);
    return QString::number(Number);
}

void TOvcTable::SelectColumns()
{
    // The dialog gets one entry per display position, checked when that column is shown; only an
    // accepted dialog changes which columns are hidden.
    TRSelectColumn dialog(this);
    for (int i = 0; i < ColCount(); ++i)
        dialog.AddColumn(GetColumnHeading(i), !Column(i).Hidden());
    if (ModalDialogs::ExecDialog(dialog) != QDialog::Accepted)
        return;
    for (int i = 0; i < ColCount(); ++i)
        Column(i).SetHidden(!dialog.IsColumnChecked(i));
}

void TOvcTable::SetRowLimit(int Value)
{
    // rowLimit counts the header row. Remembered hidden rows below the new limit are hidden in the
    // view again; the break relies on hiddenRows giving rows in ascending order.
    rowLimit = std::clamp(Value, 1, TableLimits::MostRows);
    tableModel->SetDataRows(rowLimit - 1);
    for (const int row : hiddenRows) {
        if (row >= rowLimit)
            break;
        setRowHidden(row - 1, true);
    }
}

bool TOvcTable::RowHidden(int RowNum) const
{
    return hiddenRows.contains(RowNum);
}

void TOvcTable::SetRowHidden(int RowNum, bool Hidden)
{
    // Row 0, the header, cannot be hidden. A row at or past rowLimit is only remembered, and
    // SetRowLimit hides it once the limit takes it in.
    if (RowNum < 1 || RowNum >= TableLimits::MostRows)
        return;
    if (Hidden)
        hiddenRows.insert(RowNum);
    else
        hiddenRows.erase(RowNum);
    if (RowNum >= rowLimit)
        return;
    setRowHidden(RowNum - 1, Hidden);
    // A row shown again comes back at the height it was hidden with.
    if (!Hidden)
        verticalHeader()->resizeSection(RowNum - 1, defaultRowHeight);
}

void TOvcTable::SetDefaultRowHeight(int Value)
{
    // Values below 1 are ignored and larger ones are cut to the vertical header's most section
    // size. The column header's size hint follows this height, so its geometry is updated too.
    if (Value < 1)
        return;
    defaultRowHeight = std::min(Value, verticalHeader()->maximumSectionSize());
    verticalHeader()->setDefaultSectionSize(defaultRowHeight);
    header->updateGeometry();
    updateGeometries();
    InvalidateTable();
}

void TOvcTable::SetDisplayOnly(bool Value)
{
    displayOnly = Value;
    // A display-only table allows no selection, and PaintCell marks no active cell.
    UpdateSelectionBehaviour();
    InvalidateTable();
}

void TOvcTable::SetColorUnused(TColor Value)
{
    colorUnused = Value;
    InvalidateTable();
}

void TOvcTable::SetGridPenSet(const TOvcGridPenSet& Value)
{
    gridPenSet = Value;
    InvalidateTable();
}

void TOvcTable::SetOptions(TOvcTblOptions Value)
{
    options = Value;
    // TOvcColumnHeader reads both settings: it grabs headings only when sections are movable, and
    // it leaves a grip to Qt only in Interactive mode.
    header->setSectionsMovable(options.testFlag(TOvcTblOption::otoAllowColMoves));
    header->setSectionResizeMode(options.testFlag(TOvcTblOption::otoNoColResizing)
                                     ? QHeaderView::Fixed
                                     : QHeaderView::Interactive);
}

void TOvcTable::SetOnGetCellData(TOvcGetCellDataEvent Handler)
{
    onGetCellData = std::move(Handler);
    InvalidateTable();
}

void TOvcTable::SetOnGetCellAttributes(TOvcGetCellAttributesEvent Handler)
{
    onGetCellAttributes = std::move(Handler);
    InvalidateTable();
}

void TOvcTable::SetOnKeyDown(TOvcKeyDownEvent Handler)
{
    onKeyDown = std::move(Handler);
}

TOvcCellData TOvcTable::CellData(int RowNum, int ColNum) const
{
    // The header row, rows past the limit and a missing handler give an empty cell. A text shows
    // only in a string column, cut to CellTextLimit characters, and a glyph number only in a glyph
    // column; anything else becomes empty.
    if (RowNum < 1 || RowNum >= rowLimit || !onGetCellData)
        return {};
    const TOvcTableColumn& column = Column(ColNum);
    const TOvcCellData data = onGetCellData(RowNum, ColNum);
    if (const auto* text = std::get_if<QStringView>(&data); text && column.StringCell())
        return text->left(TableLimits::CellTextLimit);
    if (std::holds_alternative<int>(data) && column.GlyphCell())
        return data;
    return {};
}

// Header cells start from clBtnFace and the default font, or from the column's header settings.
// Data cells start from the column's default cell and the string cell's font. The attributes
// handler then sees the result and may change any part of it.
TOvcCellAttributes TOvcTable::CellAttributes(int RowNum, int ColNum) const
{
    const TOvcTableColumn& column = Column(ColNum);
    TOvcCellAttributes attributes;
    if (RowNum == 0) {
        attributes.Color = Colors::clBtnFace;
        if (const TRExtraColumnSettings* settings = column.ColumnObject()) {
            attributes.Font = settings->HeaderFont();
            attributes.Color = settings->HeaderColor();
            attributes.Adjust = settings->HeaderAdjust();
        }
    } else if (const TOvcTableCell* cell = column.DefaultCell()) {
        attributes.Color = cell->Color;
        attributes.Adjust = cell->Adjust;
        if (const TOvcTCString* text = column.StringCell())
            attributes.Font = text->Font;
    }
    if (onGetCellAttributes)
        onGetCellAttributes(RowNum, ColNum, attributes);
    return attributes;
}

void TOvcTable::InvalidateCell(int RowNum, int ColNum)
{
    // Cells out of range are ignored. A header cell is a strip of the header's viewport; a data
    // cell is the view's rect for model row RowNum - 1.
    if (RowNum < 0 || RowNum >= rowLimit || ColNum < 0 || ColNum >= ColCount())
        return;
    const int logical = LogicalOf(ColNum);
    if (RowNum == 0)
        Invalidate(pendingHeader, *header->viewport(),
                   QRect(header->sectionViewportPosition(logical), 0, header->sectionSize(logical),
                         header->height()));
    else
        Invalidate(pendingCells, *viewport(), visualRect(tableModel->index(RowNum - 1, logical)));
}

void TOvcTable::InvalidateRow(int RowNum)
{
    // The header row repaints the header's whole viewport.
    if (RowNum < 0 || RowNum >= rowLimit)
        return;
    if (RowNum == 0)
        Invalidate(pendingHeader, *header->viewport(), header->viewport()->rect());
    else
        Invalidate(
            pendingCells, *viewport(),
            QRect(0, rowViewportPosition(RowNum - 1), viewport()->width(), rowHeight(RowNum - 1)));
}

void TOvcTable::InvalidateColumn(int ColNum)
{
    if (ColNum < 0 || ColNum >= ColCount())
        return;
    const int logical = LogicalOf(ColNum);
    const int left = columnViewportPosition(logical);
    const int width = columnWidth(logical);
    // Marks both the column's header strip and its full height in the viewport.
    Invalidate(pendingHeader, *header->viewport(), QRect(left, 0, width, header->height()));
    Invalidate(pendingCells, *viewport(), QRect(left, 0, width, viewport()->height()));
}

void TOvcTable::InvalidateTable()
{
    Invalidate(pendingHeader, *header->viewport(), header->viewport()->rect());
    Invalidate(pendingCells, *viewport(), viewport()->rect());
}

void TOvcTable::InvalidateChangedCells()
{
    // However many calls arrive, only one RepaintChangedCells is queued until it runs and clears
    // the flag.
    if (changedCellsCheckPending)
        return;
    changedCellsCheckPending = true;
    QMetaObject::invokeMethod(
        this, [this] { RepaintChangedCells(); }, Qt::QueuedConnection);
}

std::optional<std::size_t>& TOvcTable::PrintOf(int RowNum, int ColNum) const
{
    // Prints are kept flat, row by row, with ColCount() slots per row. A change of row limit or
    // column count discards them all; a missing print never equals a hash, so every cell then
    // counts as changed.
    const std::size_t columns = std::size_t(ColCount());
    if (const std::size_t cells = std::size_t(rowLimit) * columns; cellPrints.size() != cells)
        cellPrints.assign(cells, std::nullopt);
    return cellPrints[std::size_t(RowNum) * columns + std::size_t(ColNum)];
}

void TOvcTable::RepaintChangedCells()
{
    // The flag is cleared first, so a call made from a handler during the check queues a new one.
    changedCellsCheckPending = false;
    const int columns = ColCount();
    const QHeaderView& rows = *verticalHeader();
    for (int row = 1; row < rowLimit; ++row) {
        // Hidden rows and rows starting at or below the viewport's bottom are skipped. Rows
        // scrolled above the top are still checked, and each checked cell calls the data handler.
        if (rows.isSectionHidden(row - 1) ||
            rows.sectionViewportPosition(row - 1) >= viewport()->height())
            continue;
        for (int col = 0; col < columns; ++col) {
            if (header->isSectionHidden(LogicalOf(col)))
                continue;
            // A cell never painted has no print, so it is always invalidated.
            if (PrintOf(row, col) != std::visit(CellPrint(), CellData(row, col)))
                InvalidateCell(row, col);
        }
    }
}

void TOvcTable::LockRedraw()
{
    ++redrawLocks;
}

void TOvcTable::UnlockRedraw()
{
    // Locks nest. An unlock without a lock is ignored, and only the last unlock hands the gathered
    // regions to both viewports.
    if (redrawLocks == 0 || --redrawLocks > 0)
        return;
    header->viewport()->update(pendingHeader);
    viewport()->update(pendingCells);
    pendingHeader = QRegion();
    pendingCells = QRegion();
}

// Cells are painted here rather than by a delegate: one painter and no style
// options per cell.
void TOvcTable::paintEvent(QPaintEvent* Event)
{
    QPainter painter(viewport());
    // Each rect of the region is painted on its own, so cells outside the region are not asked for
    // data.
    for (const QRect& area : Event->region())
        PaintCells(painter, area);
}

void TOvcTable::keyPressEvent(QKeyEvent* Event)
{
    // The handler sees the key before QTableView handles it, for example before the current cell
    // moves.
    if (onKeyDown)
        RunHandler([this, Event] { onKeyDown(Event->key(), Event->modifiers()); });
    QTableView::keyPressEvent(Event);
}

// Typing is no search here: it would ask for the data of cells that are not shown.
void TOvcTable::keyboardSearch(const QString&) {}

int TOvcTable::PositionOf(int Logical) const
{
    return header->visualIndex(Logical);
}

int TOvcTable::LogicalOf(int ColNum) const
{
    if (ColNum < 0 || ColNum >= ColCount())
        throw std::out_of_range("TOvcTable: no column at that position");
    return header->logicalIndex(ColNum);
}

QString TOvcTable::HeadingText(int ColNum) const
{
    // Positions past the list show letters when ShowLetters is set: with two headings, position 2
    // shows "C". An empty heading in the list shows as empty.
    if (ColNum >= colHead.Headings.size() && colHead.ShowLetters)
        return ColumnLetters(ColNum);
    return GetColumnHeading(ColNum);
}

void TOvcTable::PaintCells(QPainter& Painter, const QRect& Area) const
{
    const QHeaderView& rows = *verticalHeader();
    // This is the rect that all rows and columns cover, in viewport coordinates after scrolling;
    // any part of Area outside it takes ColorUnused.
    const QRect cells(-header->offset(), -rows.offset(), header->length(), rows.length());
    const QColor unused = ToQColor(colorUnused);
    for (const QRect& rest : QRegion(Area).subtracted(cells))
        Painter.fillRect(rest, unused);
    const QRect shown = Area & cells;
    if (shown.isEmpty())
        return;
    // The position, left edge, width and grid pen of each shown column are looked up once per
    // area, not once per cell.
    QVarLengthArray<ShownColumn, 32> columns;
    const int lastCol = header->visualIndexAt(shown.right());
    for (int col = header->visualIndexAt(shown.left()); col <= lastCol; ++col) {
        const int logical = header->logicalIndex(col);
        if (!header->isSectionHidden(logical))
            columns.append({col, header->sectionViewportPosition(logical),
                            header->sectionSize(logical), &GridPen(1, col)});
    }
    const int firstRow = rows.visualIndexAt(shown.top());
    const int lastRow = rows.visualIndexAt(shown.bottom());
    for (int row = firstRow; row <= lastRow; ++row) {
        if (rows.isSectionHidden(row))
            continue;
        const int top = rows.sectionViewportPosition(row);
        for (const ShownColumn& column : columns) {
            const QRect rect(column.Left, top, column.Width, rows.sectionSize(row));
            // row is a model row, so row + 1 is its RowNum.
            PaintCell(Painter, TOvcCellPainter::InsideLines(rect, *column.Grid), row + 1,
                      column.Position);
        }
        // The line goes on the row's last pixel row, which InsideLines left out.
        PaintRowLine(Painter, columns, top + rows.sectionSize(row) - 1);
    }
    // Each column's line runs the height of every row painted at once.
    const int top = rows.sectionViewportPosition(firstRow);
    // Hidden rows between are zero high, so the span covers every painted row.
    const int height = rows.sectionViewportPosition(lastRow) + rows.sectionSize(lastRow) - top;
    for (const ShownColumn& column : columns)
        cellPainter->PaintVerticalLine(
            Painter, QRect(column.Left + column.Width - 1, top, 1, height), *column.Grid);
}

// The line under one row, in one piece per run of columns with the same pen.
void TOvcTable::PaintRowLine(QPainter& Painter, std::span<const ShownColumn> Columns, int Y) const
{
    // Runs are found by pen address. Columns before lockedCols share LockedGrid and the rest share
    // NormalGrid, so two locked columns followed by three others give two pieces.
    std::size_t first = 0;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (i + 1 < Columns.size() && Columns[i + 1].Grid == Columns[i].Grid)
            continue;
        const int left = Columns[first].Left;
        cellPainter->PaintHorizontalLine(
            Painter, QRect(left, Y, Columns[i].Left + Columns[i].Width - left, 1),
            *Columns[i].Grid);
        first = i + 1;
    }
}

void TOvcTable::PaintHeaderCell(QPainter& Painter, const QRect& Rect, int ColNum) const
{
    const TOvcGridPen& grid = GridPen(0, ColNum);
    // Header cells always use LockedGrid. The cell is painted inside the lines, then the lines are
    // drawn on Rect's right and bottom edges.
    PaintCell(Painter, TOvcCellPainter::InsideLines(Rect, grid), 0, ColNum);
    cellPainter->PaintLines(Painter, Rect, grid);
}

const TOvcGridPen& TOvcTable::GridPen(int RowNum, int ColNum) const
{
    return RowNum == 0 || ColNum < lockedCols ? gridPenSet.LockedGrid : gridPenSet.NormalGrid;
}

void TOvcTable::PaintCell(QPainter& Painter, const QRect& Area, int RowNum, int ColNum) const
{
    TOvcCellAttributes attributes = CellAttributes(RowNum, ColNum);
    // The active colours are set after the attributes handler has run, so the handler cannot
    // change them.
    const bool active = !displayOnly && RowNum > 0 &&
                        currentIndex() == tableModel->index(RowNum - 1, LogicalOf(ColNum));
    if (active) {
        attributes.Color = Colors::clHighlight;
        attributes.Font.Color = Colors::clHighlightText;
    }
    cellPainter->PaintBackground(Painter, Area, attributes.Color);
    const TOvcTableColumn& column = Column(ColNum);
    if (RowNum == 0) {
        cellPainter->PaintText(Painter, Area, HeadingText(ColNum), attributes, colHead.UseWordWrap);
    } else {
        const TOvcCellData data = CellData(RowNum, ColNum);
        // The print is taken from the data as painted, and RepaintChangedCells later compares
        // against it.
        PrintOf(RowNum, ColNum) = std::visit(CellPrint(), data);
        // CellData gives text only for string columns and glyphs only for glyph columns, so
        // StringCell or GlyphCell is present here.
        if (const auto* text = std::get_if<QStringView>(&data))
            cellPainter->PaintText(Painter, Area, *text, attributes,
                                   column.StringCell()->UseWordWrap);
        else if (const auto* glyph = std::get_if<int>(&data))
            cellPainter->PaintGlyph(Painter, Area, column.GlyphCell()->Glyphs, *glyph,
                                    attributes.Adjust);
    }
    if (active) {
        // Focus on either the table or its viewport picks the focused pen.
        const bool focused = hasFocus() || viewport()->hasFocus();
        cellPainter->PaintOutline(
            Painter, Area, focused ? gridPenSet.CellWhenFocused : gridPenSet.CellWhenUnfocused);
    }
}

void TOvcTable::ApplyColumnLook(const TOvcTableColumn& Column)
{
    // A column the model does not hold changes nothing.
    const int logical = tableModel->IndexOf(Column);
    if (logical < 0)
        return;
    // Showing a section resizes it to its old size, which reaches the column.
    const int width = Column.Width();
    header->setSectionHidden(logical, Column.Hidden());
    if (!Column.Hidden())
        header->resizeSection(logical, width);
    // Repaints the column at its display position, header included.
    InvalidateColumn(PositionOf(logical));
}

void TOvcTable::ColumnResizedByUser(int Logical, int NewSize)
{
    TOvcTableColumn& column = tableModel->Column(Logical);
    // Hiding a section resizes it to 0 before it counts as hidden.
    if (!column.Hidden())
        column.width = NewSize;
}

void TOvcTable::Invalidate(QRegion& Pending, QWidget& Area, const QRect& Rect)
{
    // Empty rects are dropped. While LockRedraw is held, the rect waits in Pending for
    // UnlockRedraw.
    if (Rect.isEmpty())
        return;
    if (redrawLocks > 0)
        Pending += Rect;
    else
        Area.update(Rect);
}

void TOvcTable::UpdateSelectionBehaviour()
{
    // A display-only table allows no selection; otherwise one cell at a time can be selected.
    setSelectionMode(displayOnly ? NoSelection : SingleSelection);
}
