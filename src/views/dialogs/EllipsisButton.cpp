/*
 * Creates the named "..." button of the property dialogs, with auto-default off so that Enter
 * still reaches the dialog's default button.
 */
#include "views/dialogs/EllipsisButton.h"

#include <QPushButton>

QPushButton* CreateEllipsisButton(const QString& Name, QWidget* Parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), Parent);
    button->setObjectName(Name);
    button->setAutoDefault(false);
    return button;
}
