#pragma once
// What the main frame's key routing does with a document file entry, for the application to register
// at start-up. Each does nothing for an entry that is no document file.

class CTreeEntry;

// Return: the file opens with its program.
void OpenDocumentEntryExternally(CTreeEntry* entry);
// ".": the entry leaves the tree after its questions; the file stays.
void RemoveDocumentEntry(CTreeEntry* entry);
// The document's first follow-on page, or null.
CTreeEntry* FirstFollowOnPageOf(CTreeEntry* entry);
