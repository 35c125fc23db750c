#pragma once
// The tick count of the program's start, kept in one global object made at start-up.

#include "platform/CObject.h"
#include "platform/TickCount.h"

#include <cstdint>

class CProgrammZeit : public CObject
{
public:
    CProgrammZeit();

    virtual std::uint64_t GetStartTick() const { return m_nStartTick; }
    virtual void SetStartTick(std::uint64_t tick) { m_nStartTick = tick; }
    virtual std::uint64_t GetTick() const { return m_nTick; }
    virtual void SetTick(std::uint64_t tick) { m_nTick = tick; }

private:
    std::uint64_t m_nStartTick;
    std::uint64_t m_nTick;
};

// Made during static initialisation, destroyed at exit.
extern CProgrammZeit theProgrammZeit;
