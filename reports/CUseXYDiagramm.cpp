/*
 * Serialises diagram drawing through one mutex, locked by the constructor and unlocked by the
 * destructor. It is recursive, so a thread that already holds it may create another guard.
 */
#include "reports/CUseXYDiagramm.h"

std::recursive_mutex& CUseXYDiagramm::DiagramMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

CUseXYDiagramm::CUseXYDiagramm()
{
    DiagramMutex().lock();
}

CUseXYDiagramm::~CUseXYDiagramm()
{
    DiagramMutex().unlock();
}
