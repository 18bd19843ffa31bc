#pragma once

#include <QColor>
#include <QWidget>

// A borderless area filled with one colour on which other controls stand.
class TRPanel : public QWidget
{
    Q_OBJECT

public:
    TRPanel(const QString& Name, const QColor& Color, QWidget* parent);

    QColor GetColor() const;
    void SetColor(const QColor& Value);
};
