#pragma once
// The program's settings: one process-wide object, theOptions, whose fields the rest of the program
// reads directly. The fields live in the registry section "COptions" below the application's key;
// LoadOptionsFromRegistry fills an object from there and SaveOptionsToRegistry writes it back.
//
// theOptions is changed only on the user-interface thread. A worker thread never reads it: the job
// that starts the worker takes a copy (COptions is a plain value) on the user-interface thread and
// hands that copy to the worker.

#include "options/COptionKinds.h"
#include "platform/CObject.h"
#include "platform/CString.h"

// One field with its getter and setter; the field bears the name of its registry value.
#define VELK_OPTION(type, name, defaultValue)                                                                \
public:                                                                                                      \
    type name = defaultValue;                                                                                \
    virtual type Get##name() const                                                                           \
    {                                                                                                        \
        return name;                                                                                         \
    }                                                                                                        \
    virtual void Set##name(const type& value)                                                                \
    {                                                                                                        \
        name = value;                                                                                        \
    }

class COptions : public CObject
{
    DECLARE_SERIAL(COptions)

public:
    COptions() = default;
    COptions(const COptions&) = default;
    COptions& operator=(const COptions&) = default;
    ~COptions() override = default;

    // The settings never enter a project file: the archive form is empty.
    void Serialize(CArchive& archive) override;

    // Edits these settings in the "Einstellungen" dialog; true after "Ok", when the edits are stored.
    bool ShowDialog();

    // The fields in the order of options/COptionsSettings.def; flags are ints holding 0 or 1.
#define VELK_SETTING(kind, name, defaultValue, controlId, exchange)                                          \
    VELK_OPTION(OptionKind::kind::Type, name, defaultValue)
#include "options/COptionsSettings.def"

public:
    // Every field back to the value a newly built object has.
    virtual void ResetToDefaults();
    // A copy through the copy archive; since the archive form is empty, it holds the defaults.
    virtual COptions* Clone() const;
};

#undef VELK_OPTION

// The one settings object of the program.
extern COptions theOptions;

// Fills the object from the section "COptions"; a missing value gives the field's default. Sets the
// dialog-font scale factor from DialogFontSizePercent last.
void LoadOptionsFromRegistry(COptions& options);
// Writes every field into the section "COptions", committed to the registry file at once; false when
// the registry could not be written.
bool SaveOptionsToRegistry(const COptions& options);

// The extension of a scanned page for a storage-format code: 0 ".JPG", 1 ".TIF", 2 ".PDF", 3 ".PNG",
// any other ".TIF".
CString StorageFormatExtension(int code);

// The help file "velk.chm" in the program folder.
CFilename GetHelpFilePath();
