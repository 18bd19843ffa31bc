#pragma once

#include "platform/gui/TColor.h"
#include "views/TRViewBase.h"
#include "views/dialogs/TREditPropertiesOvcTableForm.h"
#include "views/layoutfile/ColumnXml.h"
#include "views/tables/TOvcTable.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class TRCompetitorInfo;

// What the table views share: a display-only grid on the parent panel with one
// column per column kind, each column carrying its kind as ColumnId and its
// header look; a popup menu with the column selection, the table dialog and
// one column dialog per kind; the row settings, grid lines and alternating row
// colours with their layout elements; one text buffer that every cell's text
// passes through while the grid paints it.
class TRViewTableBase : public TRViewBase
{
public:
    ~TRViewTableBase() override;

    // Holds the table's redraw until every element has been applied, also
    // when an element cannot be read.
    void LoadFromXml(const QDomElement& ClassName) override;

    // Nothing once the parent panel has deleted it.
    TOvcTable* GetTable() const { return static_cast<TOvcTable*>(GetControl()); }
    // Shown in the table dialog's caption.
    virtual QString GetTitle() const = 0;

    int GetMaxRowLimit() const { return maxRowLimit; }
    int GetStartingRow() const { return startingRow; }
    int GetPageTime() const { return pageTime; }
    bool GetEnablePaging() const { return enablePaging; }
    bool GetShowGrid() const { return showGrid; }
    bool GetUseAlternatingColors() const { return useAlternatingColors; }
    TColor GetEvenFontColor() const { return EvenFontColor; }
    TColor GetEvenCellColor() const { return EvenCellColor; }
    TColor GetOddFontColor() const { return OddFontColor; }
    TColor GetOddCellColor() const { return OddCellColor; }

    // These store the value and nothing else; the views that act on a value
    // bound it first.
    virtual void SetMaxRowLimit(int Value) { maxRowLimit = Value; }
    virtual void SetStartingRow(int Value) { startingRow = Value; }
    virtual void SetPageTime(int Value) { pageTime = Value; }
    void SetEnablePaging(bool Value) { enablePaging = Value; }
    void SetUseAlternatingColors(bool Value) { useAlternatingColors = Value; }
    void SetEvenFontColor(TColor Value) { EvenFontColor = Value; }
    void SetEvenCellColor(TColor Value) { EvenCellColor = Value; }
    void SetOddFontColor(TColor Value) { OddFontColor = Value; }
    void SetOddCellColor(TColor Value) { OddCellColor = Value; }
    // Grid lines between the cells, or none; the pen colours stay.
    void SetShowGrid(bool Value);
    // Pixels, up to MostRowHeight; the rows keep their height for a value
    // below 1.
    void SetRowHeight(int Value);

    // The popup menu's items.
    void TablePropertiesClick();
    // The column dialog for the first column from the left that shows Kind;
    // nothing when no column does.
    void ColumnPropertiesClick(int Kind);

    // Taller rows would show nothing of the table on any screen.
    static constexpr int MostRowHeight = 4096;

protected:
    // The competitor data that both kinds of table show.
    enum class CompetitorField {
        Number,
        FullName,
        FirstName,
        LastName,
        Nationality,
        ClassDescription,
        TransponderNumber,
        AdditionalData,
    };

    // A table with one column per caption, each column's heading and popup
    // item captioned in kind order. A layout's "number" element applies to a
    // column by Number.
    TRViewTableBase(QWidget* Parent, QString ReceiverName, QStringList Channels,
                    QStringList Captions, XmlColumnNumber Number, bool EndUserMode);

    // A column kind: its number, its caption (the heading and popup item of
    // its column), and how it fills a data cell of a Row.
    template <class Kind, class Row>
    struct TColumnKind
    {
        Kind Id;
        QStringView Caption;
        TOvcCellData (*Cell)(const Row&);
    };
    // A view's column kinds stand in kind order: entry i is kind i.
    template <class Kind, class Row, std::size_t Count>
    static constexpr bool InKindOrder(const std::array<TColumnKind<Kind, Row>, Count>& Kinds)
    {
        for (std::size_t i = 0; i < Count; ++i) {
            if (Kinds[i].Id != Kind(i))
                return false;
        }
        return true;
    }
    template <class Kind, class Row, std::size_t Count>
    static QStringList KindCaptions(const std::array<TColumnKind<Kind, Row>, Count>& Kinds)
    {
        QStringList captions;
        for (const TColumnKind<Kind, Row>& kind : Kinds)
            captions.append(kind.Caption.toString());
        return captions;
    }

    bool IsEndUserMode() const { return endUserMode; }
    // Column i shows kind i with header settings of its own, Width pixels
    // wide; the column of GlyphKind gets a glyph cell, every other a text cell.
    void BuildColumns(int Width, int GlyphKind = -1);
    // Lets the table go first, its callbacks emptied, so that none reaches a
    // view that is being destroyed. Safe to call more than once.
    void DropTable();

    // What the grid paints in a data cell: the first CellTextLimit characters
    // of Text, held in the view's one buffer until the next cell is asked for.
    TOvcCellData CellText(QStringView Text);
    // A number above 0 in decimal, else "-".
    TOvcCellData CountOrDash(int Value);
    TOvcCellData CompetitorCell(const TRCompetitorInfo& Competitor, CompetitorField Field);
    // The model's competitor of that number (added when new); an empty one
    // when the model can take no more.
    const TRCompetitorInfo& CompetitorOf(const QString& RegistrationNumber) const;

    // The grid's callbacks. Data rows take the alternating colours when they
    // are on; F10 and F11 make the rows lower and higher.
    virtual TOvcCellData GetCellData(int RowNum, int ColNum) = 0;
    virtual void GetCellAttributes(int RowNum, int ColNum, TOvcCellAttributes& Attributes);
    virtual void TableKeyDown(int Key, Qt::KeyboardModifiers Modifiers);

    // The table dialog: a view may change the dialog before it shows, and
    // takes its settings after OK.
    virtual void PrepareTableDialog(TREditPropertiesOvcTableForm&) {}
    virtual void TakeTableDialog(const TREditPropertiesOvcTableForm& Dialog,
                                 const TREditPropertiesOvcTableForm::TTableSettings& Settings) = 0;

    // One element of the layout file: its name, how its text reads, and the
    // view's value (a switch as 0 or 1) through a getter and a setter.
    struct TSetting
    {
        enum class TText { Integer, Boolean, Color };

        QStringView Element;
        TText Text;
        std::function<int()> Get;
        std::function<void(int)> Set;

        QString Write() const;
        // A colour text that is no colour throws, as TextToColor does.
        void Read(QStringView ElementText) const;
    };

    // Bounds, the settings below, then one "column" per column from the left.
    void SaveSettings(QDomElement& Viewer) override;
    void LoadSetting(const QDomElement& Setting) override;
    // A view's own colours, written after "OddCellColor".
    virtual std::vector<TSetting> OwnColors() { return {}; }

private:
    void BuildPopupMenu();
    // Row and paging settings, colours and grid, in the order they are written.
    std::vector<TSetting> Settings(TOvcTable& Table);

    QStringList captions;
    XmlColumnNumber columnNumber;
    bool endUserMode;
    // The text of the cell being painted.
    QString cellText;

    int maxRowLimit = 0;
    int startingRow = 1;
    int pageTime = 0;
    bool enablePaging = true;
    bool showGrid = false;
    bool useAlternatingColors = false;
    TColor EvenFontColor = Colors::clBlack;
    TColor EvenCellColor = TColor(0x00B9FFFF);
    TColor OddFontColor = Colors::clBlack;
    TColor OddCellColor = TColor(0x00B9FFB9);
};
