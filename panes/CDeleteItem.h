#pragma once
// A job that deletes one item of a tree control on a later tick of the job list, and a wait for it
// that keeps the user interface alive. What is queued is a copy the list owns and deletes after its
// run; the copy and its creator share the done state, so the waiter never reads a deleted job.

#include "tree/CvgJob.h"

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

class CDeleteItem : public CvgJob
{
public:
    CDeleteItem(QTreeWidgetItem* item, QTreeWidget* tree);

    // Deletes the item (when the tree still holds it) and sets the done flag; nothing once the waiter
    // gave up on the job.
    void Run() override;
    CString GetJobName() const override { return "DeleteItem"; }
    ULONGLONG GetDelay() const override { return 100; }

    // Queues a copy of the job (the list may merge it into a queued one of that name); false when the
    // list refused it.
    virtual bool AddToJobList();
    // Queues a copy and returns once it has run. When the list does not take it, or it has not run
    // within the time limit, the item is deleted here and the queued copy does nothing any more.
    virtual void AddAndWait(int timeoutMs = 5000);

    int GetDone() const { return m_State->done; }

private:
    struct State
    {
        int done = 0;
        bool abandoned = false;
    };
    CDeleteItem(const CDeleteItem& other) = default;
    void DeleteItemNow();

    QTreeWidgetItem* m_Item;
    QTreeWidget* m_Tree;
    std::shared_ptr<State> m_State;
};

// Whether the item still belongs to the tree (a refill may have deleted it meanwhile).
bool TreeHoldsItem(const QTreeWidget* tree, const QTreeWidgetItem* item);
