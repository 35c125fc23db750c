#include "platform/CArchive.h"

#include "platform/AnsiCodePage.h"
#include "platform/CFile.h"
#include "platform/CMemFile.h"
#include "platform/CObArray.h"
#include "platform/CObject.h"

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>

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
// Texts up to this many units are compared with the recent ones before a copy is made.
constexpr size_t kRecentTextUnits = 64;
// Every object or class of the data takes at least its two-byte tag; a record of a few numbers and texts
// takes some tens of bytes. A load from memory reserves its table for one entry in this many bytes left.
constexpr ULONGLONG kBytesPerLoadEntry = 32;
// The largest table that a thread keeps for its next load: one for a folder of some thousand documents.
constexpr size_t kMaxSpareLoadEntries = 1 << 14;
constexpr size_t kMaxSpareReadFrames = 64;
constexpr size_t kMaxSpareBuffer = 1 << 16;
// How far UntakenElementIndex looks from where it starts: past the objects inside one element.
constexpr size_t kElementScan = 256;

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
    if (m_loading)
        TakeSpareTables();
    m_loadArray.push_back({nullptr, false, 0, LoadState::gone, kNoIndex});
    if (!file)
        return;
    // Room for one more scalar or text unit past the flush point.
    m_storage.resize(static_cast<size_t>(m_bufferSize) + 16);
    if (!m_loading) {
        m_writePosition = BufferStart();
        m_writeLimit = BufferStart() + m_bufferSize;
    }
}

// An open reads a thousand folder files one after the other: each load starts with the tables of the one
// before, emptied, instead of growing its own from nothing.
struct CArchive::SpareTables
{
    std::vector<LoadedEntry> entries;
    std::vector<ReadFrame> frames;
    std::vector<char> storage;
};

CArchive::SpareTables& CArchive::Spare() noexcept
{
    thread_local SpareTables spare;
    return spare;
}

void CArchive::TakeSpareTables()
{
    SpareTables& spare = Spare();
    m_loadArray.swap(spare.entries);
    m_reading.swap(spare.frames);
    m_storage.swap(spare.storage);
    if (const auto* memory = dynamic_cast<const CMemFile*>(m_file)) {
        const ULONGLONG length = memory->GetLength();
        const ULONGLONG position = memory->GetPosition();
        try {
            if (position < length)
                m_loadArray.reserve(static_cast<size_t>((length - position) / kBytesPerLoadEntry) + 1);
        } catch (const std::bad_alloc&) {
            // The table grows as the entries come, as it would without the reserve.
        }
    }
}

void CArchive::KeepSpareTables() noexcept
{
    SpareTables& spare = Spare();
    // Kept when they hold more than the spare ones, up to a folder's worth: a thread holds no more.
    if (m_loadArray.capacity() <= kMaxSpareLoadEntries && m_loadArray.capacity() > spare.entries.capacity()) {
        m_loadArray.clear();
        m_loadArray.swap(spare.entries);
    }
    if (m_reading.capacity() <= kMaxSpareReadFrames && m_reading.capacity() > spare.frames.capacity()) {
        m_reading.clear();
        m_reading.swap(spare.frames);
    }
    if (m_storage.capacity() <= kMaxSpareBuffer && m_storage.capacity() > spare.storage.capacity()) {
        m_storage.clear();
        m_storage.swap(spare.storage);
    }
}

void CArchive::ResetBuffer()
{
    m_readPosition = m_readEnd = nullptr;
    m_writePosition = m_writeLimit = nullptr;
}

CArchive::~CArchive()
{
    if (m_loading)
        FreeAbandonedElements();
    if (m_file) {
        if (!m_loading && (m_noFlushOnDelete || std::uncaught_exceptions() > m_exceptionsAtStart)) {
            Abort();
        } else {
            try {
                Close();
            } catch (...) {
                // A destructor cannot report; callers that need to know close the archive themselves.
                m_file = nullptr;
            }
        }
    }
    if (m_loading)
        KeepSpareTables();
}

UINT CArchive::GetObjectSchema()
{
    const UINT schema = m_objectSchema;
    m_objectSchema = static_cast<UINT>(-1);
    return schema;
}

void CArchive::Flush()
{
    if (!m_file || m_loading || m_writePosition == BufferStart())
        return;
    // Emptied before the write, so that a failed write is not written again.
    const auto pending = static_cast<UINT>(m_writePosition - BufferStart());
    m_writePosition = BufferStart();
    m_file->Write(BufferStart(), pending);
}

void CArchive::Close()
{
    if (!m_file)
        return;
    if (m_loading) {
        // What was read ahead is given back, so the file stands behind the archive's last read.
        const qsizetype unread = m_readEnd - m_readPosition;
        if (unread > 0)
            m_file->Seek(-static_cast<LONGLONG>(unread), CFile::current);
    } else {
        Flush();
    }
    ResetBuffer();
    m_file = nullptr;
}

void CArchive::Abort()
{
    ResetBuffer();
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

bool CArchive::FillBuffer(size_t wanted)
{
    size_t held = m_readPosition ? static_cast<size_t>(m_readEnd - m_readPosition) : 0;
    if (held > 0 && m_readPosition != BufferStart())
        std::memmove(BufferStart(), m_readPosition, held);
    m_readPosition = BufferStart();
    m_readEnd = BufferStart() + held;
    while (held < wanted) {
        const size_t chunk = std::max<size_t>(static_cast<size_t>(m_bufferSize), wanted - held);
        if (m_storage.size() < held + chunk) {
            m_storage.resize(held + chunk);
            m_readPosition = BufferStart();
            m_readEnd = BufferStart() + held;
        }
        const UINT read = m_file->Read(BufferStart() + held, static_cast<UINT>(chunk));
        held += read;
        m_readEnd = BufferStart() + held;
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
    if (!m_readPosition || static_cast<size_t>(m_readEnd - m_readPosition) < count)
        FillBuffer(count);
    const auto available = static_cast<UINT>(std::min<size_t>(count, m_readEnd - m_readPosition));
    std::memcpy(buffer, m_readPosition, available);
    m_readPosition += available;
    return available;
}

void CArchive::ReadExactSlow(void* buffer, UINT count)
{
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* buffer, UINT count)
{
    RequireStoring();
    if (count == 0)
        return;
    const auto pending = static_cast<size_t>(m_writePosition - BufferStart());
    if (m_storage.size() < pending + count) {
        m_storage.resize(pending + count);
        m_writePosition = BufferStart() + pending;
        m_writeLimit = BufferStart() + m_bufferSize;
    }
    std::memcpy(m_writePosition, buffer, count);
    m_writePosition += count;
    if (m_writePosition - BufferStart() >= m_bufferSize)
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
    const qsizetype length = text.q().size();
    if (length == 0)
        return;
    RequireStoring();
    const ushort* units = text.q().utf16();
    // Unit by unit, the buffer is flushed as soon as it reaches its size: in pieces up to that point.
    for (qsizetype done = 0; done < length;) {
        const auto pending = static_cast<qsizetype>(m_writePosition - BufferStart());
        const qsizetype toFlushPoint = std::max<qsizetype>(1, (m_bufferSize - pending + 1) / 2);
        const qsizetype piece = std::min(toFlushPoint, length - done);
        if (static_cast<qsizetype>(m_storage.size()) < pending + 2 * piece) {
            m_storage.resize(static_cast<size_t>(pending + 2 * piece));
            m_writePosition = BufferStart() + pending;
            m_writeLimit = BufferStart() + m_bufferSize;
        }
        qToLittleEndian<quint16>(units + done, piece, m_writePosition);
        m_writePosition += 2 * piece;
        done += piece;
        if (m_writePosition - BufferStart() >= m_bufferSize)
            Flush();
    }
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
    // The usual form: a short text of UTF-16 units (marker FF FE FF and a length byte) whose units are
    // in the buffer already.
    if (m_readEnd - m_readPosition >= 4) {
        const auto* head = reinterpret_cast<const unsigned char*>(m_readPosition);
        const size_t length = head[3];
        if (head[0] == 0xFF && head[1] == 0xFE && head[2] == 0xFF && length < 0xFF && length <= kRecentTextUnits &&
            static_cast<size_t>(m_readEnd - m_readPosition) >= 4 + length * 2) {
            const char* units = m_readPosition + 4;
            m_readPosition = units + length * 2;
            if (length == 0) {
                // Empty, not null, as a text read by length; it holds no storage to share.
                static const QString empty(0, Qt::Uninitialized);
                text = empty;
                return *this;
            }
            char16_t first = 0;
            std::memcpy(&first, units, sizeof first);
            first = qFromLittleEndian(first);
            QString& recent = m_recentTexts[(length + first) % m_recentTexts.size()];
            if (recent.size() == qsizetype(length) && std::memcmp(recent.constData(), units, length * 2) == 0 &&
                Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
                text = recent;
                return *this;
            }
            QString read(static_cast<qsizetype>(length), Qt::Uninitialized);
            std::memcpy(read.data(), units, length * 2);
            if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
                for (QChar& unit : read)
                    unit = QChar(qFromLittleEndian(unit.unicode()));
            }
            recent = read;
            text = std::move(read);
            return *this;
        }
    }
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
    if (unicode && length * 2 <= static_cast<ULONGLONG>(kTextChunk)) {
        // Short enough to be read into the text at once.
        QString units(static_cast<qsizetype>(length), Qt::Uninitialized);
        if (length > 0)
            ReadExact(units.data(), static_cast<UINT>(length * 2));
        if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
            for (QChar& unit : units)
                unit = QChar(qFromLittleEndian(unit.unicode()));
        }
        text = std::move(units);
        return *this;
    }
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
    if (const DWORD* found = m_storeMap.Find(runtimeClass)) {
        WriteIndexTag(*found, true);
        return;
    }
    *this << kNewClassTag;
    runtimeClass->Store(*this);
    m_storeMap.Insert(runtimeClass, NextMapIndex());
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
    if (const DWORD* found = m_storeMap.Find(object)) {
        WriteIndexTag(*found, false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    m_storeMap.Insert(object, NextMapIndex());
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
        m_loadArray.push_back({runtimeClass, true, storedSchema, LoadState::owned, kNoIndex});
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

CObject* CArchive::ReadObject(const CRuntimeClass* requestedClass, bool* isNew)
{
    if (isNew)
        *isNew = false;
    UINT schema = 0;
    DWORD tag = 0;
    CRuntimeClass* runtimeClass = ReadClass(requestedClass, &schema, &tag);
    if (!runtimeClass) {
        if (tag >= m_loadArray.size() || m_loadArray[tag].isClass)
            throw CArchiveException(CArchiveException::badIndex, m_strFileName);
        auto* object = m_loadArray[tag].state == LoadState::skipped ? MakeSkippedArray(tag)
                                                                     : static_cast<CObject*>(m_loadArray[tag].pointer);
        if (object && requestedClass && !object->IsKindOf(requestedClass))
            throw CArchiveException(CArchiveException::badClass, m_strFileName);
        return object;
    }
    if (m_reading.size() >= kMaxObjectDepth)
        throw CArchiveException(CArchiveException::badIndex, m_strFileName);

    LoadedObjectPtr object(runtimeClass->CreateObject());
    if (!object)
        throw CArchiveException(CArchiveException::badClass, m_strFileName);
    // Entered before it reads itself, so that references to it from inside resolve.
    NextMapIndex();
    const size_t index = m_loadArray.size();
    m_loadArray.push_back({object.get(), false, 0, LoadState::reading, kNoIndex});
    m_goneFrom = kNoIndex;
    m_reading.push_back({index, object->IsKindOf(RUNTIME_CLASS(CObArray))});
    const UINT savedSchema = m_objectSchema;
    m_objectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        m_reading.pop_back();
        m_objectSchema = savedSchema;
        // The half-read object belongs to no one: it goes, with what was made for it, and nothing may
        // refer to any of it any longer.
        FreeFailedRead(index);
        throw;
    }
    m_reading.pop_back();
    m_objectSchema = savedSchema;
    HandOver(index);
    if (isNew)
        *isNew = true;
    return object.release();
}

bool CArchive::SkipEmptyArray(const CRuntimeClass* requestedClass)
{
    RequireLoading();
    if (m_reading.size() >= kMaxObjectDepth || m_mapCount >= kMaxMapCount)
        return false;
    // The longest form: the word 0x7FFF, the class's dword and the count word.
    constexpr size_t kLongest = 8;
    if (!m_readPosition || static_cast<size_t>(m_readEnd - m_readPosition) < kLongest)
        FillBuffer(kLongest);
    const size_t available = m_readPosition ? static_cast<size_t>(m_readEnd - m_readPosition) : 0;
    if (available < 4)
        return false;
    const WORD wordTag = qFromLittleEndian<WORD>(m_readPosition);
    size_t used = 2;
    DWORD tag = 0;
    if (wordTag == kBigObjectTag) {
        if (available < 8)
            return false;
        tag = qFromLittleEndian<DWORD>(m_readPosition + 2);
        used = 6;
    } else if (wordTag == kNewClassTag) {
        return false;
    } else {
        tag = (static_cast<DWORD>(wordTag & kClassTag) << 16) | (wordTag & ~kClassTag & 0xFFFF);
    }
    if (!(tag & kBigClassTag))
        return false;
    const DWORD classIndex = tag & ~kBigClassTag;
    if (classIndex == 0 || classIndex >= m_loadArray.size() || !m_loadArray[classIndex].isClass)
        return false;
    const auto* runtimeClass = static_cast<const CRuntimeClass*>(m_loadArray[classIndex].pointer);
    if (runtimeClass != RUNTIME_CLASS(CObArray) || (requestedClass && !runtimeClass->IsDerivedFrom(requestedClass)))
        return false;
    // The count: an empty array is the word 0.
    if (qFromLittleEndian<WORD>(m_readPosition + used) != 0)
        return false;
    m_readPosition += used + 2;
    NextMapIndex();
    const size_t index = m_loadArray.size();
    m_loadArray.push_back({nullptr, false, 0, LoadState::skipped, CurrentReader()});
    m_goneFrom = kNoIndex;
    if (m_reading.empty())
        m_lastReceivedOutside = index;
    else
        m_reading.back().lastReceived = index;
    return true;
}

// A skipped array named again: made now, empty and given back as the reader left it.
CObject* CArchive::MakeSkippedArray(size_t index)
{
    LoadedObjectPtr array(new CObArray);
    CObject* object = array.get();
    // Every address read so far is entered first, so that the table answers this entry for the new one.
    IndexLoadedObjects();
    m_discarded.push_back(std::move(array));
    LoadedEntry& entry = m_loadArray[index];
    entry.pointer = object;
    entry.state = LoadState::discarded;
    m_loadIndex.Insert(object, index);
    return object;
}

void CArchive::HandOver(size_t index)
{
    LoadedEntry& entry = m_loadArray[index];
    if (m_reading.empty()) {
        entry.state = LoadState::owned;
        entry.SetHolder(kNoIndex);
        m_lastReceivedOutside = index;
        return;
    }
    ReadFrame& receiver = m_reading.back();
    entry.state = receiver.isArray ? LoadState::unowned : LoadState::owned;
    entry.SetHolder(receiver.index);
    receiver.lastReceived = index;
}

void CArchive::IndexLoadedObjects() const
{
    const size_t end = m_loadArray.size();
    if (m_indexedEntries >= end)
        return;
    m_loadIndex.Reserve(end - m_indexedEntries);
    constexpr size_t kLookAhead = 16;
    for (size_t ahead = m_indexedEntries; ahead < std::min(end, m_indexedEntries + kLookAhead); ++ahead)
        m_loadIndex.Prefetch(m_loadArray[ahead].pointer);
    for (size_t index = m_indexedEntries; index < end; ++index) {
        if (index + kLookAhead < end)
            m_loadIndex.Prefetch(m_loadArray[index + kLookAhead].pointer);
        const LoadedEntry& entry = m_loadArray[index];
        if (!entry.isClass && entry.pointer)
            m_loadIndex.Insert(entry.pointer, index);
    }
    m_indexedEntries = end;
}

size_t CArchive::LoadIndexOf(const CObject* object) const
{
    if (!object)
        return kNoIndex;
    // The object the current reader received last is the latest entry of its address: every entry made
    // after it was made inside it while it lived, or freed and cleared after a failed read. Asked for
    // each list a reader gives back, it needs no table.
    if (const size_t last = LastReceived(); last != kNoIndex && m_loadArray[last].pointer == object)
        return last;
    if (m_indexedEntries < m_loadArray.size()) {
        if (const size_t element = UntakenElementIndex(object); element != kNoIndex)
            return element;
    }
    IndexLoadedObjects();
    const size_t* found = m_loadIndex.Find(object);
    return found ? *found : kNoIndex;
}

// A reader asks about the elements of the list it received last, in list order: each is found a few
// entries after the one before, or after the list itself, without the table of every address. Such an
// element lives, as nobody owns it yet, so no later entry shares its address: its entry is the latest.
// Anything else (an element read before, one taken already) is left to the table.
size_t CArchive::UntakenElementIndex(const CObject* object) const
{
    const size_t array = LastReceived();
    const size_t end = m_loadArray.size();
    if (array == kNoIndex)
        return kNoIndex;
    const auto untaken = [&](size_t index) {
        const LoadedEntry& entry = m_loadArray[index];
        return !entry.isClass && entry.state == LoadState::unowned && entry.Holder() == array;
    };
    const bool hinted = m_elementHint > array && m_elementHint < end;
    if (hinted && m_loadArray[m_elementHint].pointer == object)
        return untaken(m_elementHint) ? m_elementHint : kNoIndex;
    for (const size_t from : {hinted ? m_elementHint + 1 : array + 1, array + 1}) {
        for (size_t index = from; index < std::min(end, from + kElementScan); ++index) {
            if (m_loadArray[index].pointer != object)
                continue;
            if (!untaken(index))
                return kNoIndex;
            m_elementHint = index;
            return index;
        }
        if (!hinted)
            break;
    }
    return kNoIndex;
}

bool CArchive::CanTakeObject(const CObject* object) const
{
    return CanTakeAt(LoadIndexOf(object));
}

bool CArchive::CanTakeAt(size_t index) const
{
    const size_t array = LastReceived();
    if (index == kNoIndex || array == kNoIndex)
        return false;
    const LoadedEntry& entry = m_loadArray[index];
    const LoadedEntry& arrayEntry = m_loadArray[array];
    const bool ownArray = arrayEntry.state == LoadState::owned && arrayEntry.Holder() == CurrentReader();
    if (entry.state == LoadState::released)
        return ownArray;
    return entry.state == LoadState::unowned && entry.Holder() == array && ownArray;
}

namespace {

LoadedObjectPtr TakeOutOf(std::vector<LoadedObjectPtr>& objects, const CObject* object)
{
    for (auto held = objects.begin(); held != objects.end(); ++held) {
        if (held->get() == object) {
            LoadedObjectPtr taken = std::move(*held);
            objects.erase(held);
            return taken;
        }
    }
    return nullptr;
}

} // namespace

bool CArchive::ReleaseObject(CObject* object)
{
    const size_t index = LoadIndexOf(object);
    if (index == kNoIndex)
        return false;
    LoadedEntry& entry = m_loadArray[index];
    if (entry.state != LoadState::owned || entry.Holder() != CurrentReader())
        return false;
    m_released.emplace_back(object);
    entry.state = LoadState::released;
    entry.SetHolder(kNoIndex);
    return true;
}

bool CArchive::IsHeldObject(const CObject* object) const
{
    const size_t index = LoadIndexOf(object);
    if (index == kNoIndex)
        return false;
    const LoadState state = m_loadArray[index].state;
    return state == LoadState::owned || state == LoadState::reading || state == LoadState::unowned;
}

bool CArchive::TakeObject(CObject* object)
{
    const size_t index = LoadIndexOf(object);
    if (!CanTakeAt(index))
        return false;
    LoadedEntry& entry = m_loadArray[index];
    if (entry.state == LoadState::released)
        static_cast<void>(TakeOutOf(m_released, object).release());
    entry.state = LoadState::owned;
    entry.SetHolder(CurrentReader());
    return true;
}

bool CArchive::DiscardObject(CObject* object)
{
    const size_t index = LoadIndexOf(object);
    if (index == kNoIndex)
        return false;
    LoadedEntry& entry = m_loadArray[index];
    const bool owned = entry.state == LoadState::owned && entry.Holder() == CurrentReader();
    if (!owned && !CanTakeObject(object))
        return false;
    if (entry.state == LoadState::released)
        m_discarded.push_back(TakeOutOf(m_released, object));
    else
        m_discarded.emplace_back(object);
    entry.state = LoadState::discarded;
    return true;
}

// Elements made for an array that was given back, or for an array such an element is, were never taken
// and have no owner: they go when the archive ends, as the given-back objects do.
void CArchive::FreeAbandonedElements() noexcept
{
    std::vector<bool> abandoned;
    try {
        abandoned.assign(m_loadArray.size(), false);
    } catch (...) {
        // Out of memory: they stay unfreed.
        return;
    }
    for (size_t index = 0; index < m_loadArray.size(); ++index) {
        const LoadedEntry& entry = m_loadArray[index];
        if (entry.isClass || !entry.pointer || entry.state != LoadState::unowned)
            continue;
        const size_t holder = entry.Holder();
        // A holder is entered before the elements made for it.
        if (holder == kNoIndex || holder >= index)
            continue;
        abandoned[index] = m_loadArray[holder].state == LoadState::discarded || abandoned[holder];
    }
    for (size_t index = m_loadArray.size(); index-- > 0;) {
        if (!abandoned[index])
            continue;
        LoadedEntry& entry = m_loadArray[index];
        FreeLoadedObject(static_cast<CObject*>(entry.pointer));
        entry.pointer = nullptr;
        entry.state = LoadState::gone;
    }
}

// Whether the object at index was made for the failed read and nobody took it: it or the arrays that
// hold it, up to the failed object or up to an array that its reader gave back, belong to nobody. Such an
// array goes when the archive ends, but never with its elements, and after the failed read nothing can
// take them any longer.
bool CArchive::MadeForFailedRead(size_t index, size_t failed) const
{
    if (m_loadArray[index].state != LoadState::unowned)
        return false;
    for (size_t holder = m_loadArray[index].Holder(); holder != kNoIndex && holder >= failed;
         holder = m_loadArray[holder].Holder()) {
        if (holder == failed)
            return true;
        const LoadState state = m_loadArray[holder].state;
        if (state == LoadState::discarded)
            return true;
        if (state != LoadState::unowned)
            return false;
    }
    return false;
}

void CArchive::FreeFailedRead(size_t failed) noexcept
{
    try {
        IndexLoadedObjects();
    } catch (...) {
        // Out of memory: what is indexed is cleared below; the rest is entered by the next lookup.
    }
    // What a deeper failed read left behind is gone already.
    const size_t end = m_goneFrom != kNoIndex && m_goneFrom > failed ? m_goneFrom : m_loadArray.size();
    for (size_t index = end; index-- > failed + 1;) {
        const LoadedEntry& entry = m_loadArray[index];
        if (!entry.isClass && entry.pointer && MadeForFailedRead(index, failed))
            FreeLoadedObject(static_cast<CObject*>(entry.pointer));
    }
    // The failed object itself is freed by the caller; owned objects went with their owners.
    for (size_t index = failed; index < end; ++index) {
        LoadedEntry& entry = m_loadArray[index];
        if (entry.isClass)
            continue;
        if (entry.pointer) {
            const size_t* found = m_loadIndex.Find(entry.pointer);
            if (found && *found == index)
                m_loadIndex.Erase(entry.pointer);
        }
        entry.pointer = nullptr;
        entry.state = LoadState::gone;
    }
    m_goneFrom = failed;
}

CObject* ReadArchivedObject(CArchive& archive, const CRuntimeClass* requestedClass)
{
    return archive.ReadObject(requestedClass);
}
