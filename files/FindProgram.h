#pragma once
// Where a program named in the settings is. The working folder never takes part: a bare name is
// looked for along the PATH, an absolute path is taken as it is, and a relative path with a folder in
// it lies below the program folder.

#include "platform/CString.h"

// The absolute path of the program, or an empty text when no such file is there. The name is
// trimmed of white space at both ends first; an empty name finds nothing.
CString FindProgram(CString name);
