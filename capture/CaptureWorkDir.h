#pragma once
// The work folders of the scan back ends: made exclusively and owner-only inside the program's
// private temporary folder under the name "<prefix><process id>_<tick count>"; a name that is taken
// gets a new tick count, so an existing folder is never used. Removing one never follows a symbolic
// link out of it.

#include "platform/CString.h"

// Empty on failure.
CString CreateCaptureWorkDir(const CString& prefix);
// Removes the folder and what is in it; links are removed, not followed.
void RemoveCaptureWorkDir(const CString& folder);
