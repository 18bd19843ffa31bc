#pragma once

#include <QString>

class TRInfoObject;

// What a channel calls for every object published on it.
class IRObjectEventReceiver
{
public:
    virtual ~IRObjectEventReceiver() = default;
    virtual void ObjectEvent(TRInfoObject* Obj) = 0;
    virtual QString GetReceiverName() const = 0;
    virtual int GetReceiverId() const = 0;
    virtual void SetReceiverId(int Id) = 0;
};
