/*
 * Serves as the table's Qt model. It owns the columns in logical order and a count of data rows.
 * It answers data and header queries by asking the table, turning model row r into table row r + 1
 * and a logical column into its display position. Row and column changes are wrapped in Qt's
 * begin/end insert and remove calls, so attached views and accessibility clients follow them.
 */
#include "views/tables/TOvcTableModel.h"

#include "views/Pictures.h"
#include "views/tables/TOvcTable.h"

namespace {
// What a screen reader says for a glyph of the program's strip.
QString GlyphName(int Glyph)
{
    // Any glyph number other than these three gets an empty name.
    switch (Glyph) {
    case Glyphs::UpArrow:
        return QStringLiteral("up");
    case Glyphs::Dot:
        return QStringLiteral("no change");
    case Glyphs::DownArrow:
        return QStringLiteral("down");
    default:
        return QString();
    }
}

// Turns a cell's variant into a model value: nothing for an empty cell, a copied string for a
// text, and a spoken name for a glyph.
struct CellText
{
    QVariant operator()(std::monostate) const { return QVariant(); }
    QVariant operator()(QStringView Text) const { return Text.toString(); }
    QVariant operator()(int Glyph) const { return GlyphName(Glyph); }
};
} // namespace

TOvcTableModel::TOvcTableModel(TOvcTable& Table)
    : QAbstractTableModel(&Table)
    , table(Table)
{}

TOvcTableModel::~TOvcTableModel() = default;

int TOvcTableModel::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : dataRows;
}

int TOvcTableModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : int(columns.size());
}

QVariant TOvcTableModel::data(const QModelIndex& Index, int Role) const
{
    // Only the display and accessible-text roles carry data; any other role, or an index that
    // fails Qt's validity check, gives an empty value.
    if (!checkIndex(Index, CheckIndexOption::IndexIsValid) ||
        (Role != Qt::DisplayRole && Role != Qt::AccessibleTextRole))
        return QVariant();
    return std::visit(CellText(),
                      table.CellData(Index.row() + 1, table.PositionOf(Index.column())));
}

QVariant TOvcTableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    // Vertical headers and sections outside the columns fall back to Qt's default answer.
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= columnCount())
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    if (Role != Qt::DisplayRole && Role != Qt::AccessibleTextRole)
        return QVariant();
    return table.HeadingText(table.PositionOf(Section));
}

Qt::ItemFlags TOvcTableModel::flags(const QModelIndex& Index) const
{
    if (!Index.isValid())
        return Qt::NoItemFlags;
    // Cells of a display-only table can be neither selected nor edited.
    if (table.DisplayOnly())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void TOvcTableModel::SetDataRows(int Count)
{
    // Rows are added or removed only at the end. Going from 3 to 5 inserts model rows 3 and 4,
    // going from 5 to 3 removes rows 3 and 4, and an equal count signals nothing.
    if (Count > dataRows) {
        beginInsertRows(QModelIndex(), dataRows, Count - 1);
        dataRows = Count;
        endInsertRows();
    } else if (Count < dataRows) {
        beginRemoveRows(QModelIndex(), Count, dataRows - 1);
        dataRows = Count;
        endRemoveRows();
    }
}

int TOvcTableModel::IndexOf(const TOvcTableColumn& Column) const
{
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&Column](const auto& Own) { return Own.get() == &Column; });
    return found == columns.end() ? -1 : int(found - columns.begin());
}

void TOvcTableModel::AppendColumn(std::unique_ptr<TOvcTableColumn> Column)
{
    const int logical = columnCount();
    beginInsertColumns(QModelIndex(), logical, logical);
    columns.push_back(std::move(Column));
    endInsertColumns();
}

void TOvcTableModel::RemoveColumn(int Logical)
{
    beginRemoveColumns(QModelIndex(), Logical, Logical);
    columns.erase(columns.begin() + Logical);
    endRemoveColumns();
}
