/*
 * Finds and works dialog controls by what a user reads: first a group box by its title, then,
 * within the group's grid layout, the label or button whose text matches, or the widget in the
 * next column of its row. Each lookup ends the run with qFatal when nothing matches, so a test
 * never goes on with a missing control. TypeText and WorkCaption then act through simulated keys
 * and clicks, and WithChanges edits name=value lists for comparing expected settings.
 */
#include "support/DialogControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace {
QString TextOf(const QWidget* Control)
{
    // Only labels and buttons have a readable caption. Any other widget, or a cell whose widget is
    // null, reads as empty.
    if (const auto* label = qobject_cast<const QLabel*>(Control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(Control))
        return button->text();
    return QString();
}

QGridLayout& RowsOf(QGroupBox& Group)
{
    // Positions need a row and a column, so rows are read only from a grid layout.
    auto* rows = qobject_cast<QGridLayout*>(Group.layout());
    if (!rows)
        qFatal("the group %s has no rows", qPrintable(Group.title()));
    return *rows;
}

// Where Caption stands in Group's rows.
std::pair<int, int> CellReading(QGroupBox& Group, const QString& Caption)
{
    QGridLayout& rows = RowsOf(Group);
    // Items are searched in layout order and the first match wins, so when two cells show the same
    // text, the earlier one is always found.
    for (int i = 0; i < rows.count(); ++i) {
        if (TextOf(rows.itemAt(i)->widget()) != Caption)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        rows.getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        return {row, column};
    }
    // qFatal does not return, so no value is needed after it.
    qFatal("nothing in %s reads %s", qPrintable(Group.title()), qPrintable(Caption));
}
} // namespace

void TypeText(QWidget& Field, const QString& Text)
{
    auto* edit = qobject_cast<QLineEdit*>(&Field);
    if (!edit)
        edit = Field.findChild<QLineEdit*>();
    if (!edit)
        qFatal("no line edit in %s", qPrintable(Field.objectName()));
    edit->selectAll();
    // The selection makes Delete clear the old text, and the keys go to Field itself so that a
    // spin box handles them as it would from a user.
    QTest::keyClick(&Field, Qt::Key_Delete);
    QTest::keyClicks(&Field, Text);
}

QGroupBox& GroupTitled(QWidget& Dialog, const QString& Title)
{
    for (QGroupBox* group : Dialog.findChildren<QGroupBox*>()) {
        if (group->title() == Title)
            return *group;
    }
    qFatal("no group %s", qPrintable(Title));
}

QWidget& ControlReading(QGroupBox& Group, const QString& Caption)
{
    const auto [row, column] = CellReading(Group, Caption);
    return *RowsOf(Group).itemAtPosition(row, column)->widget();
}

QWidget& ControlBeside(QGroupBox& Group, const QString& Caption)
{
    const auto [row, column] = CellReading(Group, Caption);
    const QLayoutItem* beside = RowsOf(Group).itemAtPosition(row, column + 1);
    if (!beside || !beside->widget())
        qFatal("nothing beside %s", qPrintable(Caption));
    return *beside->widget();
}

QWidget& WorkCaption(QWidget& Dialog, const QString& Group, const QString& Caption,
                     const QString& Action)
{
    QGroupBox& group = GroupTitled(Dialog, Group);
    // Only the exact action click works the control that reads Caption. "click beside" and every
    // other action work the control in the next column.
    QWidget& control =
        Action == u"click" ? ControlReading(group, Caption) : ControlBeside(group, Caption);
    auto* button = qobject_cast<QAbstractButton*>(&control);
    auto* list = qobject_cast<QComboBox*>(&control);
    if (Action.startsWith(u"click") && button)
        button->click();
    else if (Action.startsWith(u"click"))
        QTest::mouseClick(&control, Qt::LeftButton);
    else if (list && list->findText(Action) >= 0)
        list->setCurrentIndex(list->findText(Action));
    else if (list)
        qFatal("the list beside %s has no %s", qPrintable(Caption), qPrintable(Action));
    else
        TypeText(control, Action);
    return control;
}

QStringList WithChanges(QStringList Entries, const QStringList& Changed)
{
    for (const QString& change : Changed) {
        // The name keeps its =, so size=3 replaces an entry starting size= but not sizeX=, and
        // only the first matching entry is replaced.
        const QString name = change.section(u'=', 0, 0) + u'=';
        const auto entry = std::ranges::find_if(
            Entries, [&name](const QString& Entry) { return Entry.startsWith(name); });
        if (entry == Entries.end())
            qFatal("no entry %s", qPrintable(name));
        *entry = change;
    }
    return Entries;
}
