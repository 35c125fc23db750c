#pragma once
// The name of one folder: a text that may end with a separator or not, with the folder operations the
// program uses. A plain value that holds nothing beyond its text.

#include "platform/CString.h"

class CDirectory : public CString
{
public:
    CDirectory() = default;
    CDirectory(const CString& path) : CString(path) {}
    CDirectory(const char* path) : CString(path) {}
    CDirectory(const QString& path) : CString(path) {}
    CDirectory(const CDirectory&) = default;
    CDirectory& operator=(const CDirectory&) = default;
    virtual ~CDirectory() = default;

    bool Exists() const;
    // One trailing separator removed.
    CDirectory WithoutBackslash() const;
    CString GetName() const;
    // One level up, "." and ".." resolved; never ends with a separator.
    CDirectory GetParent() const;
    CDirectory Normalize() const;
    // The folder names, outermost (the drive) first; upper 1 upper-cases them.
    void SplitFolders(CStringArray& names, int upper) const;
    // The other folder relative to this one; the other's text when they have nothing in common.
    CString RelativePath(CDirectory other) const;
    CDirectory GetSubDirectory(CString name) const;
    void Combine(CString base, CString relative);
    bool HasEntries() const;
    // Creates the folder and every missing folder above it; false when it could not be made.
    bool Create() const;
};

// The user's documents folder; empty when there is none.
CDirectory GetDocumentsFolder();
// Lets the user pick a folder; true with the folder set when one was chosen.
bool BrowseForFolder(CDirectory& folder);
