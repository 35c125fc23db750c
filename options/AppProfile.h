#pragma once
// The application's registry key and its profile functions. The key is HKEY_CURRENT_USER, "Software",
// the program's registry key "VELK 1.9" and the profile name "Velk"; below it each section is a key and
// each entry a value. The profile functions open the key for each call, so they are safe to call at
// any time on the user-interface thread.

#include "platform/CString.h"
#include "platform/Registry.h"
#include "platform/WinTypes.h"

// "VELK 1.9".
CString GetAppRegistryKeyName();
// The key's path below HKEY_CURRENT_USER: "Software\VELK 1.9\Velk".
CString GetAppRegistryKeyPath();

// Whether the application object exists (the program's Qt application).
bool HasApplicationObject();
// Opens the application's key, creating it when missing; null when there is no application object or
// the key cannot be made. The caller closes it with RegCloseKey.
HKEY GetAppRegistryKey();

// A read returns the default when the value is missing or of another kind.
UINT GetProfileInt(const CString& section, const CString& entry, int defaultValue);
CString GetProfileString(const CString& section, const CString& entry,
                         const CString& defaultValue = CString());
// False when the registry could not be written. Each write is one change of the store: written to the
// registry file at once, or with the rest when a CRegistryWriteScope is open (its commit reports then).
BOOL WriteProfileInt(const CString& section, const CString& entry, int value);
BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value);
