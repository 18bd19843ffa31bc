/*
 * Checks the base view's lifetime, channel handling and XML settings, using a label test view. A
 * view created with channels is kept alive by its subscriptions until Detach. Its control is
 * hidden at once and deleted later through the event loop. When the panel deletes the control
 * first, the view reports a null control and menu. Saving writes the class name before the
 * settings, and loading starts from the class name element and then refreshes.
 */
#include "views/TRViewBase.h"

#include "racedata/TRInfoObject.h"
#include "support/LabelTestView.h"

#include <QDomDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
struct Payload : TRInfoObject
{
};

// The payload is a local, so it lives only for this call.
void Publish(QStringView channel)
{
    Payload payload;
    GetDistributor(channel)->Distribute(&payload);
}
} // namespace

class tst_TRViewBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subscribedViewLivesUntilDetached()
    {
        QWidget panel;
        auto view = TRViewBase::Create<LabelTestView>(
            &panel, u"label"_s, QStringList{u"TestChannelA"_s, u"TestChannelB"_s});
        const std::weak_ptr<LabelTestView> watch = view;
        const QPointer<QLabel> label = view->Label();

        // The lower-case channel name still reaches the view, so both publishes count.
        Publish(u"testchannela");
        Publish(u"TestChannelB");
        QCOMPARE(view->Events, 2);

        // Dropping the test's pointer does not free the view, because its channel subscriptions
        // still hold it.
        view.reset();
        QVERIFY(!watch.expired());
        QVERIFY(label);

        view = watch.lock();
        // After Detach, publishes on either channel are no longer counted.
        view->Detach();
        Publish(u"TestChannelA");
        Publish(u"TestChannelB");
        QCOMPARE(view->Events, 2);

        view.reset();
        // With the subscriptions gone, the test's pointer was the last owner.
        QVERIFY(watch.expired());
        // Hidden at once, deleted once the event loop is back.
        QVERIFY(label && label->isHidden());
        QTRY_VERIFY(!label);
    }

    void detachWithoutChannelsDoesNothing()
    {
        QWidget panel;
        const auto view = TRViewBase::Create<LabelTestView>(&panel, u"label"_s);
        view->Detach();
        // Detach with no channels leaves the control in place.
        QVERIFY(view->GetControl());
    }

    void controlDeletedByPanelFirst()
    {
        auto panel = std::make_unique<QWidget>();
        auto view = TRViewBase::Create<LabelTestView>(panel.get(), u"label"_s);
        view->AddActions({});

        // Deleting the panel deletes the control as its child widget. The view must then cope with
        // that, including a later AddActions call.
        panel.reset();

        QVERIFY(!view->GetControl());
        QVERIFY(!view->GetPopupMenu());
        view->AddActions({});
        view.reset();
    }

    void savesClassNameBeforeSettings()
    {
        QWidget panel;
        // The "<" checks that the caption is escaped on save and comes back as the same text.
        const auto view = TRViewBase::Create<LabelTestView>(&panel, u"a < b"_s);
        QDomDocument document;
        QDomElement viewer = document.createElement(u"Viewer"_s);
        document.appendChild(viewer);

        view->SaveToXml(viewer);

        // The class name comes first, then the caption, and nothing else.
        const QDomElement className = viewer.firstChildElement();
        QCOMPARE(className.tagName(), u"className"_s);
        QCOMPARE(className.text(), u"LabelTestView"_s);
        const QDomElement caption = className.nextSiblingElement();
        QCOMPARE(caption.tagName(), u"caption"_s);
        QCOMPARE(caption.text(), u"a < b"_s);
        QVERIFY(caption.nextSiblingElement().isNull());
    }

    void loadsSettingsFollowingClassNameThenRefreshes()
    {
        QWidget panel;
        const auto view = TRViewBase::Create<LabelTestView>(&panel, u"default"_s);
        QDomDocument document;
        // Only siblings after className are read. The earlier caption is ignored, tags match
        // regardless of case, and the last caption wins. Unknown tags are skipped.
        QVERIFY(document.setContent(u"<Viewer><caption>before</caption>"
                                    u"<className>LabelTestView</className>"
                                    u"<other>skipped</other><CAPTION>first</CAPTION>"
                                    u"<Caption>last</Caption><unknown/></Viewer>"_s));
        const int refreshes = view->Refreshes;

        view->LoadFromXml(document.documentElement().firstChildElement(u"className"_s));

        QCOMPARE(view->Label()->text(), u"last"_s);
        // Loading ends with exactly one refresh.
        QCOMPARE(view->Refreshes, refreshes + 1);
    }
};

QTEST_MAIN(tst_TRViewBase)
#include "tst_TRViewBase.moc"
