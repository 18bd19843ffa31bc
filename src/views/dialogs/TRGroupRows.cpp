/*
 * Fills a group box's grid one row at a time, using a counter that each Add moves down by one.
 */
#include "views/dialogs/TRGroupRows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TRGroupRows::TRGroupRows(const QString& Name, const QString& Caption)
    : group(new QGroupBox(Caption))
    , rows(new QGridLayout(group))
{
    group->setObjectName(Name);
}

QLabel* TRGroupRows::Add(const QString& LabelName, const QString& Caption, QWidget* Control,
                         QWidget* Extra)
{
    auto* label = new QLabel(Caption);
    label->setObjectName(LabelName);
    label->setBuddy(Control);
    rows->addWidget(label, next, 0);
    rows->addWidget(Control, next, 1);
    // Extra goes in column 2 only when it is given, and the row advances either way.
    if (Extra)
        rows->addWidget(Extra, next, 2);
    ++next;
    return label;
}

void TRGroupRows::Add(QWidget* First, QWidget* Second)
{
    if (Second) {
        rows->addWidget(First, next, 0);
        rows->addWidget(Second, next, 1);
    } else {
        // A column span of -1 stretches First to the grid's last column, for example across all
        // three columns once a labelled row has used an Extra.
        rows->addWidget(First, next, 0, 1, -1);
    }
    ++next;
}
