/*
 * Moves the settings between a COptions object and the registry section "COptions". The list in
 * COptionsSettings.def is included once for loading and once for saving, each time with
 * VELK_SETTING defined as a call for one setting. The empty OptionKind tag selects the Load or
 * Save overload, which is how Int and Flag, both held as int, get different stored forms. A new
 * kind therefore needs an overload of both.
 */
#include "options/COptions.h"

#include "files/ArchiveClone.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "options/AppProfile.h"
#include "platform/RegistryWriteScope.h"
#include "text/NumberText.h"
#include "text/SmallText.h"
#include "ui/DialogFont.h"

IMPLEMENT_SERIAL(COptions, CObject, 1)

COptions theOptions;

namespace {

const char* const section = "COptions";

// Ten decimals are kept and the rest is rounded away: 1.5 becomes "1.5000000000".
CString NumberText(double value)
{
    CString text;
    text.Format("%.10f", value);
    return text;
}

// Reading, per kind; a missing value, or one of another registry kind, gives the default.
void Load(OptionKind::Int, const char* name, int& field, int defaultValue)
{
    field = static_cast<int>(GetProfileInt(section, name, defaultValue));
}

// The default travels as "Y" or "N" through the same comparison, so a missing value with default 0
// gives "N" and then 0.
void Load(OptionKind::Flag, const char* name, int& field, int defaultValue)
{
    // Only "N" is off, as the settings were always read.
    field = GetProfileString(section, name, IfStr(defaultValue, "Y", "N")) == CString("N") ? 0 : 1;
}

void Load(OptionKind::Text, const char* name, CString& field, const CString& defaultValue)
{
    field = GetProfileString(section, name, defaultValue);
}

void Load(OptionKind::File, const char* name, CFilename& field, const CFilename& defaultValue)
{
    field = GetProfileString(section, name, defaultValue);
}

void Load(OptionKind::Folder, const char* name, CDirectory& field, const CDirectory& defaultValue)
{
    // Installers of old versions wrote these placeholders for the program folder.
    const CString programFolder = GetProgramFolder();
    CString value = GetProfileString(section, name, defaultValue);
    // The quotes and plus signs are part of the stored text. Only the loaded value changes; the
    // registry keeps the placeholder until the settings are saved.
    value.Replace("\" + pp + \"", programFolder);
    value.Replace("\"+TARGETDIR+\"", programFolder);
    field = value;
}

void Load(OptionKind::Number, const char* name, double& field, double defaultValue)
{
    // Accepts a decimal comma as well as a point.
    field = StringToDouble(GetProfileString(section, name, NumberText(defaultValue)));
}

// Writing, per kind; false when the registry could not be written.
bool Save(OptionKind::Int, const char* name, int field)
{
    return WriteProfileInt(section, name, field);
}

// Any nonzero field is stored as "Y", so a 5 is loaded again as 1.
bool Save(OptionKind::Flag, const char* name, int field)
{
    return WriteProfileString(section, name, IfStr(field, "Y", "N"));
}

bool Save(OptionKind::Text, const char* name, const CString& field)
{
    return WriteProfileString(section, name, field);
}

bool Save(OptionKind::Folder, const char* name, const CString& field)
{
    return WriteProfileString(section, name, field);
}

bool Save(OptionKind::File, const char* name, const CString& field)
{
    return WriteProfileString(section, name, field);
}

bool Save(OptionKind::Number, const char* name, double field)
{
    return WriteProfileString(section, name, NumberText(field));
}

} // namespace

void COptions::Serialize(CArchive& /*archive*/) {}

void COptions::ResetToDefaults()
{
    *this = COptions();
}

COptions* COptions::Clone() const
{
    return static_cast<COptions*>(CloneThroughArchive(this));
}

void LoadOptionsFromRegistry(COptions& options)
{
    // Missing values are taken from a fresh object, not from what options held before the call.
    const COptions defaults;
// The member's name is also its registry name, so renaming a setting leaves its stored value
// unread.
#define VELK_SETTING(kind, name, defaultValue, controlId, exchange)                                          \
    Load(OptionKind::kind{}, #name, options.name, defaults.name);
#include "options/COptionsSettings.def"
    // Follows the loading because it needs the loaded percentage: 125 gives 1.25. Dividing by
    // 100.0 keeps the fraction.
    SetDialogFontFactor(options.DialogFontSizePercent / 100.0);
}

bool SaveOptionsToRegistry(const COptions& options)
{
    // One commit of the registry file for the whole section, not one per value.
    CRegistryWriteScope scope;
    bool written = true;
// Save stands before the && so that the remaining settings are still written after one has failed.
#define VELK_SETTING(kind, name, defaultValue, controlId, exchange)                                          \
    written = Save(OptionKind::kind{}, #name, options.name) && written;
#include "options/COptionsSettings.def"
    // Commit comes first for the same reason: it runs even when a single value failed, and either
    // failure makes the result false.
    return scope.Commit() && written;
}

CString StorageFormatExtension(int code)
{
    switch (code) {
    case 0:
        return ".JPG";
    case 2:
        return ".PDF";
    case 3:
        return ".PNG";
    // Takes code 1 and every unknown code, so a stray number in the settings still gives a usable
    // extension.
    default:
        return ".TIF";
    }
}

CFilename GetHelpFilePath()
{
    return CFilename(BuildFilename(GetProgramFolder(), "velk.chm"));
}
