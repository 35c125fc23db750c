/*
 * Implements the file interface on a byte array and a position. Reading and writing move the
 * position on; a seek may put it past the end, and the array grows only when something is then
 * written or the length is set. After Close, reading, writing, seeking and setting the length
 * raise invalidFile until Attach supplies new contents and opens the file again.
 */
#include "platform/CMemFile.h"

#include "platform/CFileException.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes) {}

CMemFile::CMemFile(const BYTE* buffer, UINT size, UINT growBytes)
{
    Attach(buffer, size, growBytes);
}

CMemFile::CMemFile(const QByteArray& bytes)
{
    Attach(bytes);
}

void CMemFile::Attach(const BYTE* buffer, UINT size, UINT growBytes)
{
    // A null buffer gives an empty file whatever the size says. The bytes are copied, so the
    // caller's buffer may go away afterwards.
    m_data = QByteArray(reinterpret_cast<const char*>(buffer), buffer ? static_cast<qsizetype>(size) : 0);
    m_position = 0;
    m_growBytes = growBytes;
    m_open = true;
}

void CMemFile::Attach(const QByteArray& bytes)
{
    m_data = bytes;
    m_position = 0;
    m_open = true;
}

// The open state is left alone, so an open file can be written again from position 0.
QByteArray CMemFile::Detach()
{
    QByteArray bytes = std::move(m_data);
    m_data.clear();
    m_position = 0;
    return bytes;
}

// Fails without raising and leaves contents, position and open state unchanged.
BOOL CMemFile::Open(const CString&, UINT, CFileException* error)
{
    // A memory file has no name to open.
    if (error)
        *error = CFileException(CFileException::genericException);
    return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    if (!m_open)
        throw CFileException(CFileException::invalidFile);
    const ULONGLONG size = static_cast<ULONGLONG>(m_data.size());
    // Must come before the subtraction below: with the position past the end, the unsigned
    // difference would wrap to a huge number.
    if (m_position >= size || count == 0)
        return 0;
    // With 10 bytes, position 8 and a count of 5, 2 bytes are read. The result is never above
    // count, so it fits a UINT.
    const UINT available = static_cast<UINT>(std::min<ULONGLONG>(count, size - m_position));
    std::memcpy(buffer, m_data.constData() + m_position, available);
    m_position += available;
    return available;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (!m_open)
        throw CFileException(CFileException::invalidFile);
    if (count == 0)
        return;
    // With 4 bytes, position 6 and a count of 3, the end is 9: two zeros fill places 4 and 5, the
    // array grows to 9, and the new bytes go to 6 to 8. The zeros are needed because resize leaves
    // added bytes uninitialised.
    const ULONGLONG end = m_position + count;
    const auto size = static_cast<ULONGLONG>(m_data.size());
    if (end > size) {
        // A gap after a seek past the end reads as zeros; the rest is written over at once.
        if (m_position > size)
            m_data.append(static_cast<qsizetype>(m_position - size), '\0');
        m_data.resize(static_cast<qsizetype>(end));
    }
    std::memcpy(m_data.data() + m_position, buffer, count);
    m_position = end;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    if (!m_open)
        throw CFileException(CFileException::invalidFile);
    // A value of from other than current and end counts from the start. With 10 bytes, -3 from the
    // end gives position 7.
    LONGLONG base = 0;
    if (from == current)
        base = static_cast<LONGLONG>(m_position);
    else if (from == end)
        base = static_cast<LONGLONG>(m_data.size());
    const LONGLONG target = base + offset;
    // Checked before the position is set, so a refused seek leaves it where it was.
    if (target < 0)
        throw CFileException(CFileException::badSeek);
    m_position = static_cast<ULONGLONG>(target);
    return m_position;
}

void CMemFile::SetLength(ULONGLONG length)
{
    if (!m_open)
        throw CFileException(CFileException::invalidFile);
    if (length > static_cast<ULONGLONG>(m_data.size()))
        m_data.append(QByteArray(static_cast<qsizetype>(length) - m_data.size(), '\0'));
    else
        m_data.truncate(static_cast<qsizetype>(length));
    // Shortening pulls a position beyond the new end back to it; lengthening does not move it.
    if (m_position > length)
        m_position = length;
}

void CMemFile::Close()
{
    // The contents are dropped here, so a caller who needs them calls Detach or copies GetData
    // before closing.
    m_data.clear();
    m_position = 0;
    m_open = false;
}
