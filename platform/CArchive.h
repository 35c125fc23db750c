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
// CArchiveException for an unknown class, a schema the class does not know, a bad index, or data that
// ends too early; it never misreads.
//
// An archive whose file name is "." is a copy archive: objects use it to copy and compare themselves
// through a memory file.

#include "platform/CArchiveException.h"
#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QHash>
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
    bool IsCopyArchive() const { return m_strFileName == "."; }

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

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(char value) { return *this << static_cast<BYTE>(value); }
    CArchive& operator<<(bool value) { return *this << static_cast<BYTE>(value ? 1 : 0); }
    CArchive& operator<<(WORD value);
    CArchive& operator<<(short value) { return *this << static_cast<WORD>(value); }
    CArchive& operator<<(QChar value) { return *this << static_cast<WORD>(value.unicode()); }
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(int value) { return *this << static_cast<DWORD>(value); }
    CArchive& operator<<(ULONGLONG value);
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

    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(char& value);
    CArchive& operator>>(bool& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(short& value);
    CArchive& operator>>(QChar& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(ULONGLONG& value);
    CArchive& operator>>(LONGLONG& value);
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
    // The next object; with a requested class, an object of another class raises badClass.
    CObject* ReadObject(const CRuntimeClass* requestedClass);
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
    struct LoadedEntry
    {
        void* pointer;
        bool isClass;
        UINT schema;
    };

    void RequireLoading() const;
    void RequireStoring() const;
    void ReadExact(void* buffer, UINT count);
    bool FillBuffer(qsizetype wanted);
    DWORD NextMapIndex();
    void WriteIndexTag(DWORD index, bool isClass);

    CFile* m_file;
    bool m_loading;
    bool m_noFlushOnDelete;
    int m_bufferSize;
    int m_exceptionsAtStart;
    QByteArray m_buffer;
    qsizetype m_bufferPosition = 0;
    UINT m_objectSchema = static_cast<UINT>(-1);

    DWORD m_mapCount = 1;
    QHash<const void*, DWORD> m_storeMap;
    std::vector<LoadedEntry> m_loadArray;
    std::vector<std::unique_ptr<CObject>> m_temporaryObjects;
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
