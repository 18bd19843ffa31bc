#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

// Answers every modal dialog for the lifetime of the object as a person would:
// a colour, font or file dialog with the value set here (cancelled when it is
// unset), and any other dialog by running Fill on it and closing it with
// Result. Remembers what the last colour, font and file dialogs offered.
class DialogScript
{
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    std::function<void(QDialog&)> Fill;
    int Result = QDialog::Accepted;
    std::optional<QColor> Color;
    std::optional<QFont> Font;
    std::optional<QString> File;

    QColor OfferedColor;
    QFont OfferedFont;
    QString OfferedFolder;
    QStringList OfferedFiles;
    QString OfferedFilter;
    int Dialogs = 0;
};

// Clicks the push button of that object name, failing the test when Dialog has
// none.
void ClickButton(QDialog& Dialog, const QString& Name);
