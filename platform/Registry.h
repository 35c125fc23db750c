#pragma once
// The program's registry: keys below HKEY_CURRENT_USER and HKEY_CLASSES_ROOT holding typed values
// (string, expandable string, DWORD, QWORD, binary, multi-string). Key and value names keep their case
// and are found without regard to it; subkeys and values are enumerated in the order of their names.
// The whole store is one JSON file, "registry.json" under $XDG_CONFIG_HOME/velk/, replaced atomically
// on every change, so a crash leaves the old or the new content, never a torn file; inside a write
// scope (platform/RegistryWriteScope.h) the changes are written once, when the scope ends. A key path
// with "\" never becomes a file-system path.
//
// The file is outside input: a key without a name and a DWORD outside 0..2^32-1 are left out when it is
// read, each with a log line, so a reader finds the value missing and takes its default.

#include "platform/CString.h"
#include "platform/WinError.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>

struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
using LSTATUS = LONG;
using REGSAM = DWORD;

HKEY RegistryPredefinedKey(int which);
#define HKEY_CLASSES_ROOT (RegistryPredefinedKey(0))
#define HKEY_CURRENT_USER (RegistryPredefinedKey(1))

enum : DWORD
{
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
    REG_QWORD = 11,
};

enum : DWORD
{
    KEY_QUERY_VALUE = 0x0001,
    KEY_SET_VALUE = 0x0002,
    KEY_CREATE_SUB_KEY = 0x0004,
    KEY_ENUMERATE_SUB_KEYS = 0x0008,
    KEY_NOTIFY = 0x0010,
    KEY_CREATE_LINK = 0x0020,
    KEY_READ = 0x20019,
    KEY_WRITE = 0x20006,
    KEY_ALL_ACCESS = 0xF003F,
    REG_OPTION_NON_VOLATILE = 0,
};

// One stored value: its type and its bytes as Windows keeps them (texts UTF-16LE with their zero).
struct RegistryValue
{
    DWORD type = REG_NONE;
    QByteArray data;

    static RegistryValue String(const CString& text, DWORD type = REG_SZ);
    static RegistryValue MultiString(const QStringList& texts);
    static RegistryValue Dword(DWORD value);
    static RegistryValue Qword(ULONGLONG value);
    static RegistryValue Binary(const QByteArray& bytes);

    // The text of a string value up to its first zero.
    CString ToText() const;
    QStringList ToTexts() const;
    DWORD ToDword() const;
    ULONGLONG ToQword() const;
};

// The store, by root (HKEY_CURRENT_USER or HKEY_CLASSES_ROOT) and key path ("Software\\Velk").
namespace RegistryStore {
bool KeyExists(HKEY root, const CString& path);
// Creates the key and the keys above it; false when the store could not be written.
bool CreateKey(HKEY root, const CString& path);
std::optional<RegistryValue> GetValue(HKEY root, const CString& path, const CString& name);
// Creates the key when needed; false when the store could not be written (nothing changes then).
bool SetValue(HKEY root, const CString& path, const CString& name, const RegistryValue& value);
bool DeleteValue(HKEY root, const CString& path, const CString& name);
// Deletes the key with everything below it.
bool DeleteKey(HKEY root, const CString& path);
QStringList SubKeyNames(HKEY root, const CString& path);
QStringList ValueNames(HKEY root, const CString& path);

// The file of the store.
QString FilePath();
// Reads the file again (the store is read once at its first use); a test's way to see what was written.
void Reload();
// Empties the store and removes its file.
void Reset();
// For tests: called while the file is written with the bytes written so far and the total; answering
// false makes the write fail.
void SetWriteObserver(std::function<bool(qint64 written, qint64 total)> observer);

// Where the store's log lines go (the program's log file, set when the files library loads).
void SetLogFunction(std::function<void(const CString& line)> log);

// The write scope's side of the store; the program uses CRegistryWriteScope. Begin answers whether
// this is the outermost scope; Commit writes the collected changes once and, when the write fails,
// takes every change of the scope back; End closes one scope.
bool BeginWriteScope();
bool CommitWriteScope();
void EndWriteScope();
// Whole-file writes since the process started.
int CommitCount();
} // namespace RegistryStore

// The registry calls of the program, on the store.
LSTATUS RegCreateKeyExW(HKEY root, const CString& path, DWORD reserved, const wchar_t* className,
                        DWORD options, REGSAM access, void* security, HKEY* result, DWORD* disposition);
LSTATUS RegOpenKeyExW(HKEY root, const CString& path, DWORD options, REGSAM access, HKEY* result);
// data null asks only for type and size; size in bytes.
LSTATUS RegQueryValueExW(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* size);
LSTATUS RegSetValueExW(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD size);
LSTATUS RegCloseKey(HKEY key);
