#pragma once
// Renaming a document file together with its side files (".txt", ".ki", the "Preview_" PDF) and the
// files of its follow-on pages. The title follows the new name when it equalled the old file title.

#include "platform/CString.h"

class CDokumentendatei;

// Renames the document and its follow-on pages; newPath receives the document's new full path. An
// existing target is refused with a message; a failed move keeps the old names of that document (its
// side files are moved back) and is reported. After a rename the project is marked modified and the
// folder writes its info file. False when the document itself kept its old name.
bool RenameDocumentFile(CDokumentendatei* document, const CString& newName, CString& newPath);

// Each moves one side file from its place beside the old path to its place beside the new path, when
// it exists; false only when an existing side file could not be moved.
bool MovePreviewSideFile(CDokumentendatei* document, const CString& oldPath, const CString& newPath);
bool MoveTextSideFile(CDokumentendatei* document, const CString& oldPath, const CString& newPath);
bool MoveKiSideFile(CDokumentendatei* document, const CString& oldPath, const CString& newPath);
