#pragma once

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

// Fills a group box of a dialog row by row: a label with up to two controls
// (the label is the first control's buddy), or controls without a label.
class TRGroupRows
{
public:
    // The group box is the caller's to place in a layout.
    TRGroupRows(const QString& Name, const QString& Caption);

    QGroupBox* Group() const { return group; }

    QLabel* Add(const QString& LabelName, const QString& Caption, QWidget* Control,
                QWidget* Extra = nullptr);
    // Without Second, First takes the whole row.
    void Add(QWidget* First, QWidget* Second = nullptr);

private:
    QGroupBox* group;
    QGridLayout* rows;
    int next = 0;
};
