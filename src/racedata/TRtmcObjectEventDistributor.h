#pragma once

#include "racedata/IRObjectEventReceiver.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace ChannelName {
inline constexpr QStringView MonitorInfo = u"MonitorInfo";
inline constexpr QStringView RaceInfo = u"RaceInfo";
inline constexpr QStringView PQInfo = u"PQInfo";
inline constexpr QStringView AtTheLineInfo = u"AtTheLineInfo";
inline constexpr QStringView ClearAll = u"ClearAll";
inline constexpr QStringView ListInfo = u"ListInfo";
} // namespace ChannelName

class IRObjectEventDistributor
{
public:
    virtual ~IRObjectEventDistributor() = default;
    virtual void Distribute(TRInfoObject* Obj) = 0;
    virtual void Register(const std::shared_ptr<IRObjectEventReceiver>& Receiver) = 0;
    virtual void Unregister(const std::shared_ptr<IRObjectEventReceiver>& Receiver) = 0;
    virtual QString GetName() const = 0;
};

// A named channel that hands every published object to its receivers, in
// subscription order, inside the publisher's call.
//
// Unregister matches entries by identity, so two receivers that carry the same
// id (ids are numbered per channel) are never confused. While a delivery runs,
// an unsubscribed entry is only emptied; the list is compacted when the
// outermost delivery ends, so a delivery neither skips nor repeats the
// receivers that stay, and never calls one that has gone.
class TRtmcObjectEventDistributor final : public IRObjectEventDistributor
{
public:
    explicit TRtmcObjectEventDistributor(QString Name);
    ~TRtmcObjectEventDistributor() override;
    TRtmcObjectEventDistributor(const TRtmcObjectEventDistributor&) = delete;
    TRtmcObjectEventDistributor& operator=(const TRtmcObjectEventDistributor&) = delete;

    void Distribute(TRInfoObject* Obj) override;
    void Register(const std::shared_ptr<IRObjectEventReceiver>& Receiver) override;
    void Unregister(const std::shared_ptr<IRObjectEventReceiver>& Receiver) override;
    QString GetName() const override { return name; }

    // Entries in the list, a receiver subscribed twice counted twice. During a
    // delivery the emptied entries of removed receivers count until it ends.
    int ReceiverCount() const;

private:
    class DeliveryScope;

    std::vector<std::shared_ptr<IRObjectEventReceiver>> receivers;
    int nextId = 1;
    QString name;
    int deliveryDepth = 0;
};

// The channel of that name (by CompareText), created on first use; nullptr
// once the channels have been finalised.
std::shared_ptr<IRObjectEventDistributor> GetDistributor(QStringView Name);
void RegisterReceiver(QStringView Name, const std::shared_ptr<IRObjectEventReceiver>& Receiver);
void UnregisterReceiver(QStringView Name, const std::shared_ptr<IRObjectEventReceiver>& Receiver);

// Drops the process-wide channel list; a channel that still has receivers when
// its last reference goes says so. Called once at program end, after the main
// window is gone. Without this call the channels simply live until the process
// ends, and nothing of theirs runs during exit.
void FinalizeEventDistributors();
