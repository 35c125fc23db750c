#pragma once
// Where the AI prompt templates lie: one text file "<name>.txt" per template in the script folder, the
// setting "PythonScriptVerzeichnis".

#include "platform/CString.h"

// The setting as stored, with a separator at its end when it is not empty.
CString KiTemplateFolder();
// The same, trimmed first: the folder that creating, editing and deleting work in.
CString KiTemplateFolderTrimmed();
// The folder with a separator at its end, the name and ".txt".
CString KiTemplatePath(const CString& folder, const CString& name);
