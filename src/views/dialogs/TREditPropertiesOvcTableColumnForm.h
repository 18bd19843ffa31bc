#pragma once

#include "platform/gui/TColor.h"
#include "platform/gui/TRFont.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TOvcTable;
class TRStaticText;

// The column dialog of the table views: the heading of one column position
// with its font, colour and alignment, the header row's word wrap (one switch
// for every column) and the look of the column's cells. The caller fills it
// from the grid, runs it and applies it only after OK.
class TREditPropertiesOvcTableColumnForm : public QDialog
{
    Q_OBJECT

public:
    explicit TREditPropertiesOvcTableColumnForm(QWidget* Parent = nullptr);

    // Shows the column at display position Position; does nothing without a
    // grid or for a position the grid does not have.
    void Fill(const TOvcTable* Grid, int Position);
    // Writes the dialog into the column at Position and the header row, then
    // repaints the column and the table; nothing for a position the grid does
    // not have. A glyph column takes only the cell colour and alignment.
    void Apply(TOvcTable& Grid, int Position) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowHeaderLook();
    void bHeaderFontClick();
    void bFontColorClick();
    void bHeaderColorClick();
    void bCelltextFontClick();
    void bCellFontColorClick();
    void bCelltextColorClick();

    QLineEdit* eText = nullptr;
    QComboBox* cbHeadingAlign = nullptr;
    QCheckBox* cbHeadingWordwrap = nullptr;
    TRStaticText* stCelltextFont = nullptr;
    QComboBox* cbcellTextAlign = nullptr;
    QCheckBox* cbCelltextWordwrap = nullptr;
    // What eText shows.
    TRFont headerFont;
    TColor headerColor = Colors::clBtnFace;
};
