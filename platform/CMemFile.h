#pragma once
// A file in memory: it grows as it is written and can be read back after a seek, or it reads bytes it
// was given. The archive uses it to copy and compare objects.

#include "platform/CFile.h"

#include <QByteArray>

class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT growBytes = 1024);
    // A file holding a copy of the bytes, positioned at their start.
    CMemFile(const BYTE* buffer, UINT size, UINT growBytes = 0);
    explicit CMemFile(const QByteArray& bytes);

    void Attach(const BYTE* buffer, UINT size, UINT growBytes = 0);
    void Attach(const QByteArray& bytes);
    // Gives the bytes away and leaves the file empty.
    QByteArray Detach();
    // The bytes written so far.
    const QByteArray& GetData() const { return m_data; }

    BOOL Open(const CString& fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return static_cast<ULONGLONG>(m_data.size()); }
    void SetLength(ULONGLONG length) override;
    ULONGLONG GetPosition() const override { return m_position; }
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }
    bool IsOpen() const override { return m_open; }

private:
    QByteArray m_data;
    ULONGLONG m_position = 0;
    UINT m_growBytes = 1024;
    bool m_open = true;
};
