/*
 * Lets an owner receive one channel's events through a handler. Create makes the adapter shared
 * and pins it with a self-reference, Subscribe registers it under a channel name, ObjectEvent
 * forwards each event to the handler, and Release unregisters it and drops the pin.
 */
#include "views/TRObjectEventReceiver.h"

TRObjectEventReceiver::TRObjectEventReceiver()
    : TRReceiverBase(QStringLiteral("TRObjectEventReceiver"))
{}

TRObjectEventReceiver* TRObjectEventReceiver::Create()
{
    const std::shared_ptr<TRObjectEventReceiver> receiver(new TRObjectEventReceiver);
    // The self-reference keeps the adapter alive after the local shared_ptr goes, since the owner
    // holds only the plain pointer.
    receiver->OwnReference = receiver;
    return receiver.get();
}

void TRObjectEventReceiver::Subscribe(QStringView Name)
{
    RegisterReceiver(Name, shared_from_this());
    EventName = Name.toString();
}

void TRObjectEventReceiver::Unsubscribe()
{
    // Before any Subscribe the name is empty and nothing is unregistered.
    if (!EventName.isEmpty())
        UnregisterReceiver(EventName, shared_from_this());
}

void TRObjectEventReceiver::Release()
{
    Unsubscribe();
    // The adapter may go with this reference, when this function returns.
    const std::shared_ptr<IRObjectEventReceiver> last = std::move(OwnReference);
}

void TRObjectEventReceiver::ObjectEvent(TRInfoObject* Obj)
{
    if (OnEvent)
        OnEvent(Obj);
}
