/*
 * Builds the OK and Cancel button box of Dialog, names and captions both buttons, and connects the
 * box's accepted and rejected signals to the dialog's accept and reject.
 */
#include "views/dialogs/OkCancelButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* CreateOkCancelButtons(QDialog& Dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("bOK"));
    // The captions are set explicitly, so they do not depend on the standard texts that the style
    // or language would give.
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("bCancel"));
    cancel->setText(QStringLiteral("Cancel"));
    // Dialog is the receiver and the box is its child, so both the connections and the box end
    // with the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    return buttons;
}
