#pragma once
// Kept versions of a document file: copies beside the file under its full name, "_" and a number of
// at least four digits ("Brief.docx_0003").

#include "platform/CString.h"

#include <vector>

// The path of version n of the file at the path.
CString VersionFilePath(const CString& path, int number);
// The first number from 1 upward whose version file does not exist.
int NextVersionNumber(const CString& path);

struct VersionRow
{
    int number = 0;
    // Birth time of the version file, else its last change, as "%d.%m.%Y %H:%M"; empty when unknown.
    CString date;
    CString size;
};
// The versions 0 to 98 that exist, in ascending order.
std::vector<VersionRow> ListVersions(const CString& path);

// Copies version n to a new temporary file with the document's extension and opens that copy with its
// program; the version file itself is never opened. False when there is nothing to open.
bool OpenVersionCopy(const CString& path, int number, CString* copyPath = nullptr);

// Hands the file to its program without waiting; false when that cannot start.
bool OpenWithFileProgram(const CString& path);
