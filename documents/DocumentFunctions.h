#pragma once
// Free functions that other parts of the program call with a plain tree entry: the folder above an
// entry, a walk over the document files of a subtree, and the two folder operations reached from it.

#include <functional>

class CDokumentendatei;
class CTreeEntry;
class IOrdner;

// The folder interface of the nearest entry at or above the entry that offers one; null for null.
IOrdner* FindParentOrdner(CTreeEntry* entry);
// Calls the function for every document file below the entry; its answer is the visit's answer (false
// leaves that document's follow-on pages out). Nothing for a null entry.
void ForEachDokumentendatei(CTreeEntry* entry, const std::function<bool(CDokumentendatei*)>& function);
// The entry's parent is a document file: the entry is a follow-on page or a document's resubmission.
bool HasDokumentendateiParent(CTreeEntry* entry);
// The folder's map of document files, refilled; nothing without a folder.
void RebuildFolderDocumentCache(CTreeEntry* entry);
// The folder's "Ordner.inf", written when the folder changed; nothing without a folder.
void SaveFolderInfFile(CTreeEntry* entry);
