#pragma once
// Building, splitting and testing paths as plain texts. A path may separate its parts with "\" or
// "/"; what a function builds uses the separator of the one join rule (files/PathSeparator.h).

#include "platform/CString.h"

// The name joined to the folder with one separator and put into normal form ("." and ".." parts
// resolved, runs of separators made one, every separator the one the join rule picks for the folder, or
// for the name when there is no folder); an absolute name is returned as it stands.
CString BuildFilename(CString folder, CString name);
// Drive ("C:" or empty), folder up to and including its last separator, name, extension with its ".".
void SplitPath(CString path, CString& drive, CString& folder, CString& name, CString& ext);
// Empty for an empty path; every "." removed from ext; an empty ext removes the extension.
CString ChangeExtension(CString path, CString ext);
// Drive + folder + name + "." + ext, ext as it stands.
CString ReplaceExtension(CString path, CString ext);
CString GetTitleOfPath(CString path);
CString ReplaceTitle(CString path, CString title);
CString ReplaceFolder(CString path, CString folder);
// The text made usable as a file or folder name: umlauts spelled out, accents dropped, the characters
// that cannot or should not stand in a name replaced by "_".
CString MakeSafeName(CString text);
// A file or folder of that name exists; a name with "*" or "?" is a pattern; a trailing separator is
// never found.
bool FileExists(CString path);
// A file or folder of that name exists, a trailing separator allowed.
bool PathExists(CString path);
// Creates the folder chain of the path; with isPath 0 a last part that looks like a file name is cut
// off first. False for an empty path and when the folder does not exist afterwards.
bool WriteDir(CString path, int isPath);
// Moves a file or folder; where a move is not possible, copies it and deletes the source.
bool MoveFileOrFolder(CString from, CString to);
// The full path of the running program.
CString GetProgramPath();

// Folders the self tests of the path functions create their fixed folders in; by default a folder in
// the user's private temporary folder.
void SetSelfTestFolderBase(const CString& base);
CString GetSelfTestFolderBase();
