/*
 * Builds the column dialog in code: a checkable list fills the top and a fixed-height panel below
 * holds OK, the default button, which accepts, and Cancel, which rejects. Callers add lines in
 * order with AddColumn and read them back by the same index once the dialog has closed.
 */
#include "views/tables/TRSelectColumn.h"

#include "platform/gui/TColor.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr QSize FormSize(301, 551);
constexpr int ButtonPanelHeight = 43;
constexpr QSize ButtonSize(75, 25);

QPushButton* Button(const QString& Name, const QString& Caption, QWidget* Parent)
{
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(Name);
    button->setFixedSize(ButtonSize);
    return button;
}
} // namespace

TRSelectColumn::TRSelectColumn(QWidget* Owner)
    : QDialog(Owner)
    , CheckListBoxColumns(new QListWidget(this))
{
    setObjectName(QStringLiteral("TRSelectColumn"));
    setWindowTitle(QStringLiteral("Select one or more columns."));
    resize(FormSize);
    // Only the window role of the palette changes, so the list keeps its own colours.
    QPalette background = palette();
    background.setColor(QPalette::Window, ToQColor(Colors::clBtnFace));
    setPalette(background);
    CheckListBoxColumns->setObjectName(QStringLiteral("CheckListBoxColumns"));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(ButtonPanelHeight);
    QPushButton* ok = Button(QStringLiteral("bOK"), QStringLiteral("OK"), panel);
    ok->setDefault(true);
    QPushButton* cancel = Button(QStringLiteral("bCancel"), QStringLiteral("Cancel"), panel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout(panel);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The stretch after the buttons keeps them packed at the left of the panel.
    buttons->addStretch();

    // With no margins and no spacing, the list and the panel fill the dialog from edge to edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CheckListBoxColumns);
    layout->addWidget(panel);
}

void TRSelectColumn::AddColumn(const QString& Name, bool Checked)
{
    auto* item = new QListWidgetItem(Name, CheckListBoxColumns);
    // The user-checkable flag lets clicks toggle the mark; without it the state set below would
    // only be shown.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
}

bool TRSelectColumn::IsColumnChecked(int Index) const
{
    const QListWidgetItem* item = CheckListBoxColumns->item(Index);
    // item() gives null for an index outside the list, and that reads as unchecked.
    return item && item->checkState() == Qt::Checked;
}
