#pragma once

class QPushButton;
class QString;
class QWidget;

// The "..." button that opens a colour, font or file dialog. It is never the
// dialog's default button, so that Enter still confirms the dialog.
QPushButton* CreateEllipsisButton(const QString& Name, QWidget* Parent = nullptr);
