/*
 * Deletes an entry after a question and sends a delayed change notice upwards from an entry. The
 * notice may outlive its entry, so the job holds a watch that is told of deletions and drops its
 * pointer in time. The deletion notifies the observers first, while the entry still exists.
 */
#include "tree/EntryCommands.h"

#include "platform/MessageBox.h"
#include "tree/CJobList.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"

#include <memory>

namespace {

const char* const kCannotDelete = "Eintrag kann nicht gelöscht werden";
const char* const kReallyDelete = "Eintrag wirklich löschen?";

// Forgets the entry when it is deleted before the deferred notice runs.
class EntryWatch
{
public:
    explicit EntryWatch(CTreeEntry* entry) : m_Entry(entry)
    {
        RegisterEntryDeletedNotify(
            [this](CObject* deleted, void*) {
                if (deleted && deleted == m_Entry)
                    m_Entry = nullptr;
            },
            this);
    }
    ~EntryWatch() { UnregisterEntryDeletedNotify(this); }
    // The callback captures this, which is also the key for unregistering, so the watch must not
    // be copied. The job's lambda shares one watch through shared_ptr, and the registration ends
    // with the last copy of the lambda.
    EntryWatch(const EntryWatch&) = delete;
    EntryWatch& operator=(const EntryWatch&) = delete;

    CTreeEntry* Entry() const { return m_Entry; }

private:
    CTreeEntry* m_Entry;
};

} // namespace

void QueueFolderChangedNotice(CTreeEntry* entry)
{
    if (!entry)
        return;
    auto watch = std::make_shared<EntryWatch>(entry);
    AddJob(
        1000,
        [watch] {
            // Null when the entry was deleted during the wait; the job then does nothing.
            if (CTreeEntry* watched = watch->Entry()) {
                CttOrdnerChanged request;
                watched->AcceptToTop(&request);
            }
        },
        CString());
}

void DeleteBinderEntryWithQuestion(CTreeEntry* entry)
{
    if (!entry)
        return;
    if (!entry->CanDelete()) {
        AfxMessageBox(kCannotDelete, MB_OK);
        return;
    }
    if (!entry->GetParentObArray())
        return;
    if (AfxMessageBox(kReallyDelete, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    entry->NotifyObservers(entry);
    entry->RemoveAndDelete();
}
