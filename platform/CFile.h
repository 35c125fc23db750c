#pragma once
// A file on disk, read and written in bytes. Failures raise CFileException, except for Open, which
// answers false and fills the exception it is given.
//
// A file created for writing only (modeCreate | modeWrite without modeNoTruncate) is written to a
// temporary file beside it and takes the place of the old file when it is closed, so an interrupted or
// failed write leaves the old file as it was. Destroying such a file while an exception passes, or
// calling Abort, discards what was written.

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <memory>

class CFileException;
class QFileDevice;

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2
    };

    CFile();
    // Opens the file; raises CFileException when it cannot.
    CFile(const CString& fileName, UINT openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() override;

    virtual BOOL Open(const CString& fileName, UINT openFlags, CFileException* error = nullptr);
    // The number of bytes read; fewer than asked at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    // Closes the file; a file written through a temporary file replaces the old one here.
    virtual void Close();
    // Closes without raising; a file written through a temporary file is discarded.
    virtual void Abort();
    virtual bool IsOpen() const;

    virtual CString GetFilePath() const { return m_strFileName; }
    virtual void SetFilePath(const CString& path) { m_strFileName = path; }
    // The name without its folder.
    virtual CString GetFileName() const;

    static void Remove(const CString& fileName);
    static void Rename(const CString& oldName, const CString& newName);

protected:
    [[noreturn]] void ThrowFileError(int osError) const;

    CString m_strFileName;

private:
    std::unique_ptr<QFileDevice> m_device;
    bool m_replacesOnClose = false;
    int m_exceptionsAtOpen = 0;
};
