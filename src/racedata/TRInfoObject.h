#pragma once

// Base of every object that is published on an event channel. Receivers tell
// the kinds apart with dynamic_cast.
class TRInfoObject
{
public:
    virtual ~TRInfoObject() = default;

protected:
    TRInfoObject() = default;
    TRInfoObject(const TRInfoObject&) = default;
    TRInfoObject& operator=(const TRInfoObject&) = default;
};
