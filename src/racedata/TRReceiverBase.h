#pragma once

#include "racedata/IRObjectEventReceiver.h"

#include <utility>

// The naming and the channel's id that every receiver carries; a receiver
// adds only what it does with the published objects.
class TRReceiverBase : public IRObjectEventReceiver
{
public:
    QString GetReceiverName() const override { return ReceiverName; }
    int GetReceiverId() const override { return ReceiverId; }
    void SetReceiverId(int Id) override { ReceiverId = Id; }

protected:
    explicit TRReceiverBase(QString Name)
        : ReceiverName(std::move(Name))
    {}

private:
    QString ReceiverName;
    int ReceiverId = 0;
};
