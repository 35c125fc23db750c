/*
 * Wraps a registry key handle: Create makes or opens a key below a given root, Open opens a path
 * below the current root, and QueryString reads a text value from the result. Failures leave an
 * object without a key, so users test GetKey or rely on QueryString doing nothing.
 * WriteClassesRootString uses such an object for a single write.
 */
#include "files/CRegistryKey.h"

namespace {

// Bit 1 asks for reading and bit 2 for writing: 3 gives 0x2003F, 2 gives 0x20026, 1 gives
// KEY_READ, 0 no rights.
REGSAM AccessOf(int flags)
{
    if (flags & 2)
        return (flags & 1) ? 0x2003F : 0x20026;
    if (flags & 1)
        return KEY_READ;
    return 0;
}

QByteArray Utf16WithZero(const CString& text)
{
    QByteArray bytes;
    for (const QChar ch : text.q()) {
        // Low byte first, as Windows stores UTF-16: "A" becomes 41 00, followed by the two zero
        // bytes of the terminator.
        bytes += static_cast<char>(ch.unicode() & 0xFF);
        bytes += static_cast<char>(ch.unicode() >> 8);
    }
    bytes += QByteArray(2, '\0');
    return bytes;
}

} // namespace

CRegistryKey::CRegistryKey(HKEY root, const wchar_t* path, int flags)
{
    Create(root, CString(path), flags);
}

// Open hands m_nAccess to the system without AccessOf, so 3 here means the rights to query and set
// values.
CRegistryKey::CRegistryKey(CString path, HKEY root) : m_hRoot(root), m_strPath(path), m_nAccess(3)
{
    m_strPathCopy = path;
    Open(path);
}

// Takes over the handle: the destructor closes it, so the caller must not.
CRegistryKey::CRegistryKey(HKEY openedKey) : m_hKey(openedKey) {}

CRegistryKey::~CRegistryKey()
{
    CloseKeys();
}

void CRegistryKey::CloseKeys()
{
    if (m_hKey != nullptr)
        RegCloseKey(m_hKey);
    // After an Open the root is the opened key itself; a root this object opened earlier is its own.
    if (m_hRoot != nullptr && m_hRoot != m_hKey && m_ownsRoot)
        RegCloseKey(m_hRoot);
    m_hKey = nullptr;
    m_ownsRoot = false;
}

void CRegistryKey::Reset()
{
    CloseKeys();
    m_hRoot = nullptr;
    m_hKey = nullptr;
    m_strPath.Empty();
    m_strPathCopy.Empty();
    m_nAccess = 0;
}

void CRegistryKey::Create(HKEY root, CString path, int flags)
{
    CloseKeys();
    m_hRoot = root;
    m_strPath = path;
    m_strPathCopy = path;
    m_nAccess = flags;
    HKEY key = nullptr;
    m_status = RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, AccessOf(flags), nullptr,
                               &key, nullptr);
    if (m_status != ERROR_SUCCESS) {
        // Reset leaves m_status alone, so the error code outlives the cleared root, path and key.
        Reset();
        return;
    }
    m_hKey = key;
}

bool CRegistryKey::Open(CString path)
{
    // Registry paths are relative to the root and must not begin with a backslash; one is dropped.
    if (path.q().startsWith('\\'))
        path = path.Mid(1);
    m_strPath = path;
    m_strPathCopy = path;
    HKEY key = nullptr;
    m_status = RegOpenKeyExW(m_hRoot, path, 0, static_cast<REGSAM>(m_nAccess), &key);
    if (m_status != ERROR_SUCCESS) {
        // A failed open also gives up the key held before, and the root with it.
        Reset();
        return false;
    }
    // A second Open takes the key opened first as its root: that one stays to be closed.
    if (m_hKey != nullptr) {
        if (m_ownsRoot && m_hRoot != m_hKey)
            RegCloseKey(m_hRoot);
        m_ownsRoot = true;
    }
    m_hRoot = key;
    m_hKey = key;
    return true;
}

void CRegistryKey::QueryString(const wchar_t* valueName, CString& value)
{
    if (m_hKey == nullptr)
        return;
    DWORD type = 0;
    DWORD size = 0;
    // The first call only asks for type and size. On failure or another type than REG_SZ, value
    // keeps what the caller put in it.
    if (RegQueryValueExW(m_hKey, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return;
    // Stored text may lack its terminator; the two extra zero bytes supply one.
    QByteArray buffer(static_cast<qsizetype>(size) + 2, '\0');
    DWORD read = size;
    if (RegQueryValueExW(m_hKey, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &read) !=
        ERROR_SUCCESS)
        return;
    RegistryValue stored;
    stored.type = REG_SZ;
    stored.data = buffer;
    value = stored.ToText();
}

void WriteClassesRootString(CString keyPath, CString valueName, CString value)
{
    const std::wstring path = keyPath.q().toStdWString();
    // Creates the key when it does not exist yet; if that fails, nothing is written or reported.
    CRegistryKey key(HKEY_CLASSES_ROOT, path.c_str(), 3);
    if (key.GetKey() == nullptr)
        return;
    const QByteArray bytes = Utf16WithZero(value);
    const std::wstring name = valueName.q().toStdWString();
    // The size is in bytes and includes the terminator: "abc" gives (3 + 1) * 2 = 8.
    RegSetValueExW(key.GetKey(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.constData()),
                   static_cast<DWORD>((value.GetLength() + 1) * 2));
}
