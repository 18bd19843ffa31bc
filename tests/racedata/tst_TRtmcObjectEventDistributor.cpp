/*
 * Exercises the named event channels: each distributor keeps an ordered list of shared receivers
 * and numbers them per channel. Each Distribute call hands its object to every entry in turn. Free
 * functions find or create channels by name, and FinalizeEventDistributors tears them all down.
 * Receivers here write to the test's shared log: their name on delivery, a " done" line after
 * their action and a " gone" line when destroyed; Called filters that log down to deliveries. The
 * named channels are process-wide, so the finalisation test is declared last, and Qt runs slots in
 * declaration order.
 */
#include "racedata/TRtmcObjectEventDistributor.h"

#include "platform/Exception.h"
#include "racedata/TRInfoObject.h"
#include "racedata/TRReceiverBase.h"
#include "support/MessageCapture.h"

#include <QTest>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {
// Empty subclass that only gives the tests a concrete TRInfoObject to pass by pointer; its
// contents are never read.
struct Payload : TRInfoObject
{
};

// Writes "<name>" to a shared log for each event and then runs its action.
class LoggingReceiver : public TRReceiverBase
{
public:
    // The log pointer is not owned; it points at the test object's list, which must outlive every
    // receiver made through Make.
    LoggingReceiver(QString name, QStringList* log)
        : TRReceiverBase(QStringLiteral("LoggingReceiver"))
        , name(std::move(name))
        , log(log)
    {}
    // The " gone" line lets tests see where destruction falls relative to the delivery lines;
    // Farewell then runs from inside the destructor.
    ~LoggingReceiver() override
    {
        log->append(name + QStringLiteral(" gone"));
        if (Farewell)
            Farewell();
    }

    // The name is logged before Action, so deliveries from a nested Distribute show up between
    // this entry and its " done" line.
    void ObjectEvent(TRInfoObject* Obj) override
    {
        // QVERIFY returns on failure, so a null object leaves no entry in the log.
        QVERIFY(Obj);
        log->append(name);
        if (Action)
            Action();
        // Still readable after the action dropped the last reference elsewhere.
        log->append(name + QStringLiteral(" done"));
    }

    // Runs inside each delivery; tests use it to change the channel while the channel is walking
    // its list.
    std::function<void()> Action;
    // Runs during destruction, after the " gone" line.
    std::function<void()> Farewell;

private:
    QString name;
    QStringList* log;
};

using Receiver = std::shared_ptr<LoggingReceiver>;

// Keeps only entries without a blank, the plain name lines, dropping " done" and " gone"; receiver
// names must therefore not contain a space.
QStringList Called(const QStringList& log)
{
    QStringList names;
    for (const QString& entry : log) {
        if (!entry.contains(u' '))
            names.append(entry);
    }
    return names;
}
} // namespace

// Owns the log and the payload shared by all receivers; init empties the log before each test
// function.
class tst_TRtmcObjectEventDistributor : public QObject
{
    Q_OBJECT
private:
    QStringList log;
    Payload payload;

    Receiver Make(const QString& name) { return std::make_shared<LoggingReceiver>(name, &log); }

private Q_SLOTS:
    void init() { log.clear(); }

    // Lookup folds ASCII case only. "MONITORINFO" finds the same channel, which keeps the spelling
    // it was created with, while Ä and ä name two channels and a trailing blank makes a third.
    void namesCompareByAsciiCaseOnly()
    {
        const auto monitor = GetDistributor(ChannelName::MonitorInfo);
        QVERIFY(monitor);
        QCOMPARE(GetDistributor(u"monitorinfo"), monitor);
        QCOMPARE(GetDistributor(u"MONITORINFO")->GetName(), QStringLiteral("MonitorInfo"));
        // An unknown name creates a channel rather than giving null, as the GetName call on lower
        // relies on.
        const auto upper = GetDistributor(u"\u00c4rger");
        const auto lower = GetDistributor(u"\u00e4rger");
        QVERIFY(upper != lower);
        QCOMPARE(lower->GetName(), QStringLiteral(u"\u00e4rger"));
        QVERIFY(GetDistributor(u"MonitorInfo ") != monitor);
    }

    // Ids count up from 1 in each channel separately, and a receiver holds only the id of its
    // latest registration: b is 2 in first, then 1 after joining second.
    void idsAreNumberedPerChannel()
    {
        TRtmcObjectEventDistributor first(QStringLiteral("first"));
        TRtmcObjectEventDistributor second(QStringLiteral("second"));
        const Receiver a = Make(QStringLiteral("a"));
        const Receiver b = Make(QStringLiteral("b"));
        first.Register(a);
        QCOMPARE(a->GetReceiverId(), 1);
        first.Register(b);
        QCOMPARE(b->GetReceiverId(), 2);
        second.Register(b);
        QCOMPARE(b->GetReceiverId(), 1);
        // Emptying the channels before scope end keeps their destructors from warning about
        // leftover receivers.
        first.Unregister(a);
        first.Unregister(b);
        second.Unregister(b);
    }

    void deliversInSubscriptionOrder()
    {
        TRtmcObjectEventDistributor channel(QStringLiteral("order"));
        // With no receivers, Distribute calls nothing.
        channel.Distribute(&payload);
        QVERIFY(log.isEmpty());

        const Receiver a = Make(QStringLiteral("a"));
        const Receiver b = Make(QStringLiteral("b"));
        // Registering b twice gives it two entries, each delivered in registration order: b, a, b.
        channel.Register(b);
        channel.Register(a);
        channel.Register(b);
        channel.Distribute(&payload);
        QCOMPARE(Called(log), (QStringList{u"b"_s, u"a"_s, u"b"_s}));

        // One entry per call, the first one.
        channel.Unregister(b);
        // After removing the first b the list is a, b; the log is cleared so only the next pass is
        // compared.
        log.clear();
        channel.Distribute(&payload);
        QCOMPARE(Called(log), (QStringList{u"a"_s, u"b"_s}));
        channel.Unregister(a);
        channel.Unregister(b);
        // b was still registered once, so both removals are needed to reach zero.
        QCOMPARE(channel.ReceiverCount(), 0);
    }

    void unregisterRemovesThatReceiverOnly()
    {
        // atTheLine is second in channel but first in other, so its id becomes 1 and matches
        // table's.
        TRtmcObjectEventDistributor channel(QStringLiteral("RaceInfo"));
        TRtmcObjectEventDistributor other(QStringLiteral("AtTheLineInfo"));
        const Receiver table = Make(QStringLiteral("table"));
        const Receiver atTheLine = Make(QStringLiteral("atTheLine"));
        const Receiver stranger = Make(QStringLiteral("stranger"));
        channel.Register(table);
        channel.Register(atTheLine);
        other.Register(atTheLine);
        QCOMPARE(atTheLine->GetReceiverId(), table->GetReceiverId());

        // Unregistering a receiver the channel never had changes nothing.
        channel.Unregister(stranger);
        QCOMPARE(channel.ReceiverCount(), 2);
        // Only atTheLine's entry in this channel goes; its registration in other stays.
        channel.Unregister(atTheLine);
        channel.Distribute(&payload);
        QCOMPARE(Called(log), QStringList{u"table"_s});

        channel.Unregister(table);
        other.Unregister(atTheLine);
    }

    // Each row names the receiver whose one-shot action runs during delivery, the change it makes,
    // and the deliveries from that pass and from a later clean one. Worked example, "removes an
    // earlier one, then delivers again": b removes a and starts a nested pass reaching b and c,
    // then the outer pass goes on to c, giving a, b, b, c, c.
    void changesDuringDelivery_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("firstDelivery");
        QTest::addColumn<QStringList>("secondDelivery");
        const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
        // The remover itself and the entries after it still receive the current pass.
        QTest::newRow("removes itself")
            << u"b"_s << u"remove b"_s << abc << QStringList{u"a"_s, u"c"_s};
        // A receiver removed ahead of the current position is skipped in the same pass.
        QTest::newRow("removes a later one")
            << u"a"_s << u"remove c"_s << QStringList{u"a"_s, u"b"_s}
            << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("removes an earlier one")
            << u"c"_s << u"remove a"_s << abc << QStringList{u"b"_s, u"c"_s};
        // A receiver added during a pass is delivered only from the next pass on.
        QTest::newRow("adds one") << u"a"_s << u"add d"_s << abc
                                  << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        // Removing and adding again moves a to the end without a second delivery in the same pass.
        QTest::newRow("removes and adds itself")
            << u"a"_s << u"readd a"_s << abc << QStringList{u"b"_s, u"c"_s, u"a"_s};
        // a removes c and distributes again: the nested pass gives a, b (a's action does nothing
        // the second time), then the outer pass resumes at b and skips c.
        QTest::newRow("removes a later one, then delivers again")
            << u"a"_s << u"nested c"_s << QStringList{u"a"_s, u"a"_s, u"b"_s, u"b"_s}
            << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("removes an earlier one, then delivers again")
            << u"b"_s << u"nested a"_s << QStringList{u"a"_s, u"b"_s, u"b"_s, u"c"_s, u"c"_s}
            << QStringList{u"b"_s, u"c"_s};
    }
    // ReceiverCount equalling the second list's size shows that removals made mid-pass count at
    // once.
    void changesDuringDelivery()
    {
        QFETCH(QString, actor);
        QFETCH(QString, action);
        QFETCH(QStringList, firstDelivery);
        QFETCH(QStringList, secondDelivery);

        TRtmcObjectEventDistributor channel(QStringLiteral("changing"));
        std::map<QString, Receiver> receivers;
        for (const char16_t* name : {u"a", u"b", u"c", u"d"})
            receivers[QString::fromUtf16(name)] = Make(QString::fromUtf16(name));
        for (const char16_t* name : {u"a", u"b", u"c"})
            channel.Register(receivers[QString::fromUtf16(name)]);

        // The last word picks the target and the first the change; "nested" falls through to the
        // final branch.
        const QStringList words = action.split(u' ');
        const Receiver target = receivers[words.last()];
        bool done = false;
        receivers[actor]->Action = [&] {
            // The action fires once only; without this a nested Distribute would rerun it and
            // recurse.
            if (std::exchange(done, true))
                return;
            if (words.first() == u"remove") {
                channel.Unregister(target);
            } else if (words.first() == u"add") {
                channel.Register(target);
            } else if (words.first() == u"readd") {
                channel.Unregister(target);
                channel.Register(target);
            } else {
                channel.Unregister(target);
                channel.Distribute(&payload);
            }
        };

        channel.Distribute(&payload);
        QCOMPARE(Called(log), firstDelivery);
        log.clear();
        channel.Distribute(&payload);
        QCOMPARE(Called(log), secondDelivery);
        QCOMPARE(channel.ReceiverCount(), secondDelivery.size());

        // Unregisters all four, including d and any already removed, which leaves the count at
        // zero.
        for (const auto& [name, receiver] : receivers)
            channel.Unregister(receiver);
        QCOMPARE(channel.ReceiverCount(), 0);
    }

    void receiverDroppingItsLastReferenceOutlivesItsCall()
    {
        TRtmcObjectEventDistributor channel(QStringLiteral("drop"));
        Receiver a = Make(QStringLiteral("a"));
        channel.Register(a);
        std::weak_ptr<LoggingReceiver> watch = a;
        // After a.reset() the channel holds the only reference, so this Unregister drops the last
        // one while the receiver is still inside its call.
        a->Action = [&] { channel.Unregister(watch.lock()); };
        a.reset();
        channel.Distribute(&payload);
        // " gone" after " done" shows the receiver lives until its call returns, and is destroyed
        // before Distribute returns.
        QCOMPARE(log, (QStringList{u"a"_s, u"a done"_s, u"a gone"_s}));
        QVERIFY(watch.expired());
        QCOMPARE(channel.ReceiverCount(), 0);
    }

    void exceptionEndsDeliveryAndKeepsListSound()
    {
        TRtmcObjectEventDistributor channel(QStringLiteral("raising"));
        const Receiver a = Make(QStringLiteral("a"));
        const Receiver b = Make(QStringLiteral("b"));
        const Receiver c = Make(QStringLiteral("c"));
        channel.Register(a);
        channel.Register(b);
        channel.Register(c);
        bool raise = true;
        b->Action = [&] {
            if (!raise)
                return;
            // Removing a then throwing: the exception leaves Distribute, c is never called, and
            // a's removal still stands, leaving b and c.
            channel.Unregister(a);
            throw Exception(QStringLiteral("from b"));
        };
        QVERIFY_THROWS_EXCEPTION(Exception, channel.Distribute(&payload));
        QCOMPARE(Called(log), (QStringList{u"a"_s, u"b"_s}));
        QCOMPARE(channel.ReceiverCount(), 2);

        // Compacted although the delivery was cut short: removal works at once again.
        raise = false;
        log.clear();
        // A removal right after the failed pass takes effect on the next delivery, so only b
        // remains.
        channel.Unregister(c);
        channel.Distribute(&payload);
        QCOMPARE(Called(log), QStringList{u"b"_s});
        channel.Unregister(b);
        QCOMPARE(channel.ReceiverCount(), 0);
    }

    void destroyedWithReceiversSaysSo()
    {
        MessageCapture messages;
        const Receiver a = Make(QStringLiteral("a"));
        {
            TRtmcObjectEventDistributor empty(QStringLiteral("ListInfo"));
        }
        QVERIFY(messages.Messages().isEmpty());
        {
            TRtmcObjectEventDistributor channel(QStringLiteral("RaceInfo"));
            channel.Register(a);
        }
        // A channel destroyed with receivers warns with its name and drops its references, so a's
        // count falls back to the test's own one.
        QCOMPARE(messages.Messages(), QStringList{u"EventDistributor not empty: RaceInfo"_s});
        QCOMPARE(a.use_count(), 1);
    }

    void namedRegistrationCreatesTheChannel()
    {
        const Receiver a = Make(QStringLiteral("a"));
        const Receiver never = Make(QStringLiteral("never"));
        // Unregistering by name from a channel that does not exist yet creates it under that
        // spelling, as the lookup of "FRESH" shows.
        UnregisterReceiver(u"Fresh", never);
        const auto fresh = GetDistributor(u"FRESH");
        QCOMPARE(fresh->GetName(), QStringLiteral("Fresh"));
        // Named registration matches case-insensitively and reaches the same "Fresh" channel.
        RegisterReceiver(u"fresh", a);
        UnregisterReceiver(u"Fresh", never);
        fresh->Distribute(&payload);
        QCOMPARE(Called(log), QStringList{u"a"_s});
        UnregisterReceiver(u"Fresh", a);
        log.clear();
        fresh->Distribute(&payload);
        QVERIFY(log.isEmpty());
    }

    // Runs last: finalisation cannot be undone in this process.
    void finalisationDropsEveryChannel()
    {
        MessageCapture messages;
        const Receiver late = Make(QStringLiteral("late"));
        Receiver left = Make(QStringLiteral("left"));
        RegisterReceiver(u"Leftover", left);
        // Goes with its channel and names a channel while it goes.
        left->Farewell = [&] { RegisterReceiver(u"Another", late); };
        std::weak_ptr<LoggingReceiver> watch = left;
        left.reset();

        // Leftover still holds left, so finalising gives one warning and destroys left, running
        // its Farewell in the middle of teardown.
        FinalizeEventDistributors();
        QCOMPARE(messages.Messages(), QStringList{u"EventDistributor not empty: Leftover"_s});
        QVERIFY(watch.expired());
        // After finalisation even the built-in names look up as null, and named registration no
        // longer reaches a channel, leaving late's id at 0.
        QCOMPARE(GetDistributor(ChannelName::MonitorInfo), nullptr);
        RegisterReceiver(u"Leftover", late);
        UnregisterReceiver(u"Leftover", late);
        QCOMPARE(late->GetReceiverId(), 0);
        // A second finalisation adds no warning, so the registration on "Another" from the
        // Farewell left no channel behind.
        FinalizeEventDistributors();
        QCOMPARE(messages.Messages().size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_TRtmcObjectEventDistributor)
#include "tst_TRtmcObjectEventDistributor.moc"
