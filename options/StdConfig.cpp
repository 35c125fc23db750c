/*
 * Brings a user's registry settings to the installed standard, either just the missing groups or
 * the groups a reset names. The start-up check and both resets take the same path: open a registry
 * write scope, open the application's key, then hand both to one shared routine that finds the
 * file, imports the chosen groups, sets the folder values if asked and commits the scope. A group
 * counts as present by a few marker keys or values, not by its full content. The list of searched
 * folders is process-wide state that can be replaced.
 */
#include "options/StdConfig.h"

#include "files/CDirectory.h"
#include "files/CRegistryKey.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "files/PathSeparator.h"
#include "files/ProgramFolder.h"
#include "options/AppProfile.h"
#include "options/SettingsFile.h"
#include "platform/DamagedSettingsFile.h"
#include "platform/RegistryWriteScope.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const fileName = "std_config.json";

CStringArray& OverriddenFolders()
{
    static CStringArray folders;
    return folders;
}

void SetError(CString* error, const CString& text)
{
    if (error != nullptr)
        *error = text;
}

bool HasValue(HKEY appKey, const CString& keyPath, const CString& name)
{
    return RegistryStore::GetValue(appKey, keyPath, name).has_value();
}

// The application's key for a reset, or null with the message.
HKEY OpenKeyForReset(CString* error)
{
    if (!HasApplicationObject()) {
        SetError(error, "Anwendungsobjekt ist nicht verfügbar.");
        return nullptr;
    }
    HKEY appKey = GetAppRegistryKey();
    if (appKey == nullptr)
        SetError(error, "Registry-Schlüssel der Anwendung konnte nicht geöffnet werden.");
    return appKey;
}

// The import and the folder settings after it, written to the registry file at once by the caller's
// scope (with the application's key, when that was missing).
bool ImportStandardSettings(CRegistryWriteScope& scope, HKEY appKey, bool panels, bool mainWindow,
                            bool parameter, bool clearPanels, bool setFolders, CString* error,
                            CString* damagedFile = nullptr)
{
    const CString path = FindStdConfigFile();
    bool damaged = false;
    // A failed import leaves before the folder values and the commit. The path is passed out only
    // for damaged content, so a file that is just missing is not taken for a damaged one.
    if (!ImportStdConfigToRegistry(path, appKey, panels, mainWindow, parameter, clearPanels, error,
                                   &damaged)) {
        if (damaged && damagedFile != nullptr)
            *damagedFile = path;
        return false;
    }
    // After the import, because the file's parameter group covers the same COptions key and could
    // otherwise overwrite the folder values.
    if (setFolders)
        SetDefaultFolderOptions(appKey, CString());
    // Settings that were imported but not written to the registry file count as a failure too;
    // damagedFile then stays untouched, since the settings file itself was readable.
    if (scope.Commit())
        return true;
    CString text;
    text.Format("Die Registry-Datei '%s' konnte nicht geschrieben werden.",
                CString(RegistryStore::FilePath()));
    SetError(error, text);
    return false;
}

} // namespace

bool HasSubkeyWithPrefix(HKEY appKey, const CString& subkeyPath, const CString& prefix)
{
    if (appKey == nullptr || !RegistryStore::KeyExists(appKey, subkeyPath))
        return false;
    for (const QString& name : RegistryStore::SubKeyNames(appKey, subkeyPath)) {
        // With the prefix Pane- (5 characters), PANE-12 is cut to PANE- and matches, while Pane
        // has only 4 characters and is passed over.
        if (name.size() >= prefix.GetLength() &&
            CString(name.left(prefix.GetLength())).CompareNoCase(prefix) == 0)
            return true;
    }
    return false;
}

// One of the three keys is enough for the panels to count as present.
bool HasPanelSettings(HKEY appKey)
{
    return RegistryStore::KeyExists(appKey, "Settings\\DockingManager-150") ||
           HasSubkeyWithPrefix(appKey, "Settings", "Pane-") ||
           RegistryStore::KeyExists(appKey, "Settings\\ControlBarVersion");
}

// Both values must exist; with only one of them the group counts as missing and is imported at
// start-up.
bool HasMainWindowSettings(HKEY appKey)
{
    return HasValue(appKey, "Settings\\WindowPlacement", "MainWindowRect") &&
           HasValue(appKey, "MainFrame", "ProjektTreeSizeX");
}

bool HasParameterSettings(HKEY appKey)
{
    return HasValue(appKey, "COptions", "Sprache") && HasValue(appKey, "COptions", "Erweiterungen");
}

CStringArray StdConfigFolders()
{
    if (!OverriddenFolders().IsEmpty())
        return OverriddenFolders();
    const CString programFolder = GetProgramFolder();
    CStringArray folders;
    folders.Add(programFolder);
    folders.Add(WithTrailingSeparator(BuildFilename(programFolder, "../share/velk")));
    return folders;
}

void SetStdConfigFolders(const CStringArray& folders)
{
    OverriddenFolders() = folders;
}

CString FindStdConfigFile()
{
    const CStringArray folders = StdConfigFolders();
    for (const CString& folder : folders) {
        const CString path = BuildFilename(folder, fileName);
        if (FileExists(path))
            return path;
    }
    // With a replaced list the fallback is its first folder; the emptiness test keeps GetAt(0) off
    // an empty list.
    return BuildFilename(folders.IsEmpty() ? GetProgramFolder() : folders.GetAt(0), fileName);
}

int EnsureStdConfigInRegistry()
{
    CRegistryWriteScope scope;
    const CRegistryKey appKey(GetAppRegistryKey());
    if (appKey.GetKey() == nullptr)
        return 0;
    // True means missing. Each group is judged alone, so a registry lacking only Sprache gets just
    // the parameter group and keeps its panes and window position.
    const bool panels = !HasPanelSettings(appKey.GetKey());
    const bool mainWindow = !HasMainWindowSettings(appKey.GetKey());
    const bool parameter = !HasParameterSettings(appKey.GetKey());
    if (!panels && !mainWindow && !parameter)
        return 1;
    CString error;
    CString damagedFile;
    // Nothing is cleared here, so existing pane keys survive the import. The folder values are set
    // only together with the parameter group, so a user who already has that group keeps the
    // chosen folders.
    const bool imported = ImportStandardSettings(scope, appKey.GetKey(), panels, mainWindow, parameter, false,
                                                 parameter, &error, &damagedFile);
    if (!imported)
        WriteLogLine("EnsureStdConfigInRegistry failed: " + error);
    // A damaged file would fail the same way at every start and say so only in the log: it goes aside,
    // and the user learns once that the defaults are in use.
    if (!damagedFile.IsEmpty())
        WriteLogLine(SetDamagedSettingsFileAside(QFileInfo(damagedFile.q()).absoluteFilePath(), error.q()));
    return imported ? 1 : 0;
}

bool ResetToStandardSettings(CString* error)
{
    CRegistryWriteScope scope;
    const CRegistryKey appKey(OpenKeyForReset(error));
    if (appKey.GetKey() == nullptr)
        return false;
    return ImportStandardSettings(scope, appKey.GetKey(), true, true, true, true, true, error);
}

bool ResetWindowSettings(CString* error)
{
    CRegistryWriteScope scope;
    const CRegistryKey appKey(OpenKeyForReset(error));
    if (appKey.GetKey() == nullptr)
        return false;
    // With both the parameter group and the folder values off, nothing under COptions is written.
    return ImportStandardSettings(scope, appKey.GetKey(), true, true, false, true, false, error);
}

void SetDefaultFolderOptions(HKEY appKey, const CString& baseFolder)
{
    if (appKey == nullptr)
        return;
    CString base = baseFolder;
    if (base.IsEmpty()) {
        const CDirectory documents = GetDocumentsFolder();
        if (!documents.IsEmpty())
            base = BuildFilename(documents, "Velk");
    }
    if (base.IsEmpty())
        return;
    CRegistryWriteScope scope;
    const CRegistryKey options(appKey, L"COptions", 2);
    if (options.GetKey() == nullptr)
        return;
    const char* const folders[][2] = {{"Verzeichnis_Projekte", "Projekt"},
                                      {"Vorlagen_Verzeichnis", "Textvorlagen"},
                                      {"Eingangsverzeichnis", "Scaneingang"},
                                      {"Dokumentenverzeichnis", "Dokument"},
                                      {"Texterkennungs_Verzeichnis", "texterkennung"}};
    // For the base /home/u/Velk, Verzeichnis_Projekte becomes /home/u/Velk/Projekt. mkpath also
    // creates missing parents and accepts a folder that exists already.
    for (const auto& [valueName, subfolder] : folders) {
        const CString path = BuildFilename(base, subfolder);
        QDir().mkpath(path.q());
        RegistryStore::SetValue(options.GetKey(), CString(), valueName, RegistryValue::String(path));
    }
}
