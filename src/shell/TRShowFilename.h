#pragma once

#include <QWidget>

class QLabel;

// A small borderless window, on top of everything and centred on the screen,
// that names the layout file being loaded.
class TRShowFilename : public QWidget
{
    Q_OBJECT

public:
    TRShowFilename();

    void SetFileName(const QString& Name);
    QString GetFileName() const { return fileName; }

private:
    QString fileName;
    QLabel* StaticText1;
};
