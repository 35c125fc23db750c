#pragma once
// The settings file: three groups of keys below the application's registry key, written to and read
// from a small JSON form (std_config.json, or any file the user picks).
//   "panels":      "Settings" and its direct subkeys (pane and docking state)
//   "main_window": "Settings\WindowPlacement" and "MainFrame"
//   "parameter":   "COptions"
// Every operation reports a failure through the error text (when given) and a false result; nothing
// is shown to the user here.

#include "platform/CString.h"
#include "platform/Registry.h"

#include <QByteArray>

// Reads the file and writes the chosen groups below the key. The whole file is read and checked
// before anything is cleared or written, so a bad file changes nothing; a registry write that fails
// part-way puts the keys back as they were. contentDamaged (when given) tells a failure of the file's
// content (empty, too large, no JSON, text after it, no object) from one of opening it or of the
// registry.
bool ImportStdConfigToRegistry(const CString& filePath, HKEY appKey, bool panels, bool mainWindow,
                               bool parameter, bool clearPanels, CString* error = nullptr,
                               bool* contentDamaged = nullptr);
// Writes the three groups of the application's key into the file (through a temporary file, so a
// failed write keeps the old file).
bool ExportSettingsToJsonFile(const CString& filePath, CString* error = nullptr);
bool WriteSettingsJson(const CString& filePath, HKEY appKey, CString* error = nullptr);
// Deletes every direct subkey of "Settings" but "WindowPlacement", with everything below it; the
// values held directly in "Settings" stay.
void ClearPanelSettings(HKEY appKey);

// The whole file, a leading byte-order mark dropped; files of 0 bytes or over 16 MiB are refused.
bool ReadConfigFile(const CString& filePath, QByteArray& content, CString* error = nullptr);
// The key object of one key (its values sorted by name) at indentation level 2; empty when the key
// cannot be opened or holds no value of the kinds the file keeps.
QByteArray RegistryKeyToJson(HKEY appKey, const CString& keyPath);
// One group object from key paths and their key objects.
QByteArray AppendJsonObject(const QList<QPair<CString, QByteArray>>& keys);
