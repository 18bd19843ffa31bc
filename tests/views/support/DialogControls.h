#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QGroupBox;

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

// Controls found by what the user reads, for tests that work a dialog as a
// user does; each ends the test run when there is no such control.

// The group box in Dialog whose title reads Title.
QGroupBox& GroupTitled(QWidget& Dialog, const QString& Title);
// The control in a row of Group that reads Caption: a label, a sample or a
// check box.
QWidget& ControlReading(QGroupBox& Group, const QString& Caption);
// The control beside the one that reads Caption, in the next column of its row.
QWidget& ControlBeside(QGroupBox& Group, const QString& Caption);
// Works the control that Caption in the group titled Group leads to, as a
// user does: "click" clicks what reads Caption, "click beside" the button
// beside it; any other Action is chosen in the list beside it or typed into
// the field beside it. Returns the control worked.
QWidget& WorkCaption(QWidget& Dialog, const QString& Group, const QString& Caption,
                     const QString& Action);

// Entries of the form "name=value" with those named in Changed replaced by
// Changed's; ends the test run when Changed names an entry that is not there.
QStringList WithChanges(QStringList Entries, const QStringList& Changed);
