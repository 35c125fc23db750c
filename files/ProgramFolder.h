#pragma once
// The folder of the running program, from which the data files beside the program are found.

#include "platform/CString.h"

// The folder of the running program file, ending with its separator.
CString GetProgramFolder();
// The program folder of a program file's path: the path cut after its last separator; a development
// build folder ("Q:\...\PROJEKTE\...\Debug\") gives its project folder.
CString ProgramFolderOfPath(CString programPath);
