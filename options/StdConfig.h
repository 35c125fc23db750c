#pragma once
// The standard settings std_config.json: the groups of the settings file a user's registry lacks are
// filled from it at start-up, and the two reset commands read it again.
//
// The file is looked for only where the installation put it: beside the program and in the
// installation's data folder (<program folder>/../share/velk/). Never in the current folder or the
// folders above the program: a file planted there would choose the programs that text recognition
// and the preview conversion later run.

#include "platform/CString.h"
#include "platform/Registry.h"

// Imports exactly the groups that are missing below the application's key; 1 when nothing was
// missing or the import succeeded, 0 otherwise (the failure goes to the log).
int EnsureStdConfigInRegistry();

bool HasPanelSettings(HKEY appKey);
bool HasMainWindowSettings(HKEY appKey);
bool HasParameterSettings(HKEY appKey);
// Whether a direct subkey of the key at the path begins with the prefix, compared without regard to
// case.
bool HasSubkeyWithPrefix(HKEY appKey, const CString& subkeyPath, const CString& prefix);

// The first existing std_config.json of the folders searched; the one beside the program when none
// exists, so that its read fails with the message on that path.
CString FindStdConfigFile();
// The folders searched, in order, each ending with its separator.
CStringArray StdConfigFolders();
// Replaces the folders searched (tests); an empty list restores the program's own.
void SetStdConfigFolders(const CStringArray& folders);

// All three groups from std_config.json, panels cleared first; the five folder settings then point
// below the user's documents folder.
bool ResetToStandardSettings(CString* error = nullptr);
// Only the panels and the main-window placement; "COptions" stays.
bool ResetWindowSettings(CString* error = nullptr);

// Points the five folder settings at subfolders of the base folder (an empty base: "Velk" in the
// user's documents folder) and creates those folders.
void SetDefaultFolderOptions(HKEY appKey, const CString& baseFolder);
