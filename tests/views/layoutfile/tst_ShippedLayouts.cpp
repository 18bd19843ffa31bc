// The shipped layouts, loaded with the display's views and fed a made-up
// endurance test day: crews of two and three in one name, car names of up to
// 30 characters in the nationality field, a track name of 30 characters,
// totals over an hour and cars many laps down. Every text that a view shows
// reads whole, measured with the view's own fonts, and no view covers another.

#include "platform/gui/TRForm.h"
#include "racedata/TRVelmoraInfo.h"
#include "support/TableChecks.h"
#include "views/BuiltInViews.h"
#include "views/IRViewBase.h"
#include "views/layoutfile/TRXmlLoadView.h"
#include "views/tables/TOvcCellPainter.h"
#include "views/tables/TOvcTable.h"
#include "views/tables/TOvcTableColumn.h"
#include "views/tables/TRViewListInfo.h"

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
const QStringList ShippedLayouts{u"Q-Practice and qualifying.xml"_s,
                                 u"Q-Small screen practice and qualifying.xml"_s, u"R-Race.xml"_s,
                                 u"R-Small screen race.xml"_s};

// Columns whose texts may one day outgrow them, by caption: such a text is
// cut at its end, never at its start.
const QStringList TextCaptions{u"Name"_s, u"Nat"_s, u"Class"_s};

constexpr TMicroTime Minute = 60'000'000;

QStringList MeetingLines()
{
    QFile file(qEnvironmentVariable("VARLIX_TEST_DATA") + u"/sessions/endurance-day.feed"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
}

bool StartsAtTheLeft(TOvcTblAdjust Adjust)
{
    return Adjust == TOvcTblAdjust::otaDefault || Adjust == TOvcTblAdjust::otaTopLeft ||
           Adjust == TOvcTblAdjust::otaCenterLeft || Adjust == TOvcTblAdjust::otaBottomLeft;
}

QString TooLarge(const QString& Where, const QString& Text, int Needs, int Has)
{
    return QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
        .arg(Where, Text)
        .arg(Needs)
        .arg(Has);
}

// The view's class and where it stands, for the messages.
QString Described(const IRViewBase& View)
{
    const QWidget* control = View.GetControl();
    return dynamic_cast<const TRViewBase&>(View).GetViewClassName() +
           QStringLiteral(" at %1,%2").arg(control->x()).arg(control->y());
}

// A label wraps its text at blanks: each word must fit its width, and the
// lines its height.
void CheckLabel(const QLabel& Label, const QString& Where, QStringList& Problems)
{
    const QRect room = Label.contentsRect();
    const QFontMetrics metrics(Label.font());
    for (const QString& word : Label.text().split(u' ', Qt::SkipEmptyParts)) {
        if (metrics.horizontalAdvance(word) > room.width())
            Problems << TooLarge(Where, word, metrics.horizontalAdvance(word), room.width());
    }
    const QRect lines =
        metrics.boundingRect(room, int(Label.alignment()) | Qt::TextWordWrap, Label.text());
    if (lines.height() > room.height())
        Problems << TooLarge(Where + u" (height)"_s, Label.text(), lines.height(), room.height());
}

// The headings and the cells of the page shown, each in its column's text area.
void CheckPage(const TOvcTable& Table, const QString& Where, QStringList& Problems)
{
    int widths = 0;
    for (int col = 0; col < Table.ColCount(); ++col) {
        const TOvcTableColumn& column = Table.Column(col);
        if (column.Hidden())
            continue;
        widths += column.Width();
        const QString caption = Table.GetColumnHeading(col);
        const QString where = Where + u", column \""_s + caption + u'"';
        if (TextCaptions.contains(caption) && !StartsAtTheLeft(Table.CellAttributes(1, col).Adjust))
            Problems << where + u": not left-aligned"_s;
        for (int row = 0; row < Table.RowLimit(); ++row) {
            const QString text = row == 0 ? caption : CellString(Table, row, col);
            const QFontMetrics metrics(Table.CellAttributes(row, col).Font.ToQFont());
            const QRect area =
                TOvcCellPainter::TextArea(QRect(0, 0, column.Width(), Table.DefaultRowHeight()));
            if (metrics.horizontalAdvance(text) > area.width())
                Problems << TooLarge(where, text, metrics.horizontalAdvance(text), area.width());
            if (metrics.height() > area.height())
                Problems << TooLarge(where + u" (height)"_s, text, metrics.height(), area.height());
        }
    }
    if (widths > Table.width())
        Problems << TooLarge(Where, u"its columns"_s, widths, Table.width());
    const int heights = Table.horizontalHeader()->height() + Table.verticalHeader()->length();
    if (heights > Table.height())
        Problems << TooLarge(Where, u"its rows"_s, heights, Table.height());
}

// Every page of every table and every label of the layout as it stands now.
void CheckViews(const std::vector<std::shared_ptr<IRViewBase>>& Views, QStringList& Problems)
{
    for (const std::shared_ptr<IRViewBase>& view : Views) {
        const QWidget* control = view->GetControl();
        const QString where = Described(*view);
        if (const auto* label = qobject_cast<const QLabel*>(control))
            CheckLabel(*label, where, Problems);
        const auto* table = qobject_cast<const TOvcTable*>(control);
        if (!table)
            continue;
        auto* list = dynamic_cast<TRViewListInfo*>(view.get());
        for (int page = 1; page <= (list ? list->GetPageCount() : 1); ++page) {
            CheckPage(*table, where, Problems);
            if (list)
                list->NextPage();
        }
    }
}

// Each problem on a line of its own: a failure message is cut short.
void VerifyNone(const QStringList& Problems)
{
    for (const QString& problem : Problems)
        qWarning().noquote() << problem;
    QVERIFY2(Problems.isEmpty(), qPrintable(QString::number(Problems.size()) + u" problems"_s));
}
} // namespace

class tst_ShippedLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyTextReadsWhole_data();
    void everyTextReadsWhole();
    void viewsStayApartOnThePanel_data();
    void viewsStayApartOnThePanel();

private:
    // A layout loaded on a full-screen panel, its views showing Model.
    struct Screen
    {
        Screen(const QString& Layout, TRVelmoraInfo* Model)
            : form(u"MainForm"_s, Colors::clBlack)
            , panel(new TRPanel(u"pCentral"_s, Colors::clWhite, &form))
        {
            TRXmlLoadView().Load(QFINDTESTDATA(u"../../../resources/layouts/"_s + Layout), panel,
                                 [this, Model](const std::shared_ptr<IRViewBase>& View) {
                                     View->SetInfo(Model);
                                     Views.push_back(View);
                                 });
            // Shown, so that the tables lay out their rows.
            form.resize(panel->geometry().right() + 1, panel->geometry().bottom() + 1);
            form.show();
        }
        ~Screen()
        {
            for (const std::shared_ptr<IRViewBase>& view : Views)
                view->Detach();
        }
        Screen(const Screen&) = delete;
        Screen& operator=(const Screen&) = delete;

        TRForm form;
        TRPanel* panel;
        std::vector<std::shared_ptr<IRViewBase>> Views;
    };

    QStringList meeting;
    qsizetype raceStart = 0;
};

void tst_ShippedLayouts::initTestCase()
{
    RegisterBuiltInViews();
    meeting = MeetingLines();
    raceStart = meeting.lastIndexOf(QRegularExpression(u"\\$I,.*"_s));
    QVERIFY(raceStart > 0);

    // The meeting holds the long texts that the layouts are made for.
    TRVelmoraInfo model;
    ApplyFeed(model, meeting);
    QCOMPARE(model.GetTrack()->GetName().size(), 30);
    qsizetype longestCar = 0;
    qsizetype largestCrew = 0;
    for (const auto& competitor : model.GetCompetitors()) {
        longestCar = std::max(longestCar, competitor->GetNationality().size());
        largestCrew = std::max(largestCrew, competitor->GetLastName().count(u" / "_s) + 1);
    }
    QCOMPARE(longestCar, 30);
    QCOMPARE(largestCrew, 3);
    const auto& lines = model.GetRaceLines();
    const int leaderLaps = lines.at(1)->GetLaps();
    const int lastLaps = lines.at(std::size_t(model.GetRaceCount()))->GetLaps();
    QVERIFY2(leaderLaps - lastLaps >= 10, qPrintable(QString::number(leaderLaps - lastLaps)));
    QVERIFY(lines.at(1)->GetTotalTime() > 60 * Minute);
}

void tst_ShippedLayouts::everyTextReadsWhole_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("raceRun");
    for (const QString& layout : ShippedLayouts) {
        QTest::newRow(qPrintable(layout + u", after qualifying"_s)) << layout << false;
        QTest::newRow(qPrintable(layout + u", after the race"_s)) << layout << true;
    }
}

void tst_ShippedLayouts::everyTextReadsWhole()
{
    QFETCH(QString, layout);
    QFETCH(bool, raceRun);
    TRVelmoraInfo model;
    Screen screen(layout, &model);
    QVERIFY(!screen.Views.empty());
    ApplyFeed(model, raceRun ? meeting : meeting.mid(0, raceStart));

    QStringList problems;
    CheckViews(screen.Views, problems);
    // Each crew once as the best-lap holder and once the newest at the line.
    for (const auto& competitor : model.GetCompetitors()) {
        model.SetBestLapCompetitor(competitor.get());
        model.AddPassing(competitor->GetRegistrationNumber(), 2 * Minute, 70 * Minute);
        CheckViews(screen.Views, problems);
    }
    problems.removeDuplicates();
    VerifyNone(problems);
}

void tst_ShippedLayouts::viewsStayApartOnThePanel_data()
{
    QTest::addColumn<QString>("layout");
    for (const QString& layout : ShippedLayouts)
        QTest::newRow(qPrintable(layout)) << layout;
}

void tst_ShippedLayouts::viewsStayApartOnThePanel()
{
    QFETCH(QString, layout);
    TRVelmoraInfo model;
    Screen screen(layout, &model);
    QVERIFY(!screen.Views.empty());
    const QRect panel(QPoint(0, 0), screen.panel->size());
    QStringList problems;
    for (auto view = screen.Views.cbegin(); view != screen.Views.cend(); ++view) {
        const QRect bounds = (*view)->GetControl()->geometry();
        if (!panel.contains(bounds))
            problems << Described(**view) + u" leaves the panel"_s;
        for (auto other = view + 1; other != screen.Views.cend(); ++other) {
            if (bounds.intersects((*other)->GetControl()->geometry()))
                problems << Described(**view) + u" covers "_s + Described(**other);
        }
    }
    VerifyNone(problems);
}

QTEST_MAIN(tst_ShippedLayouts)
#include "tst_ShippedLayouts.moc"
