/*
 * Records a drawing step with its rectangle and notes whether the diagram lock was free meanwhile.
 */
#include "tests/reports/MockXYDiagramm.h"

#include "reports/CUseXYDiagramm.h"

#include <thread>

void MockXYDiagramm::Step(const char* name, const QRect& rect)
{
    calls << QString("%1 %2,%3 %4x%5")
                 .arg(name)
                 .arg(rect.x())
                 .arg(rect.y())
                 .arg(rect.width())
                 .arg(rect.height());
    bool free = false;
    // A second thread has to ask, since try_lock on the thread holding the mutex proves nothing.
    std::thread other([&free] {
        free = CUseXYDiagramm::DiagramMutex().try_lock();
        if (free)
            CUseXYDiagramm::DiagramMutex().unlock();
    });
    other.join();
    lockFreeDuringStep.push_back(free);
}
