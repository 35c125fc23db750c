#pragma once
// The name of one file: a text with the path operations the program uses on it. A plain value that
// holds nothing beyond its text; the file-system work is done by CFileSystem.

#include "platform/COleDateTime.h"
#include "platform/CString.h"

class CDirectory;

class CFilename : public CString
{
public:
    CFilename() = default;
    CFilename(const CFilename&) = default;
    CFilename(const CString& path) : CString(path) {}
    CFilename(const char* path) : CString(path) {}
    CFilename(const QString& path) : CString(path) {}
    CFilename& operator=(const CFilename&) = default;
    CFilename& operator=(const CString& path)
    {
        CString::operator=(path);
        return *this;
    }
    virtual ~CFilename() = default;

    bool Exists() const;
    // The extension with its ".", in lower case.
    CString GetExtension() const;
    CString GetTitle() const;
    CString GetFileName() const;
    // Drive and folder, ending with its separator when there is a folder part.
    CString GetFolder() const;
    CDirectory GetDirectory() const;
    // Compared without regard to case and without any ".": "pdf" and ".PDF" match "a.pdf".
    bool HasExtension(CString ext) const;
    bool IsUrl() const;
    bool IsValidPath() const;
    // False for a missing, read-only or locked file.
    bool CanOpenForWriting() const;
    bool IsNewerThan(CFilename other) const;
    // Last change, local time to the second; status null when the file cannot be read.
    COleDateTime GetFileTime() const;

    void SetExtension(CString ext);
    void SetTitle(CString title);
    void Combine(CString base, CString relative);
    // A new name in the user's private temporary folder; the file is not created.
    void SetTempName(CString ext);
    // Mode 1 copies only when the source is newer than the target; the outcome is not reported.
    void CopyTo(CFilename target, int mode) const;
    void CopyFrom(CFilename source, int mode) const;
    // Moves the file and takes the target as its own path, whether or not the move succeeded.
    void MoveTo(CFilename target);
    // Removes the file now, or through the job list when it is in use or a delay is given.
    void Remove(unsigned delayMs = 0) const;
    void RemoveLater(unsigned delayMs = 0) const;
    // Lines joined with "\r\n"; code page 0 is the ANSI code page. False when the file cannot be read.
    bool ReadTextFile(CString& text, int codePage = 0) const;
    bool WriteTextFile(CString text) const;
};

CFilename MakeTempFilename(CString ext);
