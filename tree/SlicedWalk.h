#pragma once
// A walk of a subtree in slices of a few milliseconds, between which the event loop answers the user:
// an entry that answers the walk itself is handed over whole, any other is replaced by the entries its
// walk offers a visitor to next, so the entries arrive in the order of one walk of the whole subtree.

#include <QTimer>

#include <functional>
#include <vector>

class CTreeEntry;

class SlicedWalk
{
public:
    using EntryTest = std::function<bool(CTreeEntry*)>;
    using EntryTake = std::function<void(CTreeEntry*)>;

    // isWhole tells the entries that take is handed; done runs when the walk has reached its end.
    SlicedWalk(EntryTest isWhole, EntryTake take, std::function<void()> done);

    // Ends a walk going on and walks the first slice of the subtree at once.
    void Start(CTreeEntry* top);
    void Cancel();
    bool IsWalking() const { return !m_Pending.empty(); }
    // The entries still to walk for which isGone answers true are dropped (an entry being deleted).
    void Forget(const EntryTest& isGone);
    void SetSliceMilliseconds(qint64 milliseconds) { m_SliceMilliseconds = milliseconds; }

private:
    void RunSlice();

    EntryTest m_IsWhole;
    EntryTake m_Take;
    std::function<void()> m_Done;
    std::vector<CTreeEntry*> m_Pending;
    QTimer m_Timer;
    qint64 m_SliceMilliseconds = 8;
};
