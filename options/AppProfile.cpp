/*
 * Keeps the program's numbers and texts in the registry store, in sections below one key of the
 * current user. The profile functions build the full path with SectionPath and pass it to
 * RegistryStore in a single call, so they hold no key handle. GetAppRegistryKey is the exception:
 * it hands out an open handle for callers that work on the key itself.
 */
#include "options/AppProfile.h"

#include <QCoreApplication>

namespace {

const char* const registryKeyName = "VELK 1.9";
const char* const profileName = "Velk";

CString SectionPath(const CString& section)
{
    return GetAppRegistryKeyPath() + "\\" + section;
}

} // namespace

CString GetAppRegistryKeyName()
{
    return registryKeyName;
}

CString GetAppRegistryKeyPath()
{
    return CString("Software\\") + registryKeyName + "\\" + profileName;
}

bool HasApplicationObject()
{
    return QCoreApplication::instance() != nullptr;
}

HKEY GetAppRegistryKey()
{
    if (!HasApplicationObject())
        return nullptr;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, GetAppRegistryKeyPath(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

UINT GetProfileInt(const CString& section, const CString& entry, int defaultValue)
{
    const std::optional<RegistryValue> value =
        RegistryStore::GetValue(HKEY_CURRENT_USER, SectionPath(section), entry);
    // A DWORD with fewer than four bytes counts as missing too. A default of -1 comes back as
    // 4294967295, which a cast to int turns into -1 again.
    if (!value || value->type != REG_DWORD || value->data.size() < 4)
        return static_cast<UINT>(defaultValue);
    return value->ToDword();
}

CString GetProfileString(const CString& section, const CString& entry, const CString& defaultValue)
{
    const std::optional<RegistryValue> value =
        RegistryStore::GetValue(HKEY_CURRENT_USER, SectionPath(section), entry);
    // A number stored as REG_DWORD is not converted to text; the caller gets the default.
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ))
        return defaultValue;
    return value->ToText();
}

BOOL WriteProfileInt(const CString& section, const CString& entry, int value)
{
    // A negative value keeps its bits in the DWORD, so the caller of GetProfileInt gets it back by
    // casting to int.
    return RegistryStore::SetValue(HKEY_CURRENT_USER, SectionPath(section), entry,
                                   RegistryValue::Dword(static_cast<DWORD>(value)))
               ? TRUE
               : FALSE;
}

BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value)
{
    return RegistryStore::SetValue(HKEY_CURRENT_USER, SectionPath(section), entry,
                                   RegistryValue::String(value))
               ? TRUE
               : FALSE;
}
