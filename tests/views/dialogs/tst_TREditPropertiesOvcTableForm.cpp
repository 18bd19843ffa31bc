/*
 * Exercises the table properties dialog: Fill loads a TTableSettings value and a grid's colours
 * into the controls, and ReadBack returns the settings while writing the colours into the grid it
 * is given. The row limit is shown one lower than it is stored, held within the field's range of 1
 * to 1000, and reading adds the one back; a checked no-limit box or a rows field below one reads
 * as no limit. Colour buttons are answered by DialogScript, and ShowLineColor switches to a
 * variant that hides the paging controls and shows a line colour group.
 */
#include "views/dialogs/TREditPropertiesOvcTableForm.h"

#include "platform/gui/TRStaticText.h"
#include "support/DialogControls.h"
#include "support/DialogScript.h"
#include "views/dialogs/TPBSpinEdit.h"
#include "views/layoutfile/ColorText.h"
#include "views/layoutfile/XmlFunctions.h"
#include "views/tables/TOvcTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

using Settings = TREditPropertiesOvcTableForm::TTableSettings;

namespace {
TPBSpinEdit& Field(QDialog& dialog, const QString& name)
{
    return FindControl<TPBSpinEdit>(dialog, name);
}

QCheckBox& Box(QDialog& dialog, const QString& name)
{
    return FindControl<QCheckBox>(dialog, name);
}

// Colour samples: the background is read with GetColor, the font colour with GetFont().Color.
TRStaticText& Sample(QDialog& dialog, const QString& name)
{
    return FindControl<TRStaticText>(dialog, name);
}

// Settings whose every value differs from the dialog's own.
Settings SomeSettings()
{
    // A limit of 20 keeps the row controls active, so the rows field shows 19; tests expect 20,
    // first row 3 and page time 33 back when they leave those fields alone.
    return Settings{20, true, 3, true, 33, true, 0x000011, 0x00AA22, 0x000044, 0x00BB55};
}

// What OK would give, by the names of the layout elements: the settings read
// back, the grid's colours and the line colour.
QStringList Outcome(const TREditPropertiesOvcTableForm& Dialog)
{
    // ReadBack writes the grid colours into this fresh table, so the color and grid entries come
    // from the dialog alone.
    TOvcTable grid;
    const Settings settings = Dialog.ReadBack(grid);
    // Font and cell colours go through ColorToText and booleans through BooleanToXml, the forms
    // the layout file uses.
    return {u"maxRowLimit="_s + QString::number(settings.maxRowLimit),
            u"startingRow="_s + QString::number(settings.startingRow),
            u"pageTime="_s + QString::number(settings.pageTime),
            u"useAlternatingColors="_s + BooleanToXml(settings.useAlternatingColors),
            u"EvenFontColor="_s + ColorToText(settings.EvenFontColor),
            u"EvenCellColor="_s + ColorToText(settings.EvenCellColor),
            u"OddFontColor="_s + ColorToText(settings.OddFontColor),
            u"OddCellColor="_s + ColorToText(settings.OddCellColor),
            u"LineColor="_s + ColorToText(Dialog.GetLineColor()),
            u"showGrid="_s + BooleanToXml(settings.showGrid),
            u"enablePaging="_s + BooleanToXml(settings.enablePaging),
            u"color="_s + ColorToText(grid.ColorUnused()),
            u"cellGridcolor="_s + ColorToText(grid.GridPenSet().NormalGrid.NormalColor),
            u"headerGridcolor="_s + ColorToText(grid.GridPenSet().LockedGrid.NormalColor)};
}

// Controls that follow the no-limit box: enabled only while a row limit is set, disabled while it
// is checked.
const QStringList RowControls{
    u"spEditNumberOfRows"_s, u"speditFirstRow"_s,   u"spEditPageTime"_s, u"l_spEditNumberOfRows"_s,
    u"l_speditFirstRow"_s,   u"l_spEditPageTime"_s, u"cbEnablePaging"_s};

// The grid whose colours differ from a new grid's.
struct ColouredGrid
{
    TOvcTable grid;
    ColouredGrid()
    {
        // Colours that differ from a new TOvcTable, so a test can tell whether Fill read them and
        // whether ReadBack wrote them.
        grid.SetColorUnused(Colors::clAqua);
        TOvcGridPenSet pens;
        pens.NormalGrid.NormalColor = Colors::clRed;
        // Second colours differ from the normal ones, so a test can see ReadBack overwrite them.
        pens.NormalGrid.SecondColor = Colors::clBlue;
        pens.LockedGrid.NormalColor = Colors::clGreen;
        pens.LockedGrid.SecondColor = Colors::clYellow;
        // The focused-cell pen has no control in the dialog; gridColoursGoToTheGridOnlyOnReadBack
        // expects it kept.
        pens.CellWhenFocused.NormalColor = Colors::clPurple;
        grid.SetGridPenSet(pens);
    }
};
} // namespace

class tst_TREditPropertiesOvcTableForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsLeadToTheirSettings_data()
    {
        QTest::addColumn<bool>("lineColorVariant");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("caption");
        // What the user does with the control the caption leads to, as
        // WorkCaption takes it.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("changed");
        // Every colour dialog is answered with QColor(0x12, 0x34, 0x56), which reads back as the
        // TColor 0x563412.
        const QString picked = ColorToText(0x563412);
        const auto row = [](const char* name, bool lineColorVariant, const QString& group,
                            const QString& caption, const QString& action,
                            const QStringList& changed) {
            QTest::newRow(name) << lineColorVariant << group << caption << action << changed;
        };
        // Typed 7 reads back as 8, since the rows field holds one less than the limit.
        row("rows", false, u"rows"_s, u"number of rows:"_s, u"7"_s, {u"maxRowLimit=8"_s});
        row("first row", false, u"rows"_s, u"first row"_s, u"4"_s, {u"startingRow=4"_s});
        // Checking no limit changes three entries at once: the limit becomes 0, paging goes off
        // and the first row is forced to 1.
        row("no limit", false, u"rows"_s, u"No limit is number of rows"_s, u"click"_s,
            {u"maxRowLimit=0"_s, u"enablePaging=False"_s, u"startingRow=1"_s});
        row("paging time", false, u"paging"_s, u"paging time"_s, u"9"_s, {u"pageTime=9"_s});
        row("enable paging", false, u"paging"_s, u"enable paging"_s, u"click"_s,
            {u"enablePaging=False"_s});
        row("background", false, u"colors"_s, u"background Color:"_s, u"click beside"_s,
            {u"color="_s + picked});
        row("cell grid", false, u"colors"_s, u"cell grid Color:"_s, u"click beside"_s,
            {u"cellGridcolor="_s + picked});
        row("header grid", false, u"colors"_s, u"header grid Color:"_s, u"click beside"_s,
            {u"headerGridcolor="_s + picked});
        row("show grid", false, u"colors"_s, u"show grid"_s, u"click"_s, {u"showGrid=False"_s});
        row("alternating", false, u"Alternating colors"_s, u"use alternating colors"_s, u"click"_s,
            {u"useAlternatingColors=False"_s});
        row("even font", false, u"even rows"_s, u"Font color:"_s, u"click beside"_s,
            {u"EvenFontColor="_s + picked});
        row("even cell", false, u"even rows"_s, u"Cell color:"_s, u"click beside"_s,
            {u"EvenCellColor="_s + picked});
        row("odd font", false, u"odd rows"_s, u"Font color:"_s, u"click beside"_s,
            {u"OddFontColor="_s + picked});
        row("odd cell", false, u"odd rows"_s, u"Cell color:"_s, u"click beside"_s,
            {u"OddCellColor="_s + picked});
        // Only the line colour variant has this group; the last row checks that the rows field
        // still works there.
        row("line color", true, u"line color"_s, u"line color:"_s, u"click beside"_s,
            {u"LineColor="_s + picked});
        row("rows of the line colour variant", true, u"rows"_s, u"number of rows:"_s, u"7"_s,
            {u"maxRowLimit=8"_s});
    }
    // Each caption the user reads leads to the setting it names, and to no
    // other.
    void captionsLeadToTheirSettings()
    {
        QFETCH(bool, lineColorVariant);
        QFETCH(QString, group);
        QFETCH(QString, caption);
        QFETCH(QString, action);
        QFETCH(QStringList, changed);
        TREditPropertiesOvcTableForm dialog;
        ColouredGrid coloured;
        // Settings and grid colours that differ from the dialog's own, so a caption wired to the
        // wrong control shows up as a different changed entry.
        dialog.Fill(SomeSettings(), &coloured.grid);
        dialog.SetLineColor(Colors::clFuchsia);
        if (lineColorVariant)
            dialog.ShowLineColor();
        const QStringList expected = WithChanges(Outcome(dialog), changed);
        DialogScript script;
        script.Color = QColor(0x12, 0x34, 0x56);

        // isVisibleTo rather than isVisible, because the dialog is never shown here.
        QVERIFY(WorkCaption(dialog, group, caption, action).isVisibleTo(&dialog));

        // The line colour group must appear only after ShowLineColor.
        QCOMPARE(GroupTitled(dialog, u"line color"_s).isVisibleTo(&dialog), lineColorVariant);
        QCOMPARE(Outcome(dialog), expected);
    }

    void opensCentredOnTheScreen()
    {
        TREditPropertiesOvcTableForm dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint offset =
            dialog.frameGeometry().center() - dialog.screen()->availableGeometry().center();
        // The Manhattan length of the offset between frame centre and available screen centre must
        // stay within 4 pixels; the failure message prints it.
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(u"%1,%2"_s.arg(offset.x()).arg(offset.y())));
    }

    void fillWithoutGridLeavesTheForm()
    {
        TREditPropertiesOvcTableForm dialog;
        // With a null grid Fill leaves the form as built: both row fields still show 10 and the
        // paging time stays enabled.
        dialog.Fill(Settings{}, nullptr);
        QVERIFY(!Box(dialog, u"cbNoLimit"_s).isChecked());
        QCOMPARE(Field(dialog, u"spEditNumberOfRows"_s).text(), u"10"_s);
        QCOMPARE(Field(dialog, u"speditFirstRow"_s).text(), u"10"_s);
        QVERIFY(Field(dialog, u"spEditPageTime"_s).isEnabled());
    }

    void rowLimitRoundTrip_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<QString>("rowsShown");
        QTest::addColumn<QString>("firstRowShown");
        QTest::addColumn<int>("limitBack");
        QTest::addColumn<bool>("pagingBack");
        QTest::addColumn<int>("firstRowBack");
        // Columns: stored limit and first row, what the rows and first-row fields show, and what
        // ReadBack returns. No limit shows 1 but reads 0, with paging off and first row 1.
        QTest::newRow("no limit") << 0 << 5 << u"1"_s << u"5"_s << 0 << false << 1;
        // Limit 1 cannot be shown as 0, so the field shows 1 and reads back as 2.
        QTest::newRow("limit 1") << 1 << 5 << u"1"_s << u"5"_s << 2 << true << 5;
        QTest::newRow("limit 10") << 10 << 1 << u"9"_s << u"1"_s << 10 << true << 1;
        QTest::newRow("highest") << 1001 << 1000 << u"1000"_s << u"1000"_s << 1001 << true << 1000;
        // Above the range both fields stop at 1000, so the limit reads back as 1001 and the first
        // row as 1000.
        QTest::newRow("above highest")
            << 5000 << 3000 << u"1000"_s << u"1000"_s << 1001 << true << 1000;
        // A negative limit shows 1 and reads back as 2; first row 0 is raised to 1.
        QTest::newRow("negative") << -4 << 0 << u"1"_s << u"1"_s << 2 << true << 1;
        QTest::newRow("lowest int")
            << std::numeric_limits<int>::min() << 5 << u"1"_s << u"5"_s << 2 << true << 5;
    }
    void rowLimitRoundTrip()
    {
        QFETCH(int, limit);
        QFETCH(int, firstRow);
        QFETCH(QString, rowsShown);
        QFETCH(QString, firstRowShown);
        QFETCH(int, limitBack);
        QFETCH(bool, pagingBack);
        QFETCH(int, firstRowBack);
        TREditPropertiesOvcTableForm dialog;
        TOvcTable grid;
        Settings settings = SomeSettings();
        settings.maxRowLimit = limit;
        settings.startingRow = firstRow;

        dialog.Fill(settings, &grid);

        QCOMPARE(Box(dialog, u"cbNoLimit"_s).isChecked(), limit == 0);
        QCOMPARE(Field(dialog, u"spEditNumberOfRows"_s).text(), rowsShown);
        QCOMPARE(Field(dialog, u"speditFirstRow"_s).text(), firstRowShown);
        // Paging stays checked after Fill even with no limit; only ReadBack reports it off.
        QVERIFY(Box(dialog, u"cbEnablePaging"_s).isChecked());
        // Every row control is enabled exactly when the limit is not 0.
        for (const QString& name : RowControls)
            QCOMPARE(FindControl<QWidget>(dialog, name).isEnabled(), limit != 0);

        const Settings back = dialog.ReadBack(grid);
        QCOMPARE(back.maxRowLimit, limitBack);
        QCOMPARE(back.enablePaging, pagingBack);
        QCOMPARE(back.startingRow, firstRowBack);
    }

    void uncheckingNoLimitGivesTwoRows()
    {
        TREditPropertiesOvcTableForm dialog;
        TOvcTable grid;
        Settings settings = SomeSettings();
        settings.maxRowLimit = 0;
        dialog.Fill(settings, &grid);

        // Unchecking takes the rows field as Fill left it, 1, so the limit reads back as 2, and
        // the first-row field's 3 is read again.
        Box(dialog, u"cbNoLimit"_s).click();

        for (const QString& name : RowControls)
            QVERIFY2(FindControl<QWidget>(dialog, name).isEnabled(), qPrintable(name));
        const Settings back = dialog.ReadBack(grid);
        QCOMPARE(back.maxRowLimit, 2);
        QCOMPARE(back.enablePaging, true);
        QCOMPARE(back.startingRow, 3);

        // Checking it once more disables every row control again.
        Box(dialog, u"cbNoLimit"_s).click();
        for (const QString& name : RowControls)
            QVERIFY2(!FindControl<QWidget>(dialog, name).isEnabled(), qPrintable(name));
    }

    void rowsFieldBelowOneMeansNoLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("cleared") << QString();
        QTest::newRow("sign only") << u"-"_s;
        QTest::newRow("no number") << u"1-2"_s;
        QTest::newRow("zero") << u"0"_s;
        QTest::newRow("negative") << u"-5"_s;
    }
    void rowsFieldBelowOneMeansNoLimit()
    {
        QFETCH(QString, typed);
        TREditPropertiesOvcTableForm dialog;
        TOvcTable grid;
        dialog.Fill(SomeSettings(), &grid);

        // Empty, sign-only and unparsable text count as below one, as do 0 and -5.
        TypeText(Field(dialog, u"spEditNumberOfRows"_s), typed);

        const Settings back = dialog.ReadBack(grid);
        QCOMPARE(back.maxRowLimit, 0);
        QCOMPARE(back.enablePaging, false);
        QCOMPARE(back.startingRow, 1);
    }

    // Text confirmed before the field could bring it into range.
    void firstRowAndPageTimeReadWithinRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("read");
        QTest::newRow("cleared") << QString() << 1;
        QTest::newRow("zero") << u"0"_s << 1;
        QTest::newRow("negative") << u"-3"_s << 1;
        QTest::newRow("inside") << u"77"_s << 77;
        QTest::newRow("above") << u"5000"_s << 1000;
    }
    void firstRowAndPageTimeReadWithinRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, read);
        TREditPropertiesOvcTableForm dialog;
        TOvcTable grid;
        dialog.Fill(SomeSettings(), &grid);

        TypeText(Field(dialog, u"speditFirstRow"_s), typed);
        TypeText(Field(dialog, u"spEditPageTime"_s), typed);
        TypeText(Field(dialog, u"spEditNumberOfRows"_s), typed == u"5000"_s ? typed : u"19"_s);

        const Settings back = dialog.ReadBack(grid);
        // Below 1 reads as 1 and above 1000 as 1000, for the first row and the page time alike.
        QCOMPARE(back.startingRow, read);
        QCOMPARE(back.pageTime, read);
        QCOMPARE(back.maxRowLimit, typed == u"5000"_s ? 1001 : 20);
    }

    void settingsRoundTrip()
    {
        TREditPropertiesOvcTableForm dialog;
        TOvcTable grid;
        const Settings settings = SomeSettings();

        dialog.Fill(settings, &grid);

        QVERIFY(Box(dialog, u"cbShowGrid"_s).isChecked());
        QVERIFY(Box(dialog, u"cbUseAlternatingColors"_s).isChecked());
        QCOMPARE(Field(dialog, u"spEditPageTime"_s).text(), u"33"_s);
        // Both even samples show the even font colour as text and the even cell colour as
        // background; the odd pair follows the odd colours the same way.
        for (const QString& name : {u"stEvenFontColor"_s, u"stEvenCellColor"_s}) {
            QCOMPARE(Sample(dialog, name).GetFont().Color, settings.EvenFontColor);
            QCOMPARE(Sample(dialog, name).GetColor(), settings.EvenCellColor);
        }
        for (const QString& name : {u"stOddFontColor"_s, u"stOddCellColor"_s}) {
            QCOMPARE(Sample(dialog, name).GetFont().Color, settings.OddFontColor);
            QCOMPARE(Sample(dialog, name).GetColor(), settings.OddCellColor);
        }
        // Reading back without changes gives the settings Fill got.
        QCOMPARE(dialog.ReadBack(grid), settings);

        // Each click flips its boolean in what ReadBack returns.
        Box(dialog, u"cbShowGrid"_s).click();
        Box(dialog, u"cbUseAlternatingColors"_s).click();
        const Settings back = dialog.ReadBack(grid);
        QVERIFY(!back.showGrid);
        QVERIFY(!back.useAlternatingColors);
    }

    void gridColoursGoToTheGridOnlyOnReadBack()
    {
        TREditPropertiesOvcTableForm dialog;
        ColouredGrid coloured;
        TOvcTable& grid = coloured.grid;
        const TOvcGridPenSet before = grid.GridPenSet();

        dialog.Fill(SomeSettings(), &grid);

        // Fill reads the three grid samples from the grid: background, cell grid pen and header
        // grid pen.
        QCOMPARE(Sample(dialog, u"stColor"_s).GetColor(), Colors::clAqua);
        QCOMPARE(Sample(dialog, u"stGridColor"_s).GetColor(), Colors::clRed);
        QCOMPARE(Sample(dialog, u"stHeaderGridColor"_s).GetColor(), Colors::clGreen);

        DialogScript script;
        script.Color = QColor(0x12, 0x34, 0x56);
        // Button1 is the header grid colour button, the one whose sample is stHeaderGridColor.
        for (const QString& button : {u"bCelltextColor"_s, u"bGridColor"_s, u"Button1"_s})
            FindControl<QPushButton>(dialog, button).click();
        // The buttons change only the samples; the grid stays as it was.
        QCOMPARE(grid.ColorUnused(), Colors::clAqua);
        QCOMPARE(grid.GridPenSet(), before);

        TOvcTable other;
        dialog.ReadBack(other);
        // ReadBack sets both the normal and the second colour of the cell grid and header grid
        // pens, and leaves the rest of a new table's pen set.
        TOvcGridPenSet expected = TOvcTable().GridPenSet();
        expected.NormalGrid.NormalColor = expected.NormalGrid.SecondColor = 0x563412;
        expected.LockedGrid.NormalColor = expected.LockedGrid.SecondColor = 0x563412;
        QCOMPARE(other.ColorUnused(), 0x563412);
        QCOMPARE(other.GridPenSet(), expected);

        // Reading back into the coloured grid unchanged copies each normal colour into its second
        // colour, replacing clBlue and clYellow, while the focused-cell pen keeps clPurple.
        dialog.Fill(SomeSettings(), &grid);
        dialog.ReadBack(grid);
        expected = before;
        expected.NormalGrid.SecondColor = Colors::clRed;
        expected.LockedGrid.SecondColor = Colors::clGreen;
        QCOMPARE(grid.GridPenSet(), expected);
        QCOMPARE(grid.ColorUnused(), Colors::clAqua);
    }

    void colourButtonsPickTheirColour_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("samples"); // take the colour
        QTest::addColumn<bool>("fontColour");     // else the background
        QTest::addColumn<TColor>("offered");
        QTest::addColumn<bool>("confirm");
        const Settings settings = SomeSettings();
        // Per button: the samples it colours, whether it sets their font colour or background, and
        // the colour its dialog is offered, which Fill or SetLineColor put there.
        const QList<std::tuple<QString, QStringList, bool, TColor>> buttons{
            {u"bCelltextColor"_s, {u"stColor"_s}, false, Colors::clAqua},
            {u"bGridColor"_s, {u"stGridColor"_s}, false, Colors::clRed},
            {u"Button1"_s, {u"stHeaderGridColor"_s}, false, Colors::clGreen},
            {u"bLineColor"_s, {u"stLineColor"_s}, false, Colors::clFuchsia},
            {u"bEvenFontColor"_s,
             {u"stEvenFontColor"_s, u"stEvenCellColor"_s},
             true,
             settings.EvenFontColor},
            {u"bEvenCellColor"_s,
             {u"stEvenFontColor"_s, u"stEvenCellColor"_s},
             false,
             settings.EvenCellColor},
            {u"bOddFontColor"_s,
             {u"stOddFontColor"_s, u"stOddCellColor"_s},
             true,
             settings.OddFontColor},
            {u"bOddCellColor"_s,
             {u"stOddFontColor"_s, u"stOddCellColor"_s},
             false,
             settings.OddCellColor}};
        for (const auto& [button, samples, fontColour, offered] : buttons) {
            QTest::addRow("%s", qPrintable(button))
                << button << samples << fontColour << offered << true;
            QTest::addRow("%s cancelled", qPrintable(button))
                << button << samples << fontColour << offered << false;
        }
    }
    void colourButtonsPickTheirColour()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, samples);
        QFETCH(bool, fontColour);
        QFETCH(TColor, offered);
        QFETCH(bool, confirm);
        TREditPropertiesOvcTableForm dialog;
        ColouredGrid coloured;
        dialog.Fill(SomeSettings(), &coloured.grid);
        // Line colour shown and set, so bLineColor has a sample and a known colour to offer.
        dialog.ShowLineColor();
        dialog.SetLineColor(Colors::clFuchsia);
        const auto colourOf = [&](const QString& name) {
            const TRStaticText& sample = Sample(dialog, name);
            return fontColour ? sample.GetFont().Color : sample.GetColor();
        };
        const auto otherOf = [&](const QString& name) {
            const TRStaticText& sample = Sample(dialog, name);
            return fontColour ? sample.GetColor() : sample.GetFont().Color;
        };
        // The part each sample must keep, noted before the click.
        QList<TColor> others;
        for (const QString& name : samples)
            others.append(otherOf(name));
        DialogScript script;
        if (confirm)
            script.Color = QColor(0x12, 0x34, 0x56);

        FindControl<QPushButton>(dialog, button).click();

        // Each click opens exactly one colour dialog, offered the colour the sample held.
        QCOMPARE(script.Dialogs, 1);
        QCOMPARE(script.OfferedColor, ToQColor(offered));
        for (qsizetype i = 0; i < samples.size(); ++i) {
            // Cancelling leaves the offered colour in place; the other part of every sample never
            // changes.
            QCOMPARE(colourOf(samples[i]), confirm ? TColor(0x563412) : offered);
            QCOMPARE(otherOf(samples[i]), others[i]);
        }
    }

    void atTheLineVariant()
    {
        TREditPropertiesOvcTableForm dialog;
        TOvcTable grid;
        Settings settings = SomeSettings();
        settings.maxRowLimit = 10;
        dialog.Fill(settings, &grid);

        dialog.ShowLineColor();
        dialog.SetLineColor(Colors::clYellow);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // ShowLineColor hides the paging group, the no-limit box and the first-row field with its
        // label.
        for (const QString& name :
             {u"gbPaging"_s, u"cbNoLimit"_s, u"l_speditFirstRow"_s, u"speditFirstRow"_s})
            QVERIFY2(!FindControl<QWidget>(dialog, name).isVisible(), qPrintable(name));
        // The colour group, the line colour sample and the rows field stay visible.
        for (const QString& name : {u"gbColor"_s, u"stLineColor"_s, u"spEditNumberOfRows"_s})
            QVERIFY2(FindControl<QWidget>(dialog, name).isVisible(), qPrintable(name));
        QCOMPARE(Field(dialog, u"spEditNumberOfRows"_s).text(), u"9"_s);
        QCOMPARE(dialog.GetLineColor(), Colors::clYellow);
        QCOMPARE(Sample(dialog, u"stLineColor"_s).GetColor(), Colors::clYellow);
        // The hidden controls leave the limit alone: 9 shown reads back as 10.
        QCOMPARE(dialog.ReadBack(grid).maxRowLimit, 10);
    }

    void enterConfirmsEscapeCancels_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // Each row field gets an Enter row and an Escape row.
        for (const QString& field :
             {u"spEditNumberOfRows"_s, u"speditFirstRow"_s, u"spEditPageTime"_s}) {
            QTest::addRow("Enter in %s", qPrintable(field))
                << field << int(Qt::Key_Return) << int(QDialog::Accepted);
            QTest::addRow("Escape in %s", qPrintable(field))
                << field << int(Qt::Key_Escape) << int(QDialog::Rejected);
        }
    }
    void enterConfirmsEscapeCancels()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, result);
        TREditPropertiesOvcTableForm dialog;
        TOvcTable grid;
        dialog.Fill(SomeSettings(), &grid);
        // A result no key gives, so the comparison proves the key set it.
        dialog.setResult(-1);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        TPBSpinEdit& edit = Field(dialog, field);
        edit.setFocus();
        // QTRY_VERIFY waits for focus, since the window system may give it late.
        QTRY_VERIFY(edit.hasFocus());
        // 25 typed into one field; as rows it reads back as 26, while the other fields keep 20, 3
        // and 33 from SomeSettings.
        TypeText(edit, u"25"_s);

        QTest::keyClick(&edit, Qt::Key(key));

        QCOMPARE(dialog.result(), result);
        QVERIFY(dialog.isHidden());
        // The typed 25 is read even after Escape: closing the dialog does not restore the fields.
        const Settings back = dialog.ReadBack(grid);
        QCOMPARE(back.maxRowLimit, field == u"spEditNumberOfRows"_s ? 26 : 20);
        QCOMPARE(back.startingRow, field == u"speditFirstRow"_s ? 25 : 3);
        QCOMPARE(back.pageTime, field == u"spEditPageTime"_s ? 25 : 33);
    }
};

// QTEST_MAIN creates the QApplication the dialog needs and runs each private slot as a test.
QTEST_MAIN(tst_TREditPropertiesOvcTableForm)
#include "tst_TREditPropertiesOvcTableForm.moc"
