/*
 * Checks how a channel receiver is kept alive and reached by events. Create returns a raw pointer,
 * while a shared owner behind it is observed through a weak_ptr. Subscribing makes the channel
 * hold the receiver, and Release undoes only the latest subscription. The receiver is freed once
 * nothing holds it, even when Release is called from inside its own event handler.
 */
#include "views/TRObjectEventReceiver.h"

#include "racedata/TRInfoObject.h"
#include "racedata/TRtmcObjectEventDistributor.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
struct Payload : TRInfoObject
{
};

// Hands the object to the distributor of the named channel. The tests compare the receiver's state
// right after this call returns.
void Publish(QStringView channel, TRInfoObject* Obj)
{
    GetDistributor(channel)->Distribute(Obj);
}
} // namespace

class tst_TRObjectEventReceiver : public QObject
{
    Q_OBJECT
private:
    // Shared by all tests; only its address is compared.
    Payload payload;

private Q_SLOTS:
    void handlerTakesTheChannelsEvents()
    {
        TRObjectEventReceiver* adapter = TRObjectEventReceiver::Create();
        // The weak_ptr watches the receiver's lifetime without keeping it alive.
        const std::weak_ptr<TRObjectEventReceiver> watch = adapter->weak_from_this();
        QCOMPARE(adapter->GetReceiverName(), u"TRObjectEventReceiver"_s);

        adapter->Subscribe(u"AdapterEvents");
        QCOMPARE(adapter->GetReceiverId(), 1);
        // Without a handler an event is ignored.
        Publish(u"AdapterEvents", &payload);

        QList<TRInfoObject*> received;
        adapter->SetOnEvent([&](TRInfoObject* Obj) { received.append(Obj); });
        Publish(u"AdapterEvents", &payload);
        // Channel names match regardless of case: "adapterevents" reaches the handler and
        // "OtherEvents" does not, so two events arrive.
        Publish(u"adapterevents", &payload);
        Publish(u"OtherEvents", &payload);
        QCOMPARE(received, (QList<TRInfoObject*>{&payload, &payload}));

        adapter->Release();
        // After Release, the subscribed receiver is freed at once, and later events on its channel
        // reach nothing.
        QVERIFY(watch.expired());
        Publish(u"AdapterEvents", &payload);
        QCOMPARE(received.size(), 2);
    }

    void releaseWithoutSubscriptionFrees()
    {
        TRObjectEventReceiver* adapter = TRObjectEventReceiver::Create();
        const std::weak_ptr<TRObjectEventReceiver> watch = adapter->weak_from_this();
        // A single owner exists right after Create.
        QCOMPARE(watch.use_count(), 1);
        // Unsubscribing with no subscription does not free the receiver; only Release does.
        adapter->Unsubscribe();
        QVERIFY(!watch.expired());
        adapter->Release();
        QVERIFY(watch.expired());
    }

    void onlyTheLatestSubscriptionIsUndone()
    {
        TRObjectEventReceiver* adapter = TRObjectEventReceiver::Create();
        const std::weak_ptr<TRObjectEventReceiver> watch = adapter->weak_from_this();
        int events = 0;
        adapter->SetOnEvent([&](TRInfoObject*) { ++events; });
        adapter->Subscribe(u"FirstEvents");
        adapter->Subscribe(u"SecondEvents");
        // Release undoes only the SecondEvents subscription, so FirstEvents still owns the
        // receiver.
        adapter->Release();

        // The first channel still holds the adapter and still reaches it.
        QVERIFY(!watch.expired());
        Publish(u"SecondEvents", &payload);
        QCOMPARE(events, 0);
        Publish(u"FirstEvents", &payload);
        QCOMPARE(events, 1);

        // Removing the last channel that holds the receiver frees it.
        UnregisterReceiver(u"FirstEvents", watch.lock());
        QVERIFY(watch.expired());
    }

    void releaseDuringItsOwnEvent()
    {
        TRObjectEventReceiver* adapter = TRObjectEventReceiver::Create();
        const std::weak_ptr<TRObjectEventReceiver> watch = adapter->weak_from_this();
        int events = 0;
        bool aliveAfterRelease = false;
        // The handler releases its own receiver mid-delivery. The receiver stays alive for the
        // rest of the call and is freed afterwards, so the second publish is not counted.
        adapter->SetOnEvent([&](TRInfoObject*) {
            ++events;
            adapter->Release();
            aliveAfterRelease = !watch.expired();
        });
        adapter->Subscribe(ChannelName::ClearAll);
        Publish(ChannelName::ClearAll, &payload);
        QVERIFY(aliveAfterRelease);
        QVERIFY(watch.expired());
        Publish(ChannelName::ClearAll, &payload);
        QCOMPARE(events, 1);
    }
};

QTEST_GUILESS_MAIN(tst_TRObjectEventReceiver)
#include "tst_TRObjectEventReceiver.moc"
