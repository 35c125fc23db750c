#pragma once
// Holds the one lock of all diagram drawing for its lifetime; it waits as long as it takes.

#include "platform/CObject.h"

#include <mutex>

class CUseXYDiagramm : public CObject
{
public:
    CUseXYDiagramm();
    CUseXYDiagramm(const CUseXYDiagramm&) = delete;
    CUseXYDiagramm& operator=(const CUseXYDiagramm&) = delete;
    ~CUseXYDiagramm() override;

    // The lock itself; taken before the lock of any point table.
    static std::recursive_mutex& DiagramMutex();
};
