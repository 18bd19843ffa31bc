#include "views/BuiltInViews.h"

#include "views/TRViewBase.h"
#include "views/ViewRegistry.h"

#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

class tst_BuiltInViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RegisterBuiltInViews(); }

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

        const auto view = std::dynamic_pointer_cast<TRViewBase>(CreateView(name, &panel));

        QVERIFY(view);
        QTEST(view->GetViewClassName(), "className");
        QTEST(view->GetReceiverName(), "receiverName");
        QCOMPARE(view->GetControl()->parentWidget(), &panel);
        QTEST(view->GetControl()->geometry(), "bounds");
        view->Detach();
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
