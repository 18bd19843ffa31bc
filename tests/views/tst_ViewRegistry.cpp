/*
 * Checks the view registry. A lookup by name creates the view whose factory was registered first
 * under a matching name. Names match with ASCII case ignored, with no trimming, and only in full.
 * A failed lookup gives null and leaves no widget behind. A created view's popup menu works only
 * outside end-user mode and passes the view itself to the popup callback.
 */
#include "views/ViewRegistry.h"

#include "support/LabelTestView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The caption is captured by value, so the factory can be stored and called later. Each call
// creates a new label view parented to the given widget.
TRViewCreateProc MakeLabel(const QString& caption)
{
    return
        [caption](QWidget* parent) { return TRViewBase::Create<LabelTestView>(parent, caption); };
}

} // namespace

class tst_ViewRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        RegisterViewClass(u"ViewAlpha"_s, MakeLabel(u"alpha"_s));
        // These names duplicate earlier ones apart from case, which is what the "first match" rows
        // rely on.
        RegisterViewClass(u"VIEWALPHA"_s, MakeLabel(u"alpha again"_s));
        RegisterViewClass(u"ViewÄ"_s, MakeLabel(u"umlaut"_s));
        RegisterViewClass(u"ViewLabel"_s, MakeLabel(u"label"_s));
        RegisterViewClass(u"viewlabel"_s, MakeLabel(u"label again"_s));
    }

    void createsFirstMatchByName_data()
    {
        QTest::addColumn<QString>("name");
        // An empty caption means no view should be created.
        QTest::addColumn<QString>("caption"); // empty: no view

        QTest::newRow("exact") << u"ViewLabel"_s << u"label"_s;
        QTest::newRow("lower case") << u"viewlabel"_s << u"label"_s;
        QTest::newRow("registered first") << u"ViewAlpha"_s << u"alpha"_s;
        // "VIEWALPHA" matches "ViewAlpha", which was registered first, so its "alpha again"
        // factory is never reached.
        QTest::newRow("second registration never used") << u"VIEWALPHA"_s << u"alpha"_s;
        QTest::newRow("non-ASCII letter as registered") << u"ViewÄ"_s << u"umlaut"_s;
        // Case is ignored only for ASCII letters: "Viewä" does not find "ViewÄ".
        QTest::newRow("non-ASCII letter in other case") << u"Viewä"_s << QString();
        QTest::newRow("last letter missing") << u"ViewLabe"_s << QString();
        QTest::newRow("one letter more") << u"ViewLabels"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        // Blanks are not trimmed, and shorter or longer names do not match.
        QTest::newRow("leading blank") << u" ViewLabel"_s << QString();
        QTest::newRow("trailing blank") << u"ViewLabel "_s << QString();
        QTest::newRow("unknown") << u"ViewNothing"_s << QString();
    }
    void createsFirstMatchByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QWidget panel;

        const std::shared_ptr<IRViewBase> view = CreateView(name, &panel);

        if (caption.isEmpty()) {
            QVERIFY(!view);
            // A failed lookup must leave no stray widget on the panel.
            QVERIFY(panel.findChildren<QWidget*>().isEmpty());
            return;
        }
        QVERIFY(view);
        auto* label = qobject_cast<QLabel*>(view->GetControl());
        QVERIFY(label);
        // The factory's parent argument is the panel passed to CreateView.
        QCOMPARE(label->parentWidget(), &panel);
        QCOMPARE(label->text(), caption);
    }

    void popupMenuAttachedOnlyOutsideEndUserMode_data()
    {
        QTest::addColumn<bool>("endUserMode");
        QTest::newRow("end user") << true;
        QTest::newRow("editor") << false;
    }
    void popupMenuAttachedOnlyOutsideEndUserMode()
    {
        QFETCH(bool, endUserMode);
        QWidget panel;
        panel.resize(200, 100);
        const auto view =
            TRViewBase::Create<LabelTestView>(&panel, u"label"_s, QStringList(), endUserMode);
        QAction shellAction(u"Shell"_s);
        view->AddActions({&shellAction});
        std::vector<std::shared_ptr<IRViewBase>> popups;
        view->SetOnPopup([&](const std::shared_ptr<IRViewBase>& v) { popups.push_back(v); });
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        QMenu* menu = view->GetPopupMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        // The view's own entry comes first and the added action last.
        QCOMPARE(menu->actions().constLast(), &shellAction);

        const QPoint pos(5, 5);
        QContextMenuEvent request(QContextMenuEvent::Mouse, pos,
                                  view->GetControl()->mapToGlobal(pos));
        QApplication::sendEvent(view->GetControl(), &request);

        if (endUserMode) {
            QVERIFY(!menu->isVisible());
            QVERIFY(popups.empty());
            return;
        }
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(popups.size(), size_t(1));
        // The callback receives the same view object the test created.
        QCOMPARE(popups.front().get(), static_cast<IRViewBase*>(view.get()));
        menu->close();
    }
};

QTEST_MAIN(tst_ViewRegistry)
#include "tst_ViewRegistry.moc"
