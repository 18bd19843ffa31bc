#pragma once

class QLineEdit;
class QString;
class QWidget;

// A one-line editor that keeps a text of any length. Captions and file names
// come from layout files, which set no limit; QLineEdit's own limit of 32767
// characters would cut them when the dialog is confirmed.
QLineEdit* CreateLineEdit(const QString& Name, QWidget* Parent = nullptr);
