#pragma once
// Owns one open registry key: opens or creates it, reads a text value, closes it when it goes.

#include "platform/CString.h"
#include "platform/Registry.h"

class CRegistryKey
{
public:
    // Creates or opens the key; flag 1 reads, flag 2 writes.
    CRegistryKey(HKEY root, const wchar_t* path, int flags);
    // Opens an existing key for reading and writing.
    CRegistryKey(CString path, HKEY root);
    // Takes over a key opened elsewhere (GetAppRegistryKey) and closes it when it goes; null is an
    // empty object.
    explicit CRegistryKey(HKEY openedKey);
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    void Create(HKEY root, CString path, int flags);
    bool Open(CString path);
    // Reads a REG_SZ value; the value stays as it was when the value is missing or of another type.
    void QueryString(const wchar_t* valueName, CString& value);

    HKEY GetKey() const { return m_hKey; }
    // What the last Create or Open answered (ERROR_SUCCESS when it opened the key).
    LSTATUS GetStatus() const { return m_status; }

private:
    void Reset();
    void CloseKeys();

    HKEY m_hRoot = nullptr;
    CString m_strPath;
    HKEY m_hKey = nullptr;
    CString m_strPathCopy;
    int m_nAccess = 0;
    // The key a first Open made, now the root of a second one.
    bool m_ownsRoot = false;
    LSTATUS m_status = ERROR_SUCCESS;
};

// Writes a REG_SZ value (an empty name: the key's default value) below HKEY_CLASSES_ROOT, creating the
// key when needed. A failure is not reported.
void WriteClassesRootString(CString keyPath, CString valueName, CString value);
