#pragma once
// Where a directory entry's relative directory lies: below the documents folder of the settings,
// below the user's documents folder while that setting is empty. Never below the working folder, so
// that a name such as "-Archiv" always becomes an absolute path.

#include "platform/CString.h"

// The path joined to the documents folder when it is relative; an absolute one as it is.
CString ResolveBelowDocumentsFolder(const CString& path);
