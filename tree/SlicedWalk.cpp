/*
 * The walk keeps its own stack of entries instead of recursing, so it can stop after any entry and
 * resume from a timer. The stack holds plain pointers across slices, so an entry deleted meanwhile
 * must first be taken out with Forget.
 */
#include "tree/SlicedWalk.h"

#include "tree/COSpider.h"
#include "tree/CTreeEntry.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// The entries that the entry's walk offers a visitor to directly, in the walk's order.
std::vector<CTreeEntry*> ChildrenInWalkOrder(CTreeEntry* entry)
{
    std::vector<CTreeEntry*> children;
    COSpider collect([entry, &children](CTreeEntry* reached) {
        // Accepting the entry itself opens the way to its children; refusing each child keeps the
        // visitor from going deeper.
        if (reached == entry)
            return true;
        children.push_back(reached);
        return false;
    });
    entry->Accept(&collect);
    return children;
}

} // namespace

SlicedWalk::SlicedWalk(EntryTest isWhole, EntryTake take, std::function<void()> done)
    : m_IsWhole(std::move(isWhole)), m_Take(std::move(take)), m_Done(std::move(done))
{
    m_Timer.setSingleShot(true);
    m_Timer.setInterval(0);
    QObject::connect(&m_Timer, &QTimer::timeout, [this] { RunSlice(); });
}

void SlicedWalk::Start(CTreeEntry* top)
{
    Cancel();
    if (!top)
        return;
    m_Pending.push_back(top);
    // A small subtree may be finished here, so done can run before Start returns.
    RunSlice();
}

void SlicedWalk::Cancel()
{
    m_Pending.clear();
    m_Timer.stop();
}

void SlicedWalk::Forget(const EntryTest& isGone)
{
    std::erase_if(m_Pending, isGone);
}

void SlicedWalk::RunSlice()
{
    QElapsedTimer slice;
    slice.start();
    int walked = 0;
    while (!m_Pending.empty()) {
        // The clock is read only at every 64th entry, and before the entry is popped, so a pause
        // loses nothing.
        if (++walked % 64 == 0 && slice.elapsed() >= m_SliceMilliseconds) {
            m_Timer.start();
            return;
        }
        CTreeEntry* entry = m_Pending.back();
        m_Pending.pop_back();
        if (m_IsWhole(entry)) {
            m_Take(entry);
            continue;
        }
        const std::vector<CTreeEntry*> children = ChildrenInWalkOrder(entry);
        // The stack is popped from its end: children A, B, C go in as C, B, A, so A and all below
        // it come before B.
        m_Pending.insert(m_Pending.end(), children.rbegin(), children.rend());
    }
    m_Done();
}
