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
        QTest::newRow("flag state")
            << u"viewflagstate"_s << u"ViewFlagState"_s << u"TRViewFlagState"_s;
        QTest::newRow("flag picture")
            << u"VIEWFLAGPICTURE"_s << u"ViewFlagPicture"_s << u"TRViewFlagPicture"_s;
        QTest::newRow("picture") << u"viewPicture"_s << u"ViewPicture"_s << u"TRViewPicture"_s;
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
        QCOMPARE(view->GetControl()->geometry(), QRect(40, 40, 100, 25));
        view->Detach();
    }

    void registersInDisplayOrder()
    {
        const QStringList names = RegisteredViewClasses();
        const qsizetype flagState = names.indexOf(u"ViewFlagState"_s);
        const qsizetype flagPicture = names.indexOf(u"ViewFlagPicture"_s);
        const qsizetype picture = names.indexOf(u"ViewPicture"_s);
        QCOMPARE(flagState, 0);
        QVERIFY(flagState < flagPicture);
        QVERIFY(flagPicture < picture);
        QCOMPARE(names.count(u"ViewPicture"_s), 1);
    }
};

QTEST_MAIN(tst_BuiltInViews)
#include "tst_BuiltInViews.moc"
