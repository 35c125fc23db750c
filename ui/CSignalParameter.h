#pragma once
// The base of what an emitter passes with a signal; the receiver knows from the slot which class arrives.

class CSignalParameter
{
public:
    virtual ~CSignalParameter() = default;
};
