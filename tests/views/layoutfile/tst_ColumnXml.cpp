/*
 * Tests how one table column is saved to and loaded from XML. Saving appends a "column" element
 * under the given parent, with children in a fixed order that depends on whether the column has a
 * text cell, a glyph cell or none. Loading picks the target column from each "position" child and
 * applies the following known children to it, matching names ignoring case and skipping anything
 * with no valid column. A "number" child can change the cell kind, depending on the
 * `XmlColumnNumber` rule. A bad value raises an `Exception` and keeps the children already
 * applied. The cell-making helpers are also checked for reusing a cell of the requested kind.
 */
#include "views/layoutfile/ColumnXml.h"

#include "platform/Exception.h"
#include "support/ViewChecks.h"
#include "views/Pictures.h"
#include "views/tables/TOvcTable.h"

#include <QDomDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Chooses the default cell that column 2 receives, with `None` leaving the column as the table
// created it.
enum class CellKind { Text, Glyph, None };

// A three-column table as the table views build theirs: text cells, a glyph
// cell at position 1, settings objects and headings.
std::unique_ptr<TOvcTable> ViewTable()
{
    auto table = std::make_unique<TOvcTable>();
    table->SetColCount(3);
    table->LockedRowsCell().Headings = {u"position"_s, u"mark"_s, u"laps"_s};
    for (int i = 0; i < 3; ++i) {
        if (i == 1)
            MakeGlyphCell(*table, i);
        else
            MakeStringCell(*table, i);
        // Each settings object is numbered by its column index; this is the `settingsNumber` that
        // the IdOnly row expects to stay 0.
        table->Column(i).SetColumnObject(std::make_unique<TRExtraColumnSettings>(i));
    }
    return table;
}

// `qFatal` stops the run on malformed test XML, so a typo cannot pass as a skipped element. The
// returned element lives in `Document`, which callers keep in scope while loading.
QDomElement ColumnElement(QDomDocument& Document, const QString& Children)
{
    const QString text = u"<column>"_s + Children + u"</column>"_s;
    if (!Document.setContent(text))
        qFatal("bad test XML");
    return Document.documentElement();
}

// A missing child gives a null element whose text is empty, so absent values compare as "".
QString Child(const QDomElement& Element, const QString& Name)
{
    return Element.firstChildElement(Name).text();
}
} // namespace

class tst_ColumnXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedElementsInOrder_data()
    {
        QTest::addColumn<CellKind>("kind");
        QTest::addColumn<QStringList>("names");
        // Every kind shares these head and tail elements. Text cells add font, word wrap, colour
        // and alignment between them, glyph cells only colour and alignment, and a column without
        // a cell adds nothing.
        const QStringList head{u"position"_s, u"number"_s, u"width"_s, u"visible"_s};
        const QStringList tail{u"header_font"_s, u"caption"_s, u"header_color"_s,
                               u"header_align"_s};
        QTest::newRow("text") << CellKind::Text
                              << head +
                                     QStringList{u"font"_s, u"word_wrap"_s, u"color"_s,
                                                 u"align"_s} +
                                     tail;
        QTest::newRow("glyph") << CellKind::Glyph
                               << head + QStringList{u"color"_s, u"align"_s} + tail;
        QTest::newRow("no cell") << CellKind::None << head + tail;
    }

    void savedElementsInOrder()
    {
        QFETCH(CellKind, kind);
        TOvcTable table;
        table.SetColCount(3);
        // With only two headings, position 2 has no heading of its own.
        table.LockedRowsCell().Headings = {u"a"_s, u"b"_s};
        if (kind == CellKind::Text)
            MakeStringCell(table, 2);
        else if (kind == CellKind::Glyph)
            MakeGlyphCell(table, 2);
        QDomDocument document;
        QDomElement viewer = document.createElement(u"Viewer"_s);
        // Here the parent is attached to the document, while `savedValues` saves into a detached
        // parent, so saving does not depend on it.
        document.appendChild(viewer);

        XmlSaveColumn(table, viewer, 2);

        const QDomElement column = viewer.firstChildElement();
        QCOMPARE(column.tagName(), u"column"_s);
        // `QTEST` compares the child names, in order, with the row's "names" column.
        QTEST(ChildNames(column), "names");
        QCOMPARE(Child(column, u"position"_s), u"2"_s);
        // Without settings the column writes the look of its painted header.
        QCOMPARE(Child(column, u"caption"_s), u"2"_s);
        QCOMPARE(Child(column, u"header_color"_s), u"clBtnFace"_s);
        QCOMPARE(Child(column, u"header_align"_s), u"otaDefault"_s);
    }

    void savedValues()
    {
        auto table = ViewTable();
        TOvcTableColumn& column = table->Column(0);
        column.SetColumnId(14);
        column.SetWidth(61);
        column.SetHidden(true);
        TOvcTCString& cell = *column.StringCell();
        // Two style flags are set, which is why two "style" elements are expected below.
        cell.Font = TRFont{u"Arial"_s, Colors::clGreen, 12, true, false, false, true};
        cell.UseWordWrap = true;
        cell.Color = 0x00B9FFFF;
        cell.Adjust = TOvcTblAdjust::otaCenterRight;
        TRExtraColumnSettings& settings = *column.ColumnObject();
        settings.SetHeaderColor(Colors::clRed);
        settings.SetHeaderAdjust(TOvcTblAdjust::otaBottomRight);
        settings.HeaderFont().Italic = true;
        QDomDocument document;
        QDomElement viewer = document.createElement(u"Viewer"_s);

        XmlSaveColumn(*table, viewer, 0);

        const QDomElement saved = viewer.firstChildElement();
        QCOMPARE(Child(saved, u"number"_s), u"14"_s);
        QCOMPARE(Child(saved, u"width"_s), u"61"_s);
        // A hidden column is written as visible False.
        QCOMPARE(Child(saved, u"visible"_s), u"False"_s);
        const QDomElement font = saved.firstChildElement(u"font"_s);
        QCOMPARE(ChildNames(font),
                 (QStringList{u"name"_s, u"color"_s, u"size"_s, u"style"_s, u"style"_s}));
        // The font colour is written in decimal: `clGreen` is 0x00008000, that is 32768. The cell
        // colour below has no name and uses "$" hexadecimal.
        QCOMPARE(Child(font, u"color"_s), u"32768"_s);
        QCOMPARE(Child(saved, u"word_wrap"_s), u"True"_s);
        QCOMPARE(Child(saved, u"color"_s), u"$00B9FFFF"_s);
        QCOMPARE(Child(saved, u"align"_s), u"otaCenterRight"_s);
        QCOMPARE(Child(saved.firstChildElement(u"header_font"_s), u"style"_s), u"fsItalic"_s);
        // The caption comes from the column's heading, not its settings.
        QCOMPARE(Child(saved, u"caption"_s), u"position"_s);
        QCOMPARE(Child(saved, u"header_color"_s), u"clRed"_s);
        QCOMPARE(Child(saved, u"header_align"_s), u"otaBottomRight"_s);
    }

    void savedColumnLoadsBack()
    {
        auto source = ViewTable();
        source->Column(2).SetWidth(45);
        source->Column(2).StringCell()->Font.Size = 15;
        source->Column(2).StringCell()->Adjust = TOvcTblAdjust::otaTopCenter;
        source->Column(2).ColumnObject()->SetHeaderColor(Colors::clNavy);
        source->LockedRowsCell().Headings[2] = u"rounds"_s;
        QDomDocument document;
        QDomElement viewer = document.createElement(u"Viewer"_s);
        XmlSaveColumn(*source, viewer, 2);

        auto target = ViewTable();
        // The target column is taken from the saved "position" child, not passed to the call.
        XmlLoadColumn(*target, viewer.firstChildElement());

        const TOvcTableColumn& column = target->Column(2);
        QCOMPARE(column.Width(), 45);
        // Comparing the whole font checks that the size of 15 and the other fields survive the
        // round trip.
        QCOMPARE(column.StringCell()->Font, source->Column(2).StringCell()->Font);
        QCOMPARE(column.StringCell()->Adjust, TOvcTblAdjust::otaTopCenter);
        QCOMPARE(column.ColumnObject()->HeaderColor(), Colors::clNavy);
        QCOMPARE(target->GetColumnHeading(2), u"rounds"_s);
    }

    void loadSkipsWhatHasNoColumn_data()
    {
        QTest::addColumn<QString>("children");
        // Each row leaves "width" without a valid column: it comes before any position, the
        // position is 3 in a three-column table, or it is -1, and neither "x" nor 9 fits. Unknown
        // names such as "breadth" are ignored.
        QTest::newRow("before position") << u"<width>7</width><position>0</position>"_s;
        QTest::newRow("beyond") << u"<position>3</position><width>7</width>"_s;
        QTest::newRow("negative") << u"<position>-1</position><width>7</width>"_s;
        QTest::newRow("no integer")
            << u"<position>x</position><position>9</position><width>7</width>"_s;
        QTest::newRow("unknown") << u"<position>0</position><breadth>7</breadth><style>x</style>"_s;
    }

    void loadSkipsWhatHasNoColumn()
    {
        QFETCH(QString, children);
        auto table = ViewTable();
        QDomDocument document;
        XmlLoadColumn(*table, ColumnElement(document, children));
        // Every column must keep the width a new column gets.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(table->Column(i).Width(), TableLimits::NewColumnWidth);
    }

    void loadNamesAndBooleansIgnoreCase()
    {
        auto table = ViewTable();
        table->Column(0).SetHidden(true);
        QDomDocument document;
        // Names are matched ignoring case. A second position switches the target mid-element, so
        // the later "visible" applies to column 2.
        XmlLoadColumn(*table,
                      ColumnElement(document, u"<POSITION>0</POSITION><Width>33</Width>"
                                              "<VISIBLE>tRUE</VISIBLE><word_WRAP>TRUE</word_WRAP>"
                                              "<Align>OTACENTER</Align>"
                                              "<position>2</position><visible>yes</visible>"_s));
        QCOMPARE(table->Column(0).Width(), 33);
        // "tRUE" reads as true, so the column hidden beforehand is shown again.
        QVERIFY(!table->Column(0).Hidden());
        QVERIFY(table->Column(0).StringCell()->UseWordWrap);
        QCOMPARE(table->Column(0).StringCell()->Adjust, TOvcTblAdjust::otaCenter);
        // "yes" is not read as true, so column 2 ends up hidden.
        QVERIFY(table->Column(2).Hidden());
    }

    void numberReplacesTheCell_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("number");
        QTest::addColumn<XmlColumnNumber>("rule");
        QTest::addColumn<bool>("glyph");
        QTest::addColumn<int>("settingsNumber");
        // Under `ReplacesCell`, number 1 gives a glyph cell and any other number a text cell, and
        // the settings take the number too. Under `IdOnly`, only the id changes, so column 0 keeps
        // its text cell and settings number 0.
        QTest::newRow("1 makes a glyph cell")
            << 0 << 1 << XmlColumnNumber::ReplacesCell << true << 1;
        QTest::newRow("other makes a text cell")
            << 1 << 5 << XmlColumnNumber::ReplacesCell << false << 5;
        QTest::newRow("glyph stays glyph") << 1 << 1 << XmlColumnNumber::ReplacesCell << true << 1;
        QTest::newRow("id only keeps the cell") << 0 << 1 << XmlColumnNumber::IdOnly << false << 0;
    }

    void numberReplacesTheCell()
    {
        QFETCH(int, position);
        QFETCH(int, number);
        QFETCH(XmlColumnNumber, rule);
        QFETCH(bool, glyph);
        auto table = ViewTable();
        QDomDocument document;
        const QString children =
            u"<position>%1</position><number>%2</number>"
            "<font><name>Courier</name></font><color>clRed</color>"_s.arg(position)
                .arg(number);

        XmlLoadColumn(*table, ColumnElement(document, children), rule);

        const TOvcTableColumn& column = table->Column(position);
        QCOMPARE(column.ColumnId(), number);
        // Exactly one of the two cell kinds must exist after loading.
        QCOMPARE(column.GlyphCell() != nullptr, glyph);
        QCOMPARE(column.StringCell() != nullptr, !glyph);
        QTEST(column.ColumnObject()->ColumnNumber(), "settingsNumber");
        // The cell's settings apply to the cell that "number" left; a glyph
        // cell has no font.
        QCOMPARE(column.DefaultCell()->Color, Colors::clRed);
        if (!glyph)
            QCOMPARE(column.StringCell()->Font.Name, u"Courier"_s);
    }

    void makeCellsKeepACellOfTheirKind()
    {
        auto table = ViewTable();
        // The cell pointers are kept so the checks below can test identity: asking for the kind a
        // column already has must keep the same cell object.
        const TOvcTableCell* text = table->Column(0).DefaultCell();
        const TOvcTableCell* glyph = table->Column(1).DefaultCell();
        MakeStringCell(*table, 0);
        MakeGlyphCell(*table, 1);
        QCOMPARE(table->Column(0).DefaultCell(), text);
        QCOMPARE(table->Column(1).DefaultCell(), glyph);

        // Switching text to glyph builds a strip with all glyphs active, drawn from the glyph
        // strip picture.
        MakeGlyphCell(*table, 0);
        const TRGlyphStrip& strip = table->Column(0).GlyphCell()->Glyphs;
        QCOMPARE(strip.Count, Glyphs::GlyphCount);
        QCOMPARE(strip.ActiveCount, Glyphs::GlyphCount);
        QCOMPARE(strip.Bitmap.toImage(), LoadPicture(PictureId::GlyphStrip).toImage());
        MakeStringCell(*table, 1);
        QVERIFY(table->Column(1).StringCell());
    }

    void captionBeyondTheHeadings()
    {
        auto table = ViewTable();
        table->LockedRowsCell().Headings = {u"position"_s};
        QDomDocument document;
        XmlLoadColumn(*table,
                      ColumnElement(document, u"<position>2</position><caption>laps</caption>"_s));
        // The headings grow to reach position 2, and the gap at index 1 is filled with its index
        // as text.
        QCOMPARE(table->LockedRowsCell().Headings, (QStringList{u"position"_s, u"1"_s, u"laps"_s}));
    }

    void badColourStopsTheColumn()
    {
        auto table = ViewTable();
        QDomDocument document;
        const QDomElement column = ColumnElement(
            document, u"<position>0</position><width>44</width><header_color>bogus</header_color>"
                      "<caption>late</caption>"_s);
        try {
            // The bad header colour raises, so the width before it is applied (44) but the caption
            // after it is not, and the heading stays "position".
            XmlLoadColumn(*table, column);
            QFAIL("no error");
        } catch (const Exception& error) {
            QCOMPARE(error.GetMessage(), u"'bogus' is not a valid integer value"_s);
        }
        QCOMPARE(table->Column(0).Width(), 44);
        QCOMPARE(table->GetColumnHeading(0), u"position"_s);
    }

    void unknownAdjustmentKeepsTheValue()
    {
        auto table = ViewTable();
        table->Column(0).ColumnObject()->SetHeaderAdjust(TOvcTblAdjust::otaTopRight);
        QDomDocument document;
        // "middle" is not an adjustment name, so the header adjustment keeps `otaTopRight`.
        // "otaLeft" is not accepted either, so the cell keeps `otaDefault`.
        XmlLoadColumn(*table,
                      ColumnElement(document,
                                    u"<position>0</position><header_align>middle</header_align>"
                                    "<align>otaLeft</align>"_s));
        QCOMPARE(table->Column(0).ColumnObject()->HeaderAdjust(), TOvcTblAdjust::otaTopRight);
        QCOMPARE(table->Column(0).StringCell()->Adjust, TOvcTblAdjust::otaDefault);
    }
};

// The tables are widgets, so this test needs a full GUI application.
QTEST_MAIN(tst_ColumnXml)
#include "tst_ColumnXml.moc"
