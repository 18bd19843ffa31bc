#include "racedata/TRtmcObjectEventDistributor.h"

#include "foundation/TextCompare.h"
#include "foundation/TRLogClient.h"
#include "platform/ModalDialogs.h"

#include <algorithm>

namespace {
using ChannelList = std::vector<std::shared_ptr<IRObjectEventDistributor>>;

// Created on first use and never destroyed by the runtime: only
// FinalizeEventDistributors drops it, so no channel or receiver code runs
// during static destruction.
struct Registry
{
    ChannelList channels;
    bool finalised = false;
};

Registry& TheRegistry()
{
    static Registry* registry = [] {
        // The client list keeps a plain pointer to every source, so this one
        // stays for the whole process. It writes no message.
        static TRLogClient log(QStringLiteral("ObjectEventDistributor"));
        return new Registry;
    }();
    return *registry;
}
} // namespace

// Marks a delivery; the outermost one compacts the list when it ends, also when
// a receiver raised.
class TRtmcObjectEventDistributor::DeliveryScope
{
public:
    explicit DeliveryScope(TRtmcObjectEventDistributor& channel)
        : channel(channel)
    {
        ++channel.deliveryDepth;
    }
    ~DeliveryScope()
    {
        if (--channel.deliveryDepth == 0)
            std::erase(channel.receivers, nullptr);
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    TRtmcObjectEventDistributor& channel;
};

TRtmcObjectEventDistributor::TRtmcObjectEventDistributor(QString Name)
    : name(std::move(Name))
{}

TRtmcObjectEventDistributor::~TRtmcObjectEventDistributor()
{
    if (!receivers.empty())
        ModalDialogs::ShowMessage(QStringLiteral("EventDistributor not empty: ") + name);
}

void TRtmcObjectEventDistributor::Distribute(TRInfoObject* Obj)
{
    DeliveryScope scope(*this);
    const std::size_t count = receivers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A receiver that drops its last reference while it runs lives until it returns.
        const std::shared_ptr<IRObjectEventReceiver> receiver = receivers[i];
        if (receiver)
            receiver->ObjectEvent(Obj);
    }
}

void TRtmcObjectEventDistributor::Register(const std::shared_ptr<IRObjectEventReceiver>& Receiver)
{
    if (!Receiver)
        return;
    Receiver->SetReceiverId(nextId++);
    receivers.push_back(Receiver);
}

void TRtmcObjectEventDistributor::Unregister(const std::shared_ptr<IRObjectEventReceiver>& Receiver)
{
    if (!Receiver)
        return;
    const auto entry = std::find(receivers.begin(), receivers.end(), Receiver);
    if (entry == receivers.end())
        return;
    if (deliveryDepth > 0)
        entry->reset();
    else
        receivers.erase(entry);
}

int TRtmcObjectEventDistributor::ReceiverCount() const
{
    return int(receivers.size());
}

std::shared_ptr<IRObjectEventDistributor> GetDistributor(QStringView Name)
{
    Registry& registry = TheRegistry();
    if (registry.finalised)
        return nullptr;
    const auto found = std::find_if(
        registry.channels.begin(), registry.channels.end(),
        [Name](const auto& channel) { return SameCompareText(channel->GetName(), Name); });
    if (found != registry.channels.end())
        return *found;
    auto channel = std::make_shared<TRtmcObjectEventDistributor>(Name.toString());
    registry.channels.push_back(channel);
    return channel;
}

void RegisterReceiver(QStringView Name, const std::shared_ptr<IRObjectEventReceiver>& Receiver)
{
    if (const auto channel = GetDistributor(Name))
        channel->Register(Receiver);
}

void UnregisterReceiver(QStringView Name, const std::shared_ptr<IRObjectEventReceiver>& Receiver)
{
    if (const auto channel = GetDistributor(Name))
        channel->Unregister(Receiver);
}

void FinalizeEventDistributors()
{
    Registry& registry = TheRegistry();
    if (registry.finalised)
        return;
    registry.finalised = true;
    // Channels and receivers that go now may still name a channel; they find none.
    ChannelList channels = std::move(registry.channels);
    channels.clear();
}
