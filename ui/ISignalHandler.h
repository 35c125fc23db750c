#pragma once
// The interface through which a slot delivers an emission to its receiver.

#include "ui/CInterface.h"

class CSlot;
class CSignalParameter;

class ISignalHandler : public CInterface
{
public:
    virtual void OnSignal(CSlot* slot, CSignalParameter* parameter) = 0;
};

inline bool IsSameSlot(const CSlot* first, const CSlot* second)
{
    return first == second;
}
