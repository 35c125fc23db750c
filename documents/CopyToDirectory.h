#pragma once
// Copies of documents in a directory outside the project, named after their titles and keywords.

#include "platform/CString.h"

class CDokumentendatei;

// False when the directory is missing and cannot be made, or when a copy failed. With the whole group
// a follow-on page copies its document's group.
bool CopyDocumentToDirectory(CDokumentendatei* document, const CString& directory, bool wholeGroup);
// The document under its copy name, or with follow-on pages under that name with "_01", "_02", ...
bool CopyDocumentGroupToDirectory(CDokumentendatei* document, const CString& directory);
// The title, and a blank and the keywords when there are any, made usable as a name.
CString DocumentCopyName(CDokumentendatei* document);
