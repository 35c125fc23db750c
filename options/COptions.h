#pragma once
// The program's settings: one process-wide object, theOptions, whose fields the rest of the program
// reads directly. The fields live in the registry section "COptions" below the application's key;
// LoadOptionsFromRegistry fills an object from there and SaveOptionsToRegistry writes it back.
//
// theOptions is changed only on the user-interface thread. A worker thread never reads it: the job
// that starts the worker takes a copy (COptions is a plain value) on the user-interface thread and
// hands that copy to the worker.

#include "files/CDirectory.h"
#include "files/CFilename.h"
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

    // Flags are ints holding 0 or 1.
    VELK_OPTION(int, Sprache, 0)
    VELK_OPTION(CString, Dezimaltrennzeichen, ",")
    VELK_OPTION(int, EMailSendMethode, 0)
    VELK_OPTION(CString, E_Mail_Adresse__zum_Senden_, "")
    VELK_OPTION(int, Leertaste_im_Projektbaum_markiert_Dokument_Ordner, 1)
    VELK_OPTION(int, Format_text_in_clipboard, 0)
    VELK_OPTION(int, Microsoft_Webviewer_verwenden, 1)
    VELK_OPTION(int, nur_aktuelle_Ordner_anzeigen, 0)
    VELK_OPTION(int, Scandatum_im_Kalender_anzeigen, 0)
    VELK_OPTION(int, Eingangsdatum_im_Kalender_anzeigen, 1)
    VELK_OPTION(int, Mit__Zoom_auf_Seitenbreite__starten, 1)
    VELK_OPTION(int, Bei_Springen_zum_Suchergebnis_den_Projektbaum__einklappen_, 1)
    VELK_OPTION(int, Schriftgrose_Berichtvorschau, 16)
    VELK_OPTION(double, DialogFontSizePercent, 100.0)
    VELK_OPTION(CDirectory, Verzeichnis_Projekte, CDirectory())
    VELK_OPTION(CDirectory, Vorlagen_Verzeichnis, CDirectory())
    VELK_OPTION(CDirectory, Eingangsverzeichnis, CDirectory())
    VELK_OPTION(CDirectory, Dokumentenverzeichnis, CDirectory())
    VELK_OPTION(CDirectory, alternatives_Dokumentenverzeichnis, CDirectory())
    VELK_OPTION(CString, Bearbeiter, "")
    VELK_OPTION(CDirectory, Texterkennungs_Verzeichnis, CDirectory())
    VELK_OPTION(int, Beim_Erfassen_Datum_setzen, 0)
    VELK_OPTION(int, Neue_Dokumente_vorne_einfugen, 0)
    VELK_OPTION(int, Beim_Offnen_neue_Dokumente_suchen, 0)
    VELK_OPTION(int, Keine_Ruckfrage_beim__Loschen_mit_Bilddatei, 0)
    VELK_OPTION(int, Enter_im_Verzeichnisbaum_ersetzt_Bilddatei, 0)
    VELK_OPTION(int, Bei_parallelen_Ordner_Name_per_Dialog_erfassen, 0)
    VELK_OPTION(int, Drag___Drop_erlauben, 0)
    VELK_OPTION(int, Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen, 1)
    VELK_OPTION(int, Speichern_als, 0)
    VELK_OPTION(int, Graustufen_Speichern_als, 0)
    VELK_OPTION(int, Farbe_Speichern_als, 0)
    VELK_OPTION(CString, Erweiterungen_Schnellansicht, ".tif .jpg .gif .pdf .htm .html .png")
    VELK_OPTION(CString, Erweiterungen,
                ".tif .jpg .jpeg .doc .gif .htm .html .jnt .odt .png .pdf .docx .xls .xlsx .msg")
    VELK_OPTION(int, Word_Dokumente_fur_Preview_konvertieren, 1)
    VELK_OPTION(int, Excel_Dokumente_fur_Preview_konvertieren, 1)
    VELK_OPTION(int, Outlook_Msg_Dateien_fur_Preview_konvertieren, 1)
    VELK_OPTION(int, Microsoft_Office_fur_Preview_konvertieren, 0)
    VELK_OPTION(CFilename, LibreOffice, CFilename())
    VELK_OPTION(int, LibreOffice_Dokumente_konvertieren, 0)
    VELK_OPTION(int, Konvertieren_mit_Convert_Bat_Datei, 0)
    VELK_OPTION(CFilename, tesseract, CFilename())
    // Debian's tesseract finds its language data itself; pointing it at a folder beside the program
    // would break it.
    VELK_OPTION(CString, Parameter_tesseract, "-l deu")
    VELK_OPTION(CDirectory, PythonScriptVerzeichnis, CDirectory())
    VELK_OPTION(CString, KiOllamaModel, "qwen3:8b")
    VELK_OPTION(int, OcrAutoNachScan, 1)
    VELK_OPTION(int, KiAutoNachScan, 0)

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
// Writes every field into the section "COptions".
void SaveOptionsToRegistry(const COptions& options);

// The extension of a scanned page for a storage-format code: 0 ".JPG", 1 ".TIF", 2 ".PDF", 3 ".PNG",
// any other ".TIF".
CString StorageFormatExtension(int code);

// The help file "velk.chm" in the program folder.
CFilename GetHelpFilePath();
