#pragma once

#include <QDialog>

class QLineEdit;

// Edits the file name of the picture view; "..." chooses a picture file,
// starting in the program root folder.
class TREditPropertiesViewPicture : public QDialog
{
    Q_OBJECT

public:
    explicit TREditPropertiesViewPicture(QWidget* Parent = nullptr);

    QString GetFileName() const;
    void SetFileName(const QString& Value);

private:
    void bFontClick();

    QLineEdit* eLabel = nullptr;
};
