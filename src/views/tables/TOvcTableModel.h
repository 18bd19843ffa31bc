#pragma once

#include "views/tables/TOvcTableColumn.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

class TOvcTable;

// The model behind a TOvcTable: its data rows and its columns in model
// (logical) order. It stores no cell; data() asks the table's callbacks, for
// screen readers and the accessibility bus, which read cells through it.
class TOvcTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TOvcTableModel(TOvcTable& Table);
    ~TOvcTableModel() override;

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    // The text of a text cell; "up", "no change", "down" or an empty text for
    // the glyphs of a glyph cell.
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

    void SetDataRows(int Count);
    TOvcTableColumn& Column(int Logical) const { return *columns.at(std::size_t(Logical)); }
    int IndexOf(const TOvcTableColumn& Column) const;
    void AppendColumn(std::unique_ptr<TOvcTableColumn> Column);
    void RemoveColumn(int Logical);

private:
    TOvcTable& table;
    std::vector<std::unique_ptr<TOvcTableColumn>> columns;
    int dataRows = 0;
};
