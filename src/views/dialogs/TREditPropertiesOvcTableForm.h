#pragma once

#include "platform/gui/TColor.h"

#include <QDialog>
#include <QStringView>

class QCheckBox;
class QGroupBox;
class QLabel;
class TOvcTable;
class TPBSpinEdit;
class TRGroupRows;
class TRStaticText;

// The table dialog of the table views: row limit, first row, paging, the
// grid's colours and grid switch, and the alternating row colours; with
// ShowLineColor the at-the-line table's line colour in place of paging.
// The caller sets the caption, fills the dialog, runs it and reads it back
// only after OK. Nothing reaches the view or the grid before ReadBack.
class TREditPropertiesOvcTableForm : public QDialog
{
    Q_OBJECT

public:
    // The view's settings that the dialog edits besides the grid's colours.
    struct TTableSettings
    {
        // Rows including the header row; 0 = no limit.
        int maxRowLimit = 0;
        bool enablePaging = false;
        int startingRow = 1;
        bool showGrid = false;
        // Seconds.
        int pageTime = 1;
        bool useAlternatingColors = false;
        TColor EvenFontColor = Colors::clBlack;
        TColor EvenCellColor = Colors::clWhite;
        TColor OddFontColor = Colors::clBlack;
        TColor OddCellColor = Colors::clWhite;

        bool operator==(const TTableSettings&) const = default;
    };

    explicit TREditPropertiesOvcTableForm(QWidget* Parent = nullptr);

    // Shows Settings and Grid's background and grid-line colours; does
    // nothing without a grid.
    void Fill(const TTableSettings& Settings, const TOvcTable* Grid);
    // The settings as the dialog shows them; writes the background and
    // grid-line colours into Grid. Without a row limit (or with a rows field
    // below 1) paging is off and the first row is 1; first row and page time
    // are at least 1.
    TTableSettings ReadBack(TOvcTable& Grid) const;

    // The at-the-line variant: the line colour in place of paging, no
    // "No limit" and no first row.
    void ShowLineColor();
    void SetLineColor(TColor Value);
    TColor GetLineColor() const;

    // Enables the row controls unless "No limit" is checked.
    void UpdateRowControls();

private:
    QGroupBox* CreateRowsGroup();
    QGroupBox* CreatePagingGroup();
    QGroupBox* CreateColorsGroup();
    QGroupBox* CreateAlternatingGroup();
    QGroupBox* CreateLineColorGroup();
    QGroupBox* CreateRowColorsGroup(const QString& Name, const QString& Caption, QStringView Side,
                                    TRStaticText*& FontSample, TRStaticText*& CellSample);
    // A row of a label, a "..." button and the swatch whose colour it picks.
    TRStaticText* AddSwatch(TRGroupRows& Rows, QStringView LabelName, QStringView Caption,
                            QStringView ButtonName, QStringView SwatchName);

    QCheckBox* cbNoLimit = nullptr;
    QLabel* l_spEditNumberOfRows = nullptr;
    TPBSpinEdit* spEditNumberOfRows = nullptr;
    QLabel* l_speditFirstRow = nullptr;
    TPBSpinEdit* speditFirstRow = nullptr;
    QGroupBox* gbPaging = nullptr;
    QCheckBox* cbEnablePaging = nullptr;
    QLabel* l_spEditPageTime = nullptr;
    TPBSpinEdit* spEditPageTime = nullptr;
    TRStaticText* stColor = nullptr;
    TRStaticText* stGridColor = nullptr;
    TRStaticText* stHeaderGridColor = nullptr;
    QCheckBox* cbShowGrid = nullptr;
    QCheckBox* cbUseAlternatingColors = nullptr;
    TRStaticText* stEvenFontColor = nullptr;
    TRStaticText* stEvenCellColor = nullptr;
    TRStaticText* stOddFontColor = nullptr;
    TRStaticText* stOddCellColor = nullptr;
    QGroupBox* gbColor = nullptr;
    TRStaticText* stLineColor = nullptr;
};
