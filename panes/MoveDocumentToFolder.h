#pragma once
// Moving a marked document file into a folder of the folder list: pictures (".JPG", ".TIF") take the
// folder's next free number, all other files keep their names. The entry moves only after its file
// has moved; a failure shows the error window and abandons the rest of the command.

#include "platform/CString.h"

class CDokumentendatei;
class COrdner;
class CTreeDocument;
class CTreeEntry;

// False when the move was abandoned: the document and the ones after it stay where they are.
bool MoveDocumentToFolder(COrdner* folder, CDokumentendatei* entry, CTreeDocument* document);
bool MoveDocumentRenamed(const CString& drive, const CString& folder, const CString& name,
                         const CString& extension, COrdner* target, CDokumentendatei* entry,
                         const CString& sourcePath, CTreeDocument* document);
bool MoveDocumentKeepingName(const CString& name, const CString& extension, COrdner* target,
                             CDokumentendatei* entry, const CString& sourcePath, CTreeDocument* document);
// The file's path in the folder's directory, which is made when missing; empty (after the error window)
// when a file of that name is there already.
CString TargetPathInFolder(COrdner* target, const CString& name, const CString& extension);
// Moves the file, then each "_000" to "_098" copy of it that exists, to the same suffix of the target.
// False when the file itself did not move.
bool MoveFileWithNumberedCopies(const CString& sourcePath, const CString& targetPath);
void ReparentDocument(CDokumentendatei* entry, COrdner* target, CTreeDocument* document);

// The whole command: every marked document of the active project into the folder, then the entry to
// select afterwards is marked. Nothing without a folder or an active project.
void MoveMarkedDocumentsToFolder(COrdner* folder);
// The entry to select after the move: the marked entry, or for a marked document file that is not the
// first of its list the next unmarked document file after it (null when none follows).
CTreeEntry* EntryToSelectAfterMove(CTreeEntry* marked);
