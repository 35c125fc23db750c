#pragma once
// Copies, moves and deletes files and whole folder trees and keeps the outcome of its last failed
// operation; also the home of the path operations that file and folder names build on. Callers make
// one on the stack, call an operation, and read m_strMessage / m_nError after a failure.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// A failure inside a file operation; caught by the public operation that started the work.
class CFExeption
{
public:
    // The system's message for the code, the code kept.
    explicit CFExeption(DWORD error);
    // The text, code 0.
    explicit CFExeption(const CString& message);

    CString m_strMessage;
    int m_nError = 0;
};

class CFileSystem
{
public:
    CString m_strMessage = "No error";
    int m_nError = 0;
    bool m_bAskReadOnly = true;
    bool m_bOverwrite = false;
    bool m_bSkipped = false;
    int m_nDescent = -1;

    // A file, or a folder with its whole tree; a copy never replaces an existing file unless
    // m_bOverwrite is set, it picks a free "Copy of ..." name instead.
    bool Copy(CString source, CString target);
    // A file, or a folder with its whole tree. Symbolic links are removed, never followed.
    bool Delete(CString path);
    bool Move(CString source, CString target);
    // Replaces the target by a copy of the source; the target stays as it was until the copy is complete.
    bool CopyReplace(CString source, CString target);
    // Makes a file deletable, asking about a read-only one; throws CFExeption with code 0 on Cancel.
    bool PrepareDelete(CString path);

    int GetPathType(CString path);
    void SplitPath(CString path, CString& drive, CString& folder, CString& name, CString& ext);
    CString GetExtension(CString path);
    CString GetTitle(CString path);
    CString GetFileName(CString path);
    CString GetFolder(CString path);
    CString ReplaceExtension(CString path, CString ext);
    bool HasExtension(CString path, CString ext);
    COleDateTime GetFileTime(CString path);
    // A name in the user's private temporary folder that no file holds yet.
    CString GetTempFileName(CString ext);
    bool CreateFolder(CString path, bool isFolder);
    bool ReadTextFile(CString path, CString& text, UINT codePage);
    bool WriteTextFile(CString path, CString& text);

    CString MakeCopyName(CString path);

private:
    void Fail(const CFExeption& failure);
    void CopyTree(CString source, CString target);
    void CopyOneFile(CString source, CString target);
    void CopyFolderContents(CString folder, CString target);
    void DeleteTree(CString path);
    bool IsParentFolder(CString source, CString target);
    void SetDescentBudget(CString source, CString target);
    CString GetLastFolderName(CString path);
    static CString AppendBackslash(CString path);

    // The read-only file kept by the running delete.
    CString m_skippedName;
};

// The relative path resolved against the base folder; see the rules in the .cpp.
CString CombinePath(CString base, CString relative);
// True when the file (not a folder) can be opened for reading at this moment.
bool CanOpenFile(CString path);
// The user's documents folder and data folder, as the shell-folder values of the registry hold them.
CString GetPersonalFolder();
CString GetAppDataFolder();
// The system folder where the program expects the Windows folder.
CString GetWindowsFolder();
