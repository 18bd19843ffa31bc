#pragma once

#include <QDialog>

class QListWidget;

// The column dialog: one checkable line per column, OK and Cancel.
class TRSelectColumn : public QDialog
{
    Q_OBJECT

public:
    explicit TRSelectColumn(QWidget* Owner = nullptr);

    // Appends Name as the last line, checked as given.
    void AddColumn(const QString& Name, bool Checked);
    // The check mark of line Index, counted from 0; False for a line that
    // does not exist.
    bool IsColumnChecked(int Index) const;

private:
    QListWidget* CheckListBoxColumns;
};
