#pragma once
// The archive: objects, numbers and texts written to and read from a CFile in the byte form of the
// program's project and folder files.
//
// Numbers are little-endian. A text is the byte 0xFF and the word 0xFFFE (UTF-16 follows), then its
// length in code units (a byte below 0xFF; else 0xFF and a word below 0xFFFE; else also the word 0xFFFF
// and a dword below 0xFFFFFFFF; else also the dword 0xFFFFFFFF and a qword), then the UTF-16LE code
// units. A text stored without the marker is 8-bit text in the ANSI code page (Windows-1252).
//
// An object written through an object reference is preceded by its class tag: the word 0xFFFF, the class
// schema word, the name length word and the name, the first time its class appears, later 0x8000 plus the
// class's index; an object written before is written as its index alone; a null object as the word 0.
// Classes and objects share one index count from 1; indices from 0x7FFF on are the word 0x7FFF followed by
// a dword (0x80000000 plus the index for a class). Reading makes each object by its class name and raises
// CArchiveException for an unknown class, a schema the class does not know, a bad index, objects nested
// too deep, or data that ends too early; it never misreads.
//
// An archive whose file name is "." is a copy archive: objects use it to copy and compare themselves
// through a memory file.

#include "platform/CArchiveException.h"
#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/DeferredObjectFrees.h"
#include "platform/PointerIndexMap.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QHash>
#include <QtEndian>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

class CFile;

class CArchive
{
public:
    enum Mode : UINT
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Closes: a storing archive writes what it holds, unless an exception passes or bNoFlushOnDelete is set;
    // a loading archive gives back to the file what it read ahead.
    ~CArchive();

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    // "." marks a copy archive.
    const CString& GetFileName() const { return m_strFileName; }
    void SetFileName(const CString& fileName) { m_strFileName = fileName; }
    bool IsCopyArchive() const { return m_strFileName.GetLength() == 1 && m_strFileName.q().front() == u'.'; }

    // The schema of the object being read, as stored; for classes with VERSIONABLE_SCHEMA.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_objectSchema = schema; }

    // Writes what the buffer holds to the file.
    void Flush();
    // Flushes and detaches from the file; the file stays open.
    void Close();
    // Detaches without writing what the buffer holds.
    void Abort();

    // Raw bytes. Read answers the number of bytes read, fewer at the end of the data.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    // One line of 16-bit code units: it ends at a line feed, or at a carriage return together with the
    // unit after it; a trailing line feed is dropped. False when nothing could be read.
    BOOL ReadString(CString& line);
    // The code units of the text, without a terminator or line end.
    void WriteString(const CString& text);

    CArchive& operator<<(BYTE value) { return WriteScalar(value); }
    CArchive& operator<<(char value) { return *this << static_cast<BYTE>(value); }
    CArchive& operator<<(bool value) { return *this << static_cast<BYTE>(value ? 1 : 0); }
    CArchive& operator<<(WORD value) { return WriteScalar(qToLittleEndian(value)); }
    CArchive& operator<<(short value) { return *this << static_cast<WORD>(value); }
    CArchive& operator<<(QChar value) { return *this << static_cast<WORD>(value.unicode()); }
    CArchive& operator<<(DWORD value) { return WriteScalar(qToLittleEndian(value)); }
    CArchive& operator<<(int value) { return *this << static_cast<DWORD>(value); }
    CArchive& operator<<(ULONGLONG value) { return WriteScalar(qToLittleEndian(value)); }
    CArchive& operator<<(LONGLONG value) { return *this << static_cast<ULONGLONG>(value); }
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    CArchive& operator<<(const CString& text);
    CArchive& operator<<(const CObject* object)
    {
        WriteObject(object);
        return *this;
    }
    // Any other pointer (a character literal included) would silently be written as a bool.
    template <class T>
    requires(!std::is_convertible_v<T*, const CObject*>) CArchive& operator<<(T*) = delete;

    CArchive& operator>>(BYTE& value) { return ReadScalar(value); }
    CArchive& operator>>(char& value) { return ReadAs<BYTE>(value); }
    CArchive& operator>>(bool& value)
    {
        BYTE byte = 0;
        ReadScalar(byte);
        value = byte != 0;
        return *this;
    }
    CArchive& operator>>(WORD& value) { return ReadAs<WORD>(value); }
    CArchive& operator>>(short& value) { return ReadAs<WORD>(value); }
    CArchive& operator>>(QChar& value)
    {
        WORD word = 0;
        ReadAs<WORD>(word);
        value = QChar(word);
        return *this;
    }
    CArchive& operator>>(DWORD& value) { return ReadAs<DWORD>(value); }
    CArchive& operator>>(int& value) { return ReadAs<DWORD>(value); }
    CArchive& operator>>(ULONGLONG& value) { return ReadAs<ULONGLONG>(value); }
    CArchive& operator>>(LONGLONG& value) { return ReadAs<ULONGLONG>(value); }
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(CString& text);
    CArchive& operator>>(CObject*& object)
    {
        object = ReadObject(nullptr);
        return *this;
    }
    CArchive& operator>>(const CObject*& object)
    {
        object = ReadObject(nullptr);
        return *this;
    }

    void WriteObject(const CObject* object);
    // Writes an object made only for this write. The archive keeps it until the archive ends, so that no
    // later object can take its address while back references may still name it.
    void WriteTemporaryObject(std::unique_ptr<CObject> object);
    // The next object; with a requested class, an object of another class raises badClass. isNew, when
    // given, tells whether this read made the object: false for null and for a back reference.
    CObject* ReadObject(const CRuntimeClass* requestedClass, bool* isNew = nullptr);

    // Ownership of what a load makes. The reader whose Serialize receives a new object from ReadObject
    // owns it (the caller owns what a read outside every Serialize answers); a back reference is never
    // ownership. An object array owns no element: an element made for an array belongs to nobody until
    // the reader that received the array takes it. When a read fails, the archive frees the object that
    // failed and every element made for it that nobody took; owners free the rest in their destructors.
    //
    // Whether the object is an element that this archive made for the array the current reader received
    // last, and nobody has taken it: the only kind of element a reader may keep as its own.
    bool CanTakeObject(const CObject* object) const;
    // Takes such an element for the current reader; false, and nothing done, for any other object.
    bool TakeObject(CObject* object);
    // Gives back an object that the current reader owns or could take and does not keep. The archive
    // frees it when it ends, so that back references read until then still name a live object; with it the
    // elements made for it that nobody took, when it is an array.
    bool DiscardObject(CObject* object);
    // Gives up an object that the current reader owns and does not keep, for a later array of the load
    // to take: a reader that met an object before its real owner did. The archive frees it when it
    // ends unless a reader took it by then.
    bool ReleaseObject(CObject* object);
    // Whether the object read so far belongs to a reader, is being read, or waits in an array for its
    // reader: false for one given up or freed, which a link must not keep.
    bool IsHeldObject(const CObject* object) const;
    // Whether this storing archive has written the object, so that writing it again is a back reference.
    bool HasStored(const CObject* object) const { return object && m_storeMap.Find(object) != nullptr; }

    // Reads the next object when it is an empty object array of exactly the class CObArray that the
    // current reader would give back at once: it counts as made, received and given back, and is made
    // only when a later back reference names it. False, with nothing read, for anything else.
    bool SkipEmptyArray(const CRuntimeClass* requestedClass);

    // Objects read inside objects: one nested deeper raises badIndex before the stack runs out. A project
    // tree of 10,000 levels, each an entry and its child list, reads at the limit.
    static constexpr size_t kMaxObjectDepth = 20000;

    void WriteClass(const CRuntimeClass* runtimeClass);
    // The class of the next class tag. With objectTag given, an object reference instead answers null and
    // its index in *objectTag; without it, an object reference raises badIndex.
    CRuntimeClass* ReadClass(const CRuntimeClass* requestedClass = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);

    // An element count: a word below 0xFFFF, else 0xFFFF and a dword, from 0xFFFFFFFF on also a qword.
    void WriteCount(ULONGLONG count);
    ULONGLONG ReadCount();

    // The file name "." marks a copy archive.
    CString m_strFileName;

private:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    enum class LoadState : unsigned char
    {
        reading,   // its Serialize runs
        unowned,   // an element made for the array at holder, not taken
        owned,     // by the object at holder, or by the caller (kNoIndex)
        discarded, // kept by the archive until it ends
        released,  // given up by its reader for a later array to take; freed at the end otherwise
        gone,      // freed after a failed read
        skipped    // an empty array given back by its reader, not made (SkipEmptyArray)
    };

    // Kept small, as a load makes one for every object: indices stay below kMaxMapCount and stored
    // schemas are words.
    struct LoadedEntry
    {
        LoadedEntry(void* object, bool classEntry, UINT storedSchema, LoadState loadState, size_t holderIndex)
            : pointer(object), storedHolder(StoredIndex(holderIndex)),
              schema(static_cast<WORD>(storedSchema)), state(loadState), isClass(classEntry)
        {
        }
        size_t Holder() const { return storedHolder == kNoStoredIndex ? kNoIndex : storedHolder; }
        void SetHolder(size_t index) { storedHolder = StoredIndex(index); }

        void* pointer;
        std::uint32_t storedHolder;
        WORD schema;
        LoadState state;
        bool isClass;

    private:
        static constexpr std::uint32_t kNoStoredIndex = 0xFFFFFFFFu;
        static std::uint32_t StoredIndex(size_t index)
        {
            return index == kNoIndex ? kNoStoredIndex : static_cast<std::uint32_t>(index);
        }
    };

    // An object whose Serialize runs, and the index of the last new object it received.
    struct ReadFrame
    {
        size_t index;
        bool isArray;
        size_t lastReceived = kNoIndex;
    };

    void RequireLoading() const;
    void RequireStoring() const;
    void ReadExact(void* buffer, UINT count)
    {
        if (count > 0 && static_cast<size_t>(m_readEnd - m_readPosition) >= count) {
            std::memcpy(buffer, m_readPosition, count);
            m_readPosition += count;
        } else {
            ReadExactSlow(buffer, count);
        }
    }
    void ReadExactSlow(void* buffer, UINT count);
    bool FillBuffer(size_t wanted);
    char* BufferStart() { return m_storage.data(); }
    void ResetBuffer();

    // Scalars go straight to and from the buffer while it has room or data; the rest takes Read and
    // Write, which fill and flush the buffer at the same points.
    template <class T> CArchive& ReadScalar(T& value)
    {
        if (static_cast<size_t>(m_readEnd - m_readPosition) >= sizeof(T)) {
            std::memcpy(&value, m_readPosition, sizeof(T));
            m_readPosition += sizeof(T);
        } else {
            ReadExactSlow(&value, sizeof(T));
        }
        return *this;
    }
    template <class Stored, class T> CArchive& ReadAs(T& value)
    {
        Stored stored = 0;
        ReadScalar(stored);
        value = static_cast<T>(qFromLittleEndian(stored));
        return *this;
    }
    template <class T> CArchive& WriteScalar(T value)
    {
        if (static_cast<size_t>(m_writeLimit - m_writePosition) > sizeof(T)) {
            std::memcpy(m_writePosition, &value, sizeof(T));
            m_writePosition += sizeof(T);
        } else {
            Write(&value, sizeof(T));
        }
        return *this;
    }
    DWORD NextMapIndex();
    void WriteIndexTag(DWORD index, bool isClass);
    size_t CurrentReader() const { return m_reading.empty() ? kNoIndex : m_reading.back().index; }
    size_t LastReceived() const
    {
        return m_reading.empty() ? m_lastReceivedOutside : m_reading.back().lastReceived;
    }
    size_t LoadIndexOf(const CObject* object) const;
    // CanTakeObject for the object of that load entry (kNoIndex: none).
    bool CanTakeAt(size_t index) const;
    CObject* MakeSkippedArray(size_t index);
    void IndexLoadedObjects() const;
    void HandOver(size_t index);
    bool MadeForFailedRead(size_t index, size_t failed) const;
    void FreeFailedRead(size_t failed) noexcept;
    void FreeAbandonedElements() noexcept;

    CFile* m_file;
    bool m_loading;
    bool m_noFlushOnDelete;
    int m_bufferSize;
    int m_exceptionsAtStart;
    // Loading: the unread data from m_readPosition to m_readEnd. Storing: what is not yet written, from
    // the start to m_writePosition; m_writeLimit marks the buffer size, where the buffer is flushed.
    // Pointers are null where the archive cannot read or write.
    std::vector<char> m_storage;
    const char* m_readPosition = nullptr;
    const char* m_readEnd = nullptr;
    char* m_writePosition = nullptr;
    char* m_writeLimit = nullptr;
    UINT m_objectSchema = static_cast<UINT>(-1);

    DWORD m_mapCount = 1;
    PointerIndexMap<DWORD> m_storeMap;
    std::vector<LoadedEntry> m_loadArray;
    // The latest entry of each object address. Entered when an address is asked for, all entries up to
    // the end at once: so the table is filled in a run that the cache can follow.
    mutable PointerIndexMap<size_t> m_loadIndex;
    mutable size_t m_indexedEntries = 1;
    std::vector<ReadFrame> m_reading;
    size_t m_lastReceivedOutside = kNoIndex;
    // Every object entry from here to the end was freed after a failed read.
    size_t m_goneFrom = kNoIndex;
    std::vector<std::unique_ptr<CObject>> m_temporaryObjects;
    std::vector<LoadedObjectPtr> m_discarded;
    std::vector<LoadedObjectPtr> m_released;
    // Short texts read last, by length and first unit: a record that repeats a text (a keyword, a
    // folder's file name pattern) shares the text read before instead of holding a copy of its own.
    std::array<QString, 16> m_recentTexts;
};

// A date as its int32 status followed by the 8-byte OLE date, a span likewise. Declared here so that a
// date never reaches the archive through its conversion to a plain double.
class COleDateTime;
class COleDateTimeSpan;
CArchive& operator<<(CArchive& archive, const COleDateTime& date);
CArchive& operator>>(CArchive& archive, COleDateTime& date);
CArchive& operator<<(CArchive& archive, const COleDateTimeSpan& span);
CArchive& operator>>(CArchive& archive, COleDateTimeSpan& span);

// The keep-schema flag: objects read from an archive keep the schema they were stored in and are written
// back in it. The start-up sets it for the switch "NOUPDATE"; every serialisable class reads it.
bool GetKeepSchemaFlag();
void SetKeepSchemaFlag(bool keep);
