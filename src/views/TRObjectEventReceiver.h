#pragma once

#include "racedata/TRReceiverBase.h"
#include "racedata/TRtmcObjectEventDistributor.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

class TRInfoObject;

// Takes the events of one channel in an owner's handler, so that the owner
// need not be a receiver itself. The adapter holds a reference to itself from
// Create until Release; the owner keeps the plain pointer that Create returns,
// and Release is the last call it makes on it.
class TRObjectEventReceiver final : public TRReceiverBase,
                                    public std::enable_shared_from_this<TRObjectEventReceiver>
{
public:
    using TEventHandler = std::function<void(TRInfoObject* Obj)>;

    static TRObjectEventReceiver* Create();

    void SetOnEvent(TEventHandler Handler) { OnEvent = std::move(Handler); }
    // Only the latest name is remembered for Unsubscribe.
    void Subscribe(QStringView Name);
    void Unsubscribe();
    void Release();

    void ObjectEvent(TRInfoObject* Obj) override;

private:
    TRObjectEventReceiver();

    std::shared_ptr<IRObjectEventReceiver> OwnReference;
    QString EventName;
    TEventHandler OnEvent;
};
