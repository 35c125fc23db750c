#pragma once
// The process-wide notifications: list controls, the project tree, the calendar list and binder items
// learn that a document closed, an entry was deleted or changed, or another entry became current,
// without the tree knowing them. Each map is keyed by the registrant's address and owns its notify
// objects. User-interface thread only.

#include "platform/CString.h"
#include "tree/CDocumentNotify.h"
#include "tree/CTreeEntryNotify.h"

class CObject;
class CTreeDocument;

// A second registration under the same registrant replaces (and deletes) the object stored before.
void RegisterDocumentNotify(CDocumentNotify::Callback&& callback, const void* registrant);
void RegisterEntryDeletedNotify(CTreeEntryNotify::Callback&& callback, const void* registrant);
void RegisterEntryModifiedNotify(CTreeEntryNotify::Callback&& callback, const void* registrant);
void RegisterCurrentEntryNotify(CTreeEntryNotify::Callback&& callback, const void* registrant);

// A list control leaves the document notifications when it is destroyed, so that a closing document
// never calls a control that is gone.
void UnregisterDocumentNotify(const void* registrant);
void UnregisterEntryDeletedNotify(const void* registrant);
void UnregisterEntryModifiedNotify(const void* registrant);
void UnregisterCurrentEntryNotify(const void* registrant);
// Removes the key; the notify object is deleted only with the delete flag. 1 when the key was there.
int RemoveCurrentEntryNotify(const CString& key, int deleteIt);

// Each broadcast calls a copy of every callback; a callback may register or unregister meanwhile.
void NotifyDocumentClosed(CTreeDocument* document);
void NotifyDocumentOpened(CTreeDocument* document);
void NotifyEntryDeleted(CObject* entry, void* data);
void NotifyEntryModified(CObject* entry, void* data);
void NotifyCurrentEntry(CObject* entry, void* data);
void NotifyTreeSelectionChanged(CObject* object, void* data);

// The key of a registrant in the maps: its address as twelve upper-case hexadecimal digits.
CString NotifyKey(const void* registrant);
// How many registrations a map holds (for the checks of the callers' clean-up).
int CountDocumentNotifies();
int CountEntryDeletedNotifies();
int CountEntryModifiedNotifies();
int CountCurrentEntryNotifies();
