/*
 * Creates a named one-line editor whose length limit is raised to the largest int, so that long
 * layout texts stay whole.
 */
#include "views/dialogs/LineEdit.h"

#include <QLineEdit>

#include <limits>

QLineEdit* CreateLineEdit(const QString& Name, QWidget* Parent)
{
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(Name);
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}
