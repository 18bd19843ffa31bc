/*
 * Drives the column properties dialog against a small TOvcTable and checks both directions: Fill
 * copies a column's heading, header settings and default cell into the controls, and Apply writes
 * the controls back into the table. The Grid fixture gives one column with a text cell, one with a
 * glyph cell and bare ones, and a second Grid left unchanged serves as the reference for what must
 * not move. Controls are reached by object name, and DialogScript answers the font and colour
 * dialogs the buttons open, so a test sets its Font and Color before clicking. Several checks read
 * the result through XmlSaveColumn, so they compare what a layout file would hold.
 */
#include "views/dialogs/TREditPropertiesOvcTableColumnForm.h"

#include "platform/gui/TRStaticText.h"
#include "support/DialogControls.h"
#include "support/DialogScript.h"
#include "views/layoutfile/ColorText.h"
#include "views/layoutfile/ColumnXml.h"
#include "views/layoutfile/XmlFunctions.h"
#include "views/tables/TOvcTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The heading line edit; Fill gives it the header font and the header colours as well as the text,
// so tests read the header look from it too.
QLineEdit& HeaderText(QDialog& dialog)
{
    return FindControl<QLineEdit>(dialog, u"eText"_s);
}

// The cell sample shows the cell font and the cell colour; clicking it opens a colour dialog for
// the cell font colour, as lookButtons checks.
TRStaticText& CellSample(QDialog& dialog)
{
    return FindControl<TRStaticText>(dialog, u"stCelltextFont"_s);
}

// Alignment lists are compared by index with int(TOvcTblAdjust), so the list order must match the
// enum order.
QComboBox& List(QDialog& dialog, const QString& name)
{
    return FindControl<QComboBox>(dialog, name);
}

QCheckBox& Box(QDialog& dialog, const QString& name)
{
    return FindControl<QCheckBox>(dialog, name);
}

// Header font every column's settings get in Grid; its face, colour and size differ from the
// application font, so a test can see whether Apply replaced it.
const TRFont HeaderFont{u"Serif"_s, Colors::clNavy, 14, true, false, false, false};
// Font of the text column's string cell; fillShowsTheColumn expects the sample to show it only for
// that column, and the form's own font elsewhere.
const TRFont CellFont{u"Mono"_s, Colors::clMaroon, 11, false, true, false, false};

// A grid whose first column has a text cell, the second a glyph cell and the
// third neither; every column has its settings object, and the header row
// has headings for the first three positions only.
struct Grid
{
    // Each position from BareColumn up to ColCount() has neither a heading nor a default cell,
    // only its settings object.
    static constexpr int TextColumn = 0;
    static constexpr int GlyphColumn = 1;
    static constexpr int BareColumn = 2;

    TOvcTable table;

    // Every column gets settings with the same header look, so tests can check that Apply touched
    // only one. Three headings for more columns than that lets the tests beyond the headings see
    // padding.
    Grid()
    {
        table.LockedRowsCell().Headings = QStringList{u"pos"_s, u"chg"_s, u"name"_s};
        for (int i = 0; i < table.ColCount(); ++i) {
            // The settings object takes its column position.
            auto settings = std::make_unique<TRExtraColumnSettings>(i);
            settings->HeaderFont() = HeaderFont;
            settings->SetHeaderColor(Colors::clCream);
            settings->SetHeaderAdjust(TOvcTblAdjust::otaBottomRight);
            table.Column(i).SetColumnObject(std::move(settings));
        }
        auto text = std::make_unique<TOvcTCString>();
        text->Font = CellFont;
        text->Color = Colors::clSkyBlue;
        text->Adjust = TOvcTblAdjust::otaCenterLeft;
        text->UseWordWrap = true;
        table.Column(TextColumn).SetDefaultCell(std::move(text));
        auto glyph = std::make_unique<TOvcTCGlyph>();
        glyph->Color = Colors::clMoneyGreen;
        glyph->Adjust = TOvcTblAdjust::otaTopCenter;
        table.Column(GlyphColumn).SetDefaultCell(std::move(glyph));
    }

    // Dereferences without a check: the constructor gave every column a settings object.
    TRExtraColumnSettings& Settings(int position) { return *table.Column(position).ColumnObject(); }
};

// What Apply writes into a Grid's text column, by the names of the layout
// elements: the column's element as the layout file holds it (a font's
// values as "font.size" and so on) and the word wrap of the header row.
QStringList Outcome(TREditPropertiesOvcTableColumnForm& Dialog)
{
    // A fresh Grid for each call, so the result depends only on the dialog's controls and not on
    // earlier Apply calls.
    Grid grid;
    Dialog.Apply(grid.table, Grid::TextColumn);
    QDomDocument document;
    QDomElement viewer = document.createElement(u"Viewer"_s);
    XmlSaveColumn(grid.table, viewer, Grid::TextColumn);
    QStringList outcome;
    // The column's element is the first child of the viewer; each of its children becomes one
    // entry.
    for (QDomElement value = viewer.firstChildElement().firstChildElement(); !value.isNull();
         value = value.nextSiblingElement()) {
        // A leaf element gives "tag=text"; a nested one such as a font gives one "tag.part=text"
        // per child, e.g. "header_font.size=23".
        if (value.firstChildElement().isNull()) {
            outcome.append(value.tagName() + u'=' + value.text());
            continue;
        }
        for (QDomElement part = value.firstChildElement(); !part.isNull();
             part = part.nextSiblingElement())
            outcome.append(value.tagName() + u'.' + part.tagName() + u'=' + part.text());
    }
    // Header word wrap is one flag for the whole header row, not part of the column element, so it
    // is added separately.
    outcome.append(u"headerWordWrap="_s + BooleanToXml(grid.table.LockedRowsCell().UseWordWrap));
    return outcome;
}

// What the dialog lets the user choose, set as a user would: fonts and
// colours through the buttons, answered by Script.
void ChangeEverything(QDialog& dialog, DialogScript& script)
{
    HeaderText(dialog).setText(u"Driver"_s);
    // Index 2 is Top Center and index 9 Bottom Right in the alignment lists, the values
    // applyWritesTheColumn expects back.
    List(dialog, u"cbHeadingAlign"_s).setCurrentIndex(2);
    Box(dialog, u"cbHeadingWordwrap"_s).setChecked(true);
    List(dialog, u"cbcellTextAlign"_s).setCurrentIndex(9);
    Box(dialog, u"cbCelltextWordwrap"_s).setChecked(false);
    // The application font with only a new size, so the font dialog can give it back in the same
    // face.
    QFont font = QApplication::font();
    font.setPointSize(23);
    script.Font = font;
    // Answers both font dialogs and both font-colour dialogs; the tests expect this colour back as
    // the TColor 0x563412, its bytes reversed.
    script.Color = QColor(0x12, 0x34, 0x56);
    for (const QString& button :
         {u"bHeaderFont"_s, u"bFontColor"_s, u"bCelltextFont"_s, u"bCellFontColor"_s})
        FindControl<QPushButton>(dialog, button).click();
    // A second colour for the header and cell backgrounds, arriving as 0x214365, so a test can
    // tell a background from a font colour.
    script.Color = QColor(0x65, 0x43, 0x21);
    for (const QString& button : {u"bHeaderColor"_s, u"bCelltextColor"_s})
        FindControl<QPushButton>(dialog, button).click();
}
} // namespace

class tst_TREditPropertiesOvcTableColumnForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row names a group box, a caption inside it, what to do with the control the caption
    // leads to, and the Outcome entries that action must change.
    void captionsLeadToTheirSettings_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("caption");
        // What the user does with the control the caption leads to, as
        // WorkCaption takes it.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("changed");
        const QString caption = u"Caption"_s;
        const QString cell = u"Cell text"_s;
        const QString click = u"click"_s;
        const QString beside = u"click beside"_s;
        // Font colours are written as a decimal number, 5649426 for 0x563412, while background
        // colours go through ColorToText.
        const QString fontColor = QString::number(0x563412);
        const QString color = ColorToText(0x563412);
        // An action other than a click is the text to enter or pick in the control, here typed
        // into the heading.
        QTest::newRow("heading") << caption << u"Text:"_s << u"Driver"_s
                                 << QStringList{u"caption=Driver"_s};
        QTest::newRow("header font")
            << caption << u"Font:"_s << beside << QStringList{u"header_font.size=23"_s};
        QTest::newRow("header font colour") << caption << u"Font color:"_s << beside
                                            << QStringList{u"header_font.color="_s + fontColor};
        QTest::newRow("header colour")
            << caption << u"Color:"_s << beside << QStringList{u"header_color="_s + color};
        QTest::newRow("header word wrap")
            << caption << u"word wrap"_s << click << QStringList{u"headerWordWrap=True"_s};
        QTest::newRow("cell font")
            << cell << u"Font:"_s << beside << QStringList{u"font.size=23"_s};
        QTest::newRow("cell font colour")
            << cell << u"Font color:"_s << beside << QStringList{u"font.color="_s + fontColor};
        // The cell sample itself opens the cell font colour dialog, so clicking its text changes
        // the same entry as the cell's Font color: button.
        QTest::newRow("cell font colour from the sample")
            << cell << u"Aa Bb Cc Dd Ee Ff Gg"_s << click
            << QStringList{u"font.color="_s + fontColor};
        QTest::newRow("cell colour")
            << cell << u"Color:"_s << beside << QStringList{u"color="_s + color};
        QTest::newRow("cell word wrap")
            << cell << u"word wrap"_s << click << QStringList{u"word_wrap=False"_s};
        // The lists hold the adjustments in the order of their layout names.
        const QList<std::pair<QString, QString>> adjustments{
            {u"Default"_s, u"otaDefault"_s},
            {u"Top Left"_s, u"otaTopLeft"_s},
            {u"Top Center"_s, u"otaTopCenter"_s},
            {u"Top Right"_s, u"otaTopRight"_s},
            {u"Center Left"_s, u"otaCenterLeft"_s},
            {u"Center"_s, u"otaCenter"_s},
            {u"Center Right"_s, u"otaCenterRight"_s},
            {u"Bottom Left"_s, u"otaBottomLeft"_s},
            {u"Bottom Center"_s, u"otaBottomCenter"_s},
            {u"Bottom Right"_s, u"otaBottomRight"_s}};
        // One header row and one cell row per alignment, twenty rows in all; the picked text must
        // land on the layout name at the same index.
        for (const auto& [text, adjust] : adjustments) {
            QTest::addRow("header %s", qPrintable(text))
                << caption << u"Align:"_s << text << QStringList{u"header_align="_s + adjust};
            QTest::addRow("cell %s", qPrintable(text))
                << cell << u"Align:"_s << text << QStringList{u"align="_s + adjust};
        }
    }
    // Each caption the user reads leads to the setting it names, and to no
    // other, as the layout file holds it.
    void captionsLeadToTheirSettings()
    {
        QFETCH(QString, group);
        QFETCH(QString, caption);
        QFETCH(QString, action);
        QFETCH(QStringList, changed);
        // Fonts that the font dialog gives back as they are: its answer
        // changes their size only.
        const QFont appFont = QApplication::font();
        Grid grid;
        // Done before Fill, so the dialog starts from these fonts and not from HeaderFont and
        // CellFont.
        grid.Settings(Grid::TextColumn).HeaderFont() = TRFont::FromQFont(appFont, Colors::clNavy);
        grid.table.Column(Grid::TextColumn).StringCell()->Font =
            TRFont::FromQFont(appFont, Colors::clMaroon);
        TREditPropertiesOvcTableColumnForm dialog;
        dialog.Fill(&grid.table, Grid::TextColumn);
        // The untouched dialog's Outcome with only the row's entries replaced, so any other entry
        // that moves fails the comparison.
        const QStringList expected = WithChanges(Outcome(dialog), changed);
        DialogScript script;
        QFont font = appFont;
        font.setPointSize(23);
        script.Font = font;
        script.Color = QColor(0x12, 0x34, 0x56);
        // Shown, because isVisible is false for a widget whose window was never shown.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QVERIFY(WorkCaption(dialog, group, caption, action).isVisible());

        QCOMPARE(Outcome(dialog), expected);
    }

    void fillShowsTheColumn_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("textCell");
        QTest::addColumn<TColor>("cellColor");
        QTest::addColumn<int>("cellAdjust");
        // Columns: position, expected heading, whether the column has a string cell, and the cell
        // colour and alignment index the form should show.
        QTest::newRow("text cell") << Grid::TextColumn << u"pos"_s << true << Colors::clSkyBlue
                                   << int(TOvcTblAdjust::otaCenterLeft);
        QTest::newRow("glyph cell") << Grid::GlyphColumn << u"chg"_s << false
                                    << Colors::clMoneyGreen << int(TOvcTblAdjust::otaTopCenter);
        // Position 5 has a settings object but no heading and no cell: the heading is empty, the
        // cell colour falls back to clBtnFace and the cell alignment to index 0.
        QTest::newRow("no heading") << 5 << QString() << false << Colors::clBtnFace << 0;
    }
    void fillShowsTheColumn()
    {
        QFETCH(int, position);
        QFETCH(QString, heading);
        QFETCH(bool, textCell);
        QFETCH(TColor, cellColor);
        QFETCH(int, cellAdjust);
        Grid grid;
        // Set on the shared header cell, so the heading word-wrap box must take it from there for
        // any column.
        grid.table.LockedRowsCell().UseWordWrap = true;
        TREditPropertiesOvcTableColumnForm dialog;
        // The sample's font before Fill is the form's own; Fill keeps it when the column has no
        // string cell.
        const TRFont formFont = CellSample(dialog).GetFont();

        dialog.Fill(&grid.table, position);

        QLineEdit& text = HeaderText(dialog);
        QCOMPARE(text.text(), heading);
        QCOMPARE(text.font(), HeaderFont.ToQFont());
        QCOMPARE(text.palette().color(QPalette::Text), ToQColor(Colors::clNavy));
        QCOMPARE(text.palette().color(QPalette::Base), ToQColor(Colors::clCream));
        // Index 9 is Bottom Right, the header adjustment Grid gives every column.
        QCOMPARE(List(dialog, u"cbHeadingAlign"_s).currentIndex(), 9);
        QVERIFY(Box(dialog, u"cbHeadingWordwrap"_s).isChecked());
        QCOMPARE(CellSample(dialog).GetFont(), textCell ? CellFont : formFont);
        QCOMPARE(Box(dialog, u"cbCelltextWordwrap"_s).isChecked(), textCell);
        QCOMPARE(CellSample(dialog).GetColor(), cellColor);
        QCOMPARE(List(dialog, u"cbcellTextAlign"_s).currentIndex(), cellAdjust);
    }

    void fillWithoutColumnLeavesTheForm_data()
    {
        QTest::addColumn<bool>("withGrid");
        QTest::addColumn<int>("position");
        // A null table, a negative position and one past the last column must all leave every
        // control as built.
        QTest::newRow("no grid") << false << 0;
        QTest::newRow("negative position") << true << -1;
        QTest::newRow("position beyond the columns") << true << 10;
    }
    void fillWithoutColumnLeavesTheForm()
    {
        QFETCH(bool, withGrid);
        QFETCH(int, position);
        Grid grid;
        TREditPropertiesOvcTableColumnForm dialog;
        const TRFont formFont = CellSample(dialog).GetFont();

        dialog.Fill(withGrid ? &grid.table : nullptr, position);

        QCOMPARE(HeaderText(dialog).text(), QString());
        QCOMPARE(List(dialog, u"cbHeadingAlign"_s).currentIndex(), 0);
        QCOMPARE(CellSample(dialog).GetFont(), formFont);
        QVERIFY(!Box(dialog, u"cbCelltextWordwrap"_s).isChecked());
    }

    void applyWritesTheColumn_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("text cell") << Grid::TextColumn;
        QTest::newRow("glyph cell") << Grid::GlyphColumn;
        QTest::newRow("no cell") << Grid::BareColumn;
    }
    void applyWritesTheColumn()
    {
        QFETCH(int, position);
        Grid grid;
        // A second Grid left unchanged is the reference for the headings and the cell kinds.
        Grid untouched;
        TREditPropertiesOvcTableColumnForm dialog;
        dialog.Fill(&grid.table, position);
        DialogScript script;
        // Fill before the changes, so the controls start from the column and every one of them is
        // then changed.
        ChangeEverything(dialog, script);

        dialog.Apply(grid.table, position);

        const TOvcTCColHead& header = grid.table.LockedRowsCell();
        QStringList headings = untouched.table.LockedRowsCell().Headings;
        // Only the heading at this position changes, the bare column's "name" included.
        headings[position] = u"Driver"_s;
        QCOMPARE(header.Headings, headings);
        QVERIFY(header.UseWordWrap);
        const TRExtraColumnSettings& settings = grid.Settings(position);
        QCOMPARE(settings.HeaderFont().Size, 23);
        QCOMPARE(settings.HeaderFont().Color, TColor(0x563412));
        // Header font colour gets the first answered colour, the header background the second.
        QCOMPARE(settings.HeaderColor(), TColor(0x214365));
        QCOMPARE(settings.HeaderAdjust(), TOvcTblAdjust::otaTopCenter);

        const TOvcTableColumn& column = grid.table.Column(position);
        const TOvcTableColumn& before = untouched.table.Column(position);
        // The cell checks run only where the column has that cell; for the bare column only the
        // header parts are checked.
        if (const TOvcTCString* text = column.StringCell()) {
            QCOMPARE(text->Font.Size, 23);
            QCOMPARE(text->Font.Color, TColor(0x563412));
            QVERIFY(!text->UseWordWrap);
        }
        if (const TOvcTableCell* cell = column.DefaultCell()) {
            QCOMPARE(cell->Color, TColor(0x214365));
            QCOMPARE(cell->Adjust, TOvcTblAdjust::otaBottomRight);
        }
        // Apply neither adds nor removes cells of either kind.
        QCOMPARE(bool(column.GlyphCell()), bool(before.GlyphCell()));
        QCOMPARE(bool(column.StringCell()), bool(before.StringCell()));

        // Every other column keeps the header settings Grid gave it.
        for (int other = 0; other < grid.table.ColCount(); ++other) {
            if (other == position)
                continue;
            QCOMPARE(grid.Settings(other).HeaderFont(), HeaderFont);
            QCOMPARE(grid.Settings(other).HeaderColor(), Colors::clCream);
        }
        const TOvcTCString* otherText = grid.table.Column(Grid::TextColumn).StringCell();
        // When another column was edited, the text column's string cell keeps its font and word
        // wrap.
        if (position != Grid::TextColumn) {
            QCOMPARE(otherText->Font, CellFont);
            QVERIFY(otherText->UseWordWrap);
        }
    }

    void glyphColumnIgnoresCellFontAndWordWrap()
    {
        Grid grid;
        TREditPropertiesOvcTableColumnForm dialog;
        dialog.Fill(&grid.table, Grid::GlyphColumn);
        DialogScript script;
        ChangeEverything(dialog, script);
        // Checked after ChangeEverything so the word wrap would reach the column if Apply wrote it
        // for a glyph cell.
        Box(dialog, u"cbCelltextWordwrap"_s).setChecked(true);

        dialog.Apply(grid.table, Grid::GlyphColumn);

        // Filled again, the dialog shows the form's font and no word wrap:
        // nothing of either reached the column.
        TREditPropertiesOvcTableColumnForm again;
        const TRFont formFont = CellSample(again).GetFont();
        again.Fill(&grid.table, Grid::GlyphColumn);
        QCOMPARE(CellSample(again).GetFont(), formFont);
        QVERIFY(!Box(again, u"cbCelltextWordwrap"_s).isChecked());
        // Only the background colour, the second answer 0x214365, reaches the glyph cell.
        QCOMPARE(CellSample(again).GetColor(), TColor(0x214365));
        QVERIFY(grid.table.Column(Grid::GlyphColumn).GlyphCell());
    }

    void headerWordWrapIsSharedByEveryColumn()
    {
        Grid grid;
        TREditPropertiesOvcTableColumnForm first;
        first.Fill(&grid.table, Grid::TextColumn);
        Box(first, u"cbHeadingWordwrap"_s).setChecked(true);
        first.Apply(grid.table, Grid::TextColumn);

        // A column with a glyph cell and a bare one both show the flag set through the text
        // column.
        for (int position : {Grid::GlyphColumn, 7}) {
            TREditPropertiesOvcTableColumnForm other;
            other.Fill(&grid.table, position);
            QVERIFY(Box(other, u"cbHeadingWordwrap"_s).isChecked());
        }

        TREditPropertiesOvcTableColumnForm last;
        last.Fill(&grid.table, 7);
        Box(last, u"cbHeadingWordwrap"_s).setChecked(false);
        // Clearing it through column 7 clears it for the whole table.
        last.Apply(grid.table, 7);
        QVERIFY(!grid.table.LockedRowsCell().UseWordWrap);
    }

    void applyBeyondTheHeadingsAddsEmptyOnes()
    {
        Grid grid;
        TREditPropertiesOvcTableColumnForm dialog;
        dialog.Fill(&grid.table, 5);
        HeaderText(dialog).setText(u"laps"_s);

        dialog.Apply(grid.table, 5);

        // Position 5 lies past the three headings, so positions 3 and 4 are padded with empty
        // strings before "laps" is written.
        QCOMPARE(grid.table.LockedRowsCell().Headings,
                 (QStringList{u"pos"_s, u"chg"_s, u"name"_s, QString(), QString(), u"laps"_s}));
    }

    // Layouts set no limit on a heading; the dialog gives it back whole.
    void applyKeepsLongHeading()
    {
        Grid grid;
        // 40003 characters, more than QLineEdit's default maximum length of 32767, with a marker
        // at the end so a cut heading shows.
        const QString heading = QString(40000, u'h') + u"end"_s;
        grid.table.LockedRowsCell().Headings[Grid::TextColumn] = heading;
        TREditPropertiesOvcTableColumnForm dialog;
        dialog.Fill(&grid.table, Grid::TextColumn);

        dialog.Apply(grid.table, Grid::TextColumn);

        // Sizes first, so a cut heading fails with two numbers rather than two very long strings.
        QCOMPARE(grid.table.LockedRowsCell().Headings.value(Grid::TextColumn).size(),
                 heading.size());
        QCOMPARE(grid.table.LockedRowsCell().Headings.value(Grid::TextColumn), heading);
    }

    void applyToAMissingColumnChangesNothing()
    {
        Grid grid;
        TREditPropertiesOvcTableColumnForm dialog;
        dialog.Fill(&grid.table, Grid::TextColumn);
        HeaderText(dialog).setText(u"laps"_s);
        Box(dialog, u"cbHeadingWordwrap"_s).setChecked(true);

        // ColCount() is one past the last column and -1 lies before the first; from neither may
        // Apply write a heading or the header word wrap.
        dialog.Apply(grid.table, grid.table.ColCount());
        dialog.Apply(grid.table, -1);

        QCOMPARE(grid.table.LockedRowsCell().Headings.size(), 3);
        QVERIFY(!grid.table.LockedRowsCell().UseWordWrap);
    }

    void buttonsChangeOnlyTheDialog()
    {
        Grid grid;
        Grid untouched;
        TREditPropertiesOvcTableColumnForm dialog;
        dialog.Fill(&grid.table, Grid::TextColumn);
        DialogScript script;

        // The buttons and their dialogs change only the controls; the table stays as Grid built it
        // until Apply.
        ChangeEverything(dialog, script);

        QCOMPARE(grid.table.LockedRowsCell().Headings, untouched.table.LockedRowsCell().Headings);
        QVERIFY(!grid.table.LockedRowsCell().UseWordWrap);
        QCOMPARE(grid.Settings(Grid::TextColumn).HeaderFont(), HeaderFont);
        QCOMPARE(grid.Settings(Grid::TextColumn).HeaderColor(), Colors::clCream);
        const TOvcTCString& text = *grid.table.Column(Grid::TextColumn).StringCell();
        QCOMPARE(text.Font, CellFont);
        QCOMPARE(text.Color, Colors::clSkyBlue);
        QVERIFY(text.UseWordWrap);
    }

    void lookButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirm");
        for (const QString& button :
             {u"bHeaderFont"_s, u"bFontColor"_s, u"bHeaderColor"_s, u"bCelltextFont"_s,
              u"bCellFontColor"_s, u"bCelltextColor"_s, u"stCelltextFont"_s}) {
            // Each control once confirmed and once cancelled; stCelltextFont is the cell sample,
            // which the test clicks with the mouse.
            QTest::addRow("%s", qPrintable(button)) << button << true;
            QTest::addRow("%s cancelled", qPrintable(button)) << button << false;
        }
    }
    void lookButtons()
    {
        QFETCH(QString, button);
        QFETCH(bool, confirm);
        Grid grid;
        TREditPropertiesOvcTableColumnForm dialog;
        dialog.Fill(&grid.table, Grid::TextColumn);
        // Only bHeaderFont and bCelltextFont open the font dialog; every other button, and the
        // sample, opens a colour dialog.
        const bool fontDialog = button.endsWith(u"Font"_s) && button.startsWith(u'b');
        DialogScript script;
        QFont font = QApplication::font();
        font.setPointSize(31);
        // A cancelled row leaves the script's answers unset.
        if (confirm) {
            script.Font = font;
            script.Color = QColor(0x12, 0x34, 0x56);
        }

        // The sample is not a button, so it needs a shown window and a real mouse click.
        if (button == u"stCelltextFont"_s) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::mouseClick(&CellSample(dialog), Qt::LeftButton);
        } else {
            FindControl<QPushButton>(dialog, button).click();
        }

        // Each click opens exactly one dialog.
        QCOMPARE(script.Dialogs, 1);
        // Start from what Fill showed; only the matching effect changes one of these four values.
        TRFont header = HeaderFont;
        TColor headerColor = Colors::clCream;
        TRFont cell = CellFont;
        TColor cellColor = Colors::clSkyBlue;
        // Per control: the value its dialog should be offered, taken before any change, and the
        // change a confirmed answer makes.
        const QMap<QString, std::pair<QVariant, std::function<void()>>> effects{
            {u"bHeaderFont"_s,
             {HeaderFont.ToQFont(), [&] { header = TRFont::FromQFont(font, header.Color); }}},
            {u"bFontColor"_s, {ToQColor(header.Color), [&] { header.Color = 0x563412; }}},
            {u"bHeaderColor"_s, {ToQColor(headerColor), [&] { headerColor = 0x563412; }}},
            {u"bCelltextFont"_s,
             {CellFont.ToQFont(), [&] { cell = TRFont::FromQFont(font, cell.Color); }}},
            {u"bCellFontColor"_s, {ToQColor(cell.Color), [&] { cell.Color = 0x563412; }}},
            {u"stCelltextFont"_s, {ToQColor(cell.Color), [&] { cell.Color = 0x563412; }}},
            {u"bCelltextColor"_s, {ToQColor(cellColor), [&] { cellColor = 0x563412; }}}};
        const auto& [offered, change] = effects.value(button);
        // The font dialog offers the nearest face the machine has.
        if (fontDialog)
            QCOMPARE(script.OfferedFont.pointSize(), offered.value<QFont>().pointSize());
        else
            QCOMPARE(script.OfferedColor, offered.value<QColor>());
        // A cancelled dialog leaves all four values as Fill showed them.
        if (confirm)
            change();

        // The heading field shows the header font, its pen colour and the header background; the
        // sample the cell font and cell colour.
        QLineEdit& text = HeaderText(dialog);
        QCOMPARE(text.font(), header.ToQFont());
        QCOMPARE(text.palette().color(QPalette::Text), header.PenColor());
        QCOMPARE(text.palette().color(QPalette::Base), ToQColor(headerColor));
        QCOMPARE(CellSample(dialog).GetFont(), cell);
        QCOMPARE(CellSample(dialog).GetColor(), cellColor);

        // Apply must carry exactly what the dialog showed into the settings and the string cell.
        dialog.Apply(grid.table, Grid::TextColumn);
        QCOMPARE(grid.Settings(Grid::TextColumn).HeaderFont(), header);
        QCOMPARE(grid.Settings(Grid::TextColumn).HeaderColor(), headerColor);
        QCOMPARE(grid.table.Column(Grid::TextColumn).StringCell()->Font, cell);
        QCOMPARE(grid.table.Column(Grid::TextColumn).StringCell()->Color, cellColor);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot above as a
// test.
QTEST_MAIN(tst_TREditPropertiesOvcTableColumnForm)
#include "tst_TREditPropertiesOvcTableColumnForm.moc"
