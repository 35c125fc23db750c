#pragma once
// What the commands of binders, binder items, resubmissions and directory entries share: the delete
// after a question and the deferred change notice to the folders above an entry.

class CTreeEntry;

// Asks "Eintrag wirklich löschen?" and on Yes announces the change and deletes the entry; an entry
// that background work still holds shows "Eintrag kann nicht gelöscht werden".
void DeleteBinderEntryWithQuestion(CTreeEntry* entry);
// In a second, a change notice of the entry goes up to the folders above it (a later queued notice
// under the same empty job name replaces it). Nothing happens when the entry is deleted before.
void QueueFolderChangedNotice(CTreeEntry* entry);
