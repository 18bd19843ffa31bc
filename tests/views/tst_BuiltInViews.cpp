/*
 * Qt Test cases check the view classes that RegisterBuiltInViews adds to the registry. They cover
 * creation by class name in any letter case, the default geometry and parent of each created view,
 * and the clamping of loaded bounds to the range from -32767 to 32767. They also check that
 * clamped bounds are saved and reload unchanged, and that the classes are registered in a fixed
 * order. initTestCase registers once, and every later CreateView call relies on that.
 */
#include "views/BuiltInViews.h"

#include "support/ViewChecks.h"
#include "views/TRViewBase.h"
#include "views/ViewRegistry.h"

#include <QDomElement>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
// The "left", "top", "width" and "height" that View saves.
QStringList SavedBounds(IRViewBase& View)
{
    // A missing element gives an empty string in its place, which then fails the comparison with
    // BoundsTexts.
    const QDomElement viewer = SaveViewer(View).documentElement();
    QStringList bounds;
    for (const QString& name : {u"left"_s, u"top"_s, u"width"_s, u"height"_s})
        bounds << viewer.firstChildElement(name).text();
    return bounds;
}

// Same order as SavedBounds, so the two lists compare element by element.
QStringList BoundsTexts(const QRect& Bounds)
{
    return {QString::number(Bounds.x()), QString::number(Bounds.y()),
            QString::number(Bounds.width()), QString::number(Bounds.height())};
}
} // namespace

class tst_BuiltInViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RegisterBuiltInViews(); }

    // Names are passed in mixed case, and the created view must still report its canonical class
    // name. The default bounds are (40, 40, 100, 25) for single-value views, (100, 100, 600, 400)
    // for the race and practice tables and (100, 100, 200, 100) for at-the-line.
    void createsViewByClassName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("receiverName");
        QTest::addColumn<QRect>("bounds");
        const QRect value(40, 40, 100, 25);
        const QRect standings(100, 100, 600, 400);
        QTest::newRow("flag state")
            << u"viewflagstate"_s << u"ViewFlagState"_s << u"TRViewFlagState"_s << value;
        QTest::newRow("flag picture")
            << u"VIEWFLAGPICTURE"_s << u"ViewFlagPicture"_s << u"TRViewFlagPicture"_s << value;
        QTest::newRow("picture") << u"viewPicture"_s << u"ViewPicture"_s << u"TRViewPicture"_s
                                 << value;
        QTest::newRow("race") << u"viewraceinfo"_s << u"ViewRaceInfo"_s << u"TRViewRaceInfo"_s
                              << standings;
        QTest::newRow("practice and qualifying")
            << u"VIEWPQINFO"_s << u"ViewPQInfo"_s << u"TRViewPQInfo"_s << standings;
        QTest::newRow("at the line") << u"ViewAtTheLineInfo"_s << u"ViewAtTheLineInfo"_s
                                     << u"TRViewAtTheLineInfo"_s << QRect(100, 100, 200, 100);
    }
    void createsViewByClassName()
    {
        QFETCH(QString, name);
        QWidget panel;

        // dynamic_pointer_cast gives null if the created view is not a TRViewBase, which QVERIFY
        // then reports.
        const auto view = std::dynamic_pointer_cast<TRViewBase>(CreateView(name, &panel));

        QVERIFY(view);
        QTEST(view->GetViewClassName(), "className");
        QTEST(view->GetReceiverName(), "receiverName");
        QCOMPARE(view->GetControl()->parentWidget(), &panel);
        QTEST(view->GetControl()->geometry(), "bounds");
        view->Detach();
    }

    // Bounds beyond what a window system places are held at the panel's limits,
    // whatever the order of the elements, so that no rectangle arithmetic on
    // them overflows; the limits are what the view then saves.
    void loadedBoundsAreClampedAndSaved_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("bounds");
        QTest::addColumn<QRect>("expected");
        // Order of elements does not matter: in "huge extents, then huge position" width and
        // height are loaded before left and top, yet all four end at 32767. Negative extents
        // become 0, and the lower limit is -32767, so -32768 is raised by one. In "hexadecimal",
        // $80000000 reads as the smallest int and clamps to -32767, $FFFFFFFF reads as -1 and
        // becomes width 0, and x8000 reads as 32768 and clamps to 32767.
        const struct
        {
            const char* name;
            QString bounds;
            QRect expected;
        } cases[]{
            {"largest left",
             u"<left>2147483647</left><top>5</top><width>100</width><height>25</height>"_s,
             QRect(32767, 5, 100, 25)},
            {"smallest left",
             u"<left>-2147483648</left><top>5</top><width>100</width><height>25</height>"_s,
             QRect(-32767, 5, 100, 25)},
            {"largest top",
             u"<top>2147483647</top><left>5</left><width>100</width><height>25</height>"_s,
             QRect(5, 32767, 100, 25)},
            {"smallest top",
             u"<top>-2147483648</top><left>5</left><width>100</width><height>25</height>"_s,
             QRect(5, -32767, 100, 25)},
            {"huge width after a left of 40",
             u"<left>40</left><top>40</top><width>2147483647</width><height>25</height>"_s,
             QRect(40, 40, 32767, 25)},
            {"huge height after a top of 40",
             u"<left>40</left><top>40</top><width>100</width><height>2147483647</height>"_s,
             QRect(40, 40, 100, 32767)},
            {"huge extents, then huge position",
             u"<width>2147483647</width><height>2147483647</height><left>2147483647</left><top>2147483647</top>"_s,
             QRect(32767, 32767, 32767, 32767)},
            {"negative extents",
             u"<left>-1</left><top>-2</top><width>-2147483648</width><height>-1</height>"_s,
             QRect(-1, -2, 0, 0)},
            {"hexadecimal",
             u"<left>$80000000</left><top>0x7FFFFFFF</top><width>$FFFFFFFF</width><height>x8000</height>"_s,
             QRect(-32767, 32767, 0, 32767)},
            {"one beyond the limits",
             u"<left>-32768</left><top>32768</top><width>32768</width><height>32768</height>"_s,
             QRect(-32767, 32767, 32767, 32767)},
            {"at the limits",
             u"<left>-32767</left><top>32767</top><width>32767</width><height>0</height>"_s,
             QRect(-32767, 32767, 32767, 0)},
        };
        // Every registered class is paired with every case, so clamping is checked for all views,
        // not only the tables.
        for (const QString& className : RegisteredViewClasses()) {
            for (const auto& [name, bounds, expected] : cases) {
                QTest::addRow("%s, %s", qPrintable(className), name)
                    << className << bounds << expected;
            }
        }
    }
    // The clamped geometry must be what the view saves, and loading that saved text into a fresh
    // view must give the same rectangle, so the limits are stable across a save and load.
    void loadedBoundsAreClampedAndSaved()
    {
        QFETCH(QString, className);
        QFETCH(QString, bounds);
        QFETCH(QRect, expected);
        QWidget panel;
        const std::shared_ptr<IRViewBase> view = CreateView(className, &panel);
        QVERIFY(view);

        LoadViewer(*view, bounds);

        QCOMPARE(view->GetControl()->geometry(), expected);
        const QStringList saved = SavedBounds(*view);
        QCOMPARE(saved, BoundsTexts(expected));

        const std::shared_ptr<IRViewBase> again = CreateView(className, &panel);
        LoadViewer(*again,
                   u"<left>%1</left><top>%2</top><width>%3</width><height>%4</height>"_s.arg(
                       saved[0], saved[1], saved[2], saved[3]));
        QCOMPARE(again->GetControl()->geometry(), expected);
        view->Detach();
        again->Detach();
    }

    // Each class creates a view that saves itself under the name it was created by.
    void everyClassCreatesItsOwnView()
    {
        QWidget panel;
        for (const QString& name : RegisteredViewClasses()) {
            const auto view = std::dynamic_pointer_cast<TRViewBase>(CreateView(name, &panel));
            QVERIFY2(view, qPrintable(name));
            QCOMPARE(view->GetViewClassName(), name);
            QCOMPARE(view->GetControl()->parentWidget(), &panel);
            view->Detach();
        }
    }

    // The exact list and order are fixed; adding, removing or reordering a registration changes
    // it.
    void registersInDisplayOrder()
    {
        QCOMPARE(RegisteredViewClasses(),
                 (QStringList{u"ViewFlagState"_s, u"ViewPQInfo"_s, u"ViewRaceInfo"_s,
                              u"ViewRunDescription"_s, u"ViewLabel"_s, u"ViewBestLapTime"_s,
                              u"ViewLapsToGo"_s, u"ViewCurrentRaceTime"_s, u"ViewCurrentTime"_s,
                              u"ViewXMLDescription"_s, u"ViewBestLap"_s, u"ViewBestSpeed"_s,
                              u"ViewTrackLength"_s, u"ViewTrackName"_s, u"ViewAtTheLineInfo"_s,
                              u"ViewFlagPicture"_s, u"ViewRaceTimeToGo"_s, u"ViewPicture"_s,
                              u"ViewBestName"_s}));
    }
};

QTEST_MAIN(tst_BuiltInViews)
#include "tst_BuiltInViews.moc"
