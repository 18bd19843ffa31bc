#pragma once

#include <QHeaderView>

#include <optional>

class TOvcTable;

// The header row of a TOvcTable, one row high, painted by the table like its
// cells; the area beyond the last column takes the table's ColorUnused. A
// column whose heading the user drags onto another heading exchanges places
// with the column there; the columns between stay where they are.
class TOvcColumnHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TOvcColumnHeader(TOvcTable& Table);

    // One row high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    // A heading held by the mouse to move its column.
    struct Grab
    {
        int Section;
        int PressX;
        bool Dragged = false;
    };

    bool OnResizeGrip(int Section, int X) const;
    int HeadingAt(QPoint Pos) const;
    void Drop(const Grab& Ended, QMouseEvent* Event);

    TOvcTable& table;
    std::optional<Grab> grab;
};
