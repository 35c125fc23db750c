#include "platform/CArchive.h"

#include "platform/AnsiCodePage.h"
#include "platform/CFile.h"
#include "platform/CObject.h"

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>

namespace {

constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// The longest class name the reader accepts, as the format has always had it.
constexpr WORD kMaxClassNameLength = 63;
// Texts are read in pieces, so that a corrupted length never asks for more memory than the data holds.
constexpr qsizetype kTextChunk = 1 << 20;

std::atomic<bool> keepSchemaFlag{false};

} // namespace

bool GetKeepSchemaFlag()
{
    return keepSchemaFlag.load();
}

void SetKeepSchemaFlag(bool keep)
{
    keepSchemaFlag.store(keep);
}

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : m_file(file), m_loading((mode & load) != 0), m_noFlushOnDelete((mode & bNoFlushOnDelete) != 0),
      m_bufferSize(bufferSize < 128 ? 128 : bufferSize), m_exceptionsAtStart(std::uncaught_exceptions())
{
    if (file)
        m_strFileName = file->GetFilePath();
    m_loadArray.push_back({nullptr, false, 0});
}

CArchive::~CArchive()
{
    if (!m_file)
        return;
    if (!m_loading && (m_noFlushOnDelete || std::uncaught_exceptions() > m_exceptionsAtStart)) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; callers that need to know close the archive themselves.
        m_file = nullptr;
    }
}

UINT CArchive::GetObjectSchema()
{
    const UINT schema = m_objectSchema;
    m_objectSchema = static_cast<UINT>(-1);
    return schema;
}

void CArchive::Flush()
{
    if (!m_file || m_loading || m_buffer.isEmpty())
        return;
    const QByteArray pending = std::move(m_buffer);
    m_buffer.clear();
    m_file->Write(pending.constData(), static_cast<UINT>(pending.size()));
}

void CArchive::Close()
{
    if (!m_file)
        return;
    if (m_loading) {
        // What was read ahead is given back, so the file stands behind the archive's last read.
        const qsizetype unread = m_buffer.size() - m_bufferPosition;
        if (unread > 0)
            m_file->Seek(-static_cast<LONGLONG>(unread), CFile::current);
    } else {
        Flush();
    }
    m_buffer.clear();
    m_bufferPosition = 0;
    m_file = nullptr;
}

void CArchive::Abort()
{
    m_buffer.clear();
    m_bufferPosition = 0;
    m_file = nullptr;
}

void CArchive::RequireLoading() const
{
    if (!m_loading)
        throw CArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (!m_file)
        throw CArchiveException(CArchiveException::genericException, m_strFileName);
}

void CArchive::RequireStoring() const
{
    if (m_loading)
        throw CArchiveException(CArchiveException::readOnly, m_strFileName);
    if (!m_file)
        throw CArchiveException(CArchiveException::genericException, m_strFileName);
}

bool CArchive::FillBuffer(qsizetype wanted)
{
    if (m_bufferPosition > 0) {
        m_buffer.remove(0, m_bufferPosition);
        m_bufferPosition = 0;
    }
    while (m_buffer.size() < wanted) {
        const qsizetype chunk = std::max<qsizetype>(m_bufferSize, wanted - m_buffer.size());
        const qsizetype oldSize = m_buffer.size();
        m_buffer.resize(oldSize + chunk);
        const UINT read = m_file->Read(m_buffer.data() + oldSize, static_cast<UINT>(chunk));
        m_buffer.resize(oldSize + read);
        if (read == 0)
            return false;
    }
    return true;
}

UINT CArchive::Read(void* buffer, UINT count)
{
    RequireLoading();
    if (count == 0)
        return 0;
    if (m_buffer.size() - m_bufferPosition < static_cast<qsizetype>(count))
        FillBuffer(count);
    const UINT available = static_cast<UINT>(std::min<qsizetype>(count, m_buffer.size() - m_bufferPosition));
    std::memcpy(buffer, m_buffer.constData() + m_bufferPosition, available);
    m_bufferPosition += available;
    return available;
}

void CArchive::ReadExact(void* buffer, UINT count)
{
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* buffer, UINT count)
{
    RequireStoring();
    if (count == 0)
        return;
    m_buffer.append(static_cast<const char*>(buffer), count);
    if (m_buffer.size() >= m_bufferSize)
        Flush();
}

BOOL CArchive::ReadString(CString& line)
{
    RequireLoading();
    QString text;
    WORD unit = 0;
    bool readAny = false;
    while (Read(&unit, 2) == 2) {
        readAny = true;
        unit = qFromLittleEndian(unit);
        if (unit == '\n') {
            line = text;
            return TRUE;
        }
        if (unit == '\r') {
            WORD next = 0;
            if (Read(&next, 2) != 2) {
                // A carriage return at the very end ends the data, not a line.
                line = text;
                return text.isEmpty() ? FALSE : TRUE;
            }
            next = qFromLittleEndian(next);
            if (next != '\n')
                text += QChar(next);
            line = text;
            return TRUE;
        }
        text += QChar(unit);
    }
    line = text;
    return readAny ? TRUE : FALSE;
}

void CArchive::WriteString(const CString& text)
{
    for (const QChar ch : text.q())
        *this << static_cast<WORD>(ch.unicode());
}

CArchive& CArchive::operator<<(BYTE value)
{
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    const WORD stored = qToLittleEndian(value);
    Write(&stored, sizeof stored);
    return *this;
}

CArchive& CArchive::operator<<(DWORD value)
{
    const DWORD stored = qToLittleEndian(value);
    Write(&stored, sizeof stored);
    return *this;
}

CArchive& CArchive::operator<<(ULONGLONG value)
{
    const ULONGLONG stored = qToLittleEndian(value);
    Write(&stored, sizeof stored);
    return *this;
}

CArchive& CArchive::operator<<(float value)
{
    DWORD bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator<<(double value)
{
    ULONGLONG bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator<<(const CString& text)
{
    const ULONGLONG length = static_cast<ULONGLONG>(text.GetLength());
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else if (length < 0xFFFFFFFFull) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFFF)
              << length;
    }
    WriteString(text);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    ReadExact(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(char& value)
{
    BYTE byte = 0;
    *this >> byte;
    value = static_cast<char>(byte);
    return *this;
}

CArchive& CArchive::operator>>(bool& value)
{
    BYTE byte = 0;
    *this >> byte;
    value = byte != 0;
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    ReadExact(&value, sizeof value);
    value = qFromLittleEndian(value);
    return *this;
}

CArchive& CArchive::operator>>(short& value)
{
    WORD word = 0;
    *this >> word;
    value = static_cast<short>(word);
    return *this;
}

CArchive& CArchive::operator>>(QChar& value)
{
    WORD word = 0;
    *this >> word;
    value = QChar(word);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value)
{
    ReadExact(&value, sizeof value);
    value = qFromLittleEndian(value);
    return *this;
}

CArchive& CArchive::operator>>(int& value)
{
    DWORD dword = 0;
    *this >> dword;
    value = static_cast<int>(dword);
    return *this;
}

CArchive& CArchive::operator>>(ULONGLONG& value)
{
    ReadExact(&value, sizeof value);
    value = qFromLittleEndian(value);
    return *this;
}

CArchive& CArchive::operator>>(LONGLONG& value)
{
    ULONGLONG qword = 0;
    *this >> qword;
    value = static_cast<LONGLONG>(qword);
    return *this;
}

CArchive& CArchive::operator>>(float& value)
{
    DWORD bits = 0;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    ULONGLONG bits = 0;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(CString& text)
{
    bool unicode = false;
    ULONGLONG length = 0;
    BYTE byteLength = 0;
    WORD wordLength = 0;
    *this >> byteLength;
    if (byteLength < 0xFF) {
        length = byteLength;
    } else {
        *this >> wordLength;
        if (wordLength == 0xFFFE) {
            unicode = true;
            *this >> byteLength;
            if (byteLength < 0xFF) {
                length = byteLength;
                wordLength = 0;
            } else {
                *this >> wordLength;
            }
        }
        if (byteLength == 0xFF) {
            if (wordLength < 0xFFFF) {
                length = wordLength;
            } else {
                DWORD dwordLength = 0;
                *this >> dwordLength;
                if (dwordLength < 0xFFFFFFFFu) {
                    length = dwordLength;
                } else {
                    *this >> length;
                }
            }
        }
    }
    if (length > static_cast<ULONGLONG>(std::numeric_limits<int>::max()))
        throw CArchiveException(CArchiveException::badIndex, m_strFileName);

    const int unitSize = unicode ? 2 : 1;
    QByteArray bytes;
    ULONGLONG remaining = length * unitSize;
    while (remaining > 0) {
        const qsizetype chunk = static_cast<qsizetype>(std::min<ULONGLONG>(remaining, kTextChunk));
        const qsizetype oldSize = bytes.size();
        bytes.resize(oldSize + chunk);
        ReadExact(bytes.data() + oldSize, static_cast<UINT>(chunk));
        remaining -= static_cast<ULONGLONG>(chunk);
    }
    if (!unicode) {
        text = AnsiToUnicode(bytes);
        return *this;
    }
    QString units(static_cast<qsizetype>(length), Qt::Uninitialized);
    for (qsizetype i = 0; i < units.size(); ++i)
        units[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
    text = units;
    return *this;
}

void CArchive::WriteCount(ULONGLONG count)
{
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (count < 0xFFFFFFFFull) {
        *this << static_cast<DWORD>(count);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << count;
}

ULONGLONG CArchive::ReadCount()
{
    WORD wordCount = 0;
    *this >> wordCount;
    if (wordCount != 0xFFFF)
        return wordCount;
    DWORD dwordCount = 0;
    *this >> dwordCount;
    if (dwordCount != 0xFFFFFFFFu)
        return dwordCount;
    ULONGLONG count = 0;
    *this >> count;
    return count;
}

DWORD CArchive::NextMapIndex()
{
    if (m_mapCount >= kMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex, m_strFileName);
    return m_mapCount++;
}

void CArchive::WriteIndexTag(DWORD index, bool isClass)
{
    if (index < kBigObjectTag) {
        *this << static_cast<WORD>(isClass ? (kClassTag | index) : index);
        return;
    }
    *this << kBigObjectTag << static_cast<DWORD>(isClass ? (kBigClassTag | index) : index);
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass)
{
    RequireStoring();
    if (!runtimeClass || !runtimeClass->IsSerializable())
        throw CArchiveException(CArchiveException::badClass, m_strFileName);
    const auto found = m_storeMap.constFind(runtimeClass);
    if (found != m_storeMap.constEnd()) {
        WriteIndexTag(found.value(), true);
        return;
    }
    *this << kNewClassTag;
    runtimeClass->Store(*this);
    m_storeMap.insert(runtimeClass, NextMapIndex());
}

void CArchive::WriteTemporaryObject(std::unique_ptr<CObject> object)
{
    WriteObject(object.get());
    m_temporaryObjects.push_back(std::move(object));
}

void CArchive::WriteObject(const CObject* object)
{
    RequireStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    const auto found = m_storeMap.constFind(object);
    if (found != m_storeMap.constEnd()) {
        WriteIndexTag(found.value(), false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    m_storeMap.insert(object, NextMapIndex());
    const_cast<CObject*>(object)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requestedClass, UINT* schema, DWORD* objectTag)
{
    RequireLoading();
    WORD wordTag = 0;
    *this >> wordTag;
    DWORD tag = 0;
    if (wordTag == kBigObjectTag)
        *this >> tag;
    else
        tag = (static_cast<DWORD>(wordTag & kClassTag) << 16) | (wordTag & ~kClassTag & 0xFFFF);

    if (!(tag & kBigClassTag)) {
        if (!objectTag)
            throw CArchiveException(CArchiveException::badIndex, m_strFileName);
        *objectTag = tag;
        return nullptr;
    }

    CRuntimeClass* runtimeClass = nullptr;
    UINT storedSchema = 0;
    if (wordTag == kNewClassTag) {
        WORD schemaWord = 0;
        WORD nameLength = 0;
        *this >> schemaWord >> nameLength;
        if (nameLength > kMaxClassNameLength)
            throw CArchiveException(CArchiveException::badClass, m_strFileName);
        char name[kMaxClassNameLength + 1] = {};
        ReadExact(name, nameLength);
        runtimeClass = CRuntimeClass::FromName(name);
        if (!runtimeClass || !runtimeClass->IsSerializable() || !runtimeClass->m_pfnCreateObject)
            throw CArchiveException(CArchiveException::badClass, m_strFileName);
        storedSchema = schemaWord;
        if ((runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA) != storedSchema &&
            !(runtimeClass->m_wSchema & VERSIONABLE_SCHEMA))
            throw CArchiveException(CArchiveException::badSchema, m_strFileName);
        NextMapIndex();
        m_loadArray.push_back({runtimeClass, true, storedSchema});
    } else {
        const DWORD classIndex = tag & ~kBigClassTag;
        if (classIndex == 0 || classIndex >= m_loadArray.size() || !m_loadArray[classIndex].isClass)
            throw CArchiveException(CArchiveException::badIndex, m_strFileName);
        runtimeClass = static_cast<CRuntimeClass*>(m_loadArray[classIndex].pointer);
        storedSchema = m_loadArray[classIndex].schema;
    }

    if (requestedClass && !runtimeClass->IsDerivedFrom(requestedClass))
        throw CArchiveException(CArchiveException::badClass, m_strFileName);
    if (schema)
        *schema = storedSchema;
    else
        m_objectSchema = storedSchema;
    return runtimeClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requestedClass)
{
    UINT schema = 0;
    DWORD tag = 0;
    CRuntimeClass* runtimeClass = ReadClass(requestedClass, &schema, &tag);
    if (!runtimeClass) {
        if (tag >= m_loadArray.size() || m_loadArray[tag].isClass)
            throw CArchiveException(CArchiveException::badIndex, m_strFileName);
        auto* object = static_cast<CObject*>(m_loadArray[tag].pointer);
        if (object && requestedClass && !object->IsKindOf(requestedClass))
            throw CArchiveException(CArchiveException::badClass, m_strFileName);
        return object;
    }

    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    if (!object)
        throw CArchiveException(CArchiveException::badClass, m_strFileName);
    // Entered before it reads itself, so that references to it from inside resolve.
    NextMapIndex();
    const size_t index = m_loadArray.size();
    m_loadArray.push_back({object.get(), false, 0});
    const UINT savedSchema = m_objectSchema;
    m_objectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The half-read object belongs to no one: it is freed, and nothing may refer to it any longer.
        m_loadArray[index].pointer = nullptr;
        m_objectSchema = savedSchema;
        throw;
    }
    m_objectSchema = savedSchema;
    return object.release();
}

CObject* ReadArchivedObject(CArchive& archive, const CRuntimeClass* requestedClass)
{
    return archive.ReadObject(requestedClass);
}
