#pragma once

#include <QString>
#include <QWidget>

// The child of Parent with that object name and type; ends the test run when
// there is none, so that a test never goes on with a missing control.
template <class Control>
Control& FindControl(QWidget& Parent, const QString& Name)
{
    auto* control = Parent.findChild<Control*>(Name);
    if (!control)
        qFatal("no control %s", qPrintable(Name));
    return *control;
}

// Replaces the text of Field (a line edit, or a spin box with its line edit)
// as a user would: selects it, deletes it and types Text key by key.
void TypeText(QWidget& Field, const QString& Text);
