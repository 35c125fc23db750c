#include "options/COptions.h"

#include "files/ArchiveClone.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "options/AppProfile.h"
#include "text/NumberText.h"
#include "text/SmallText.h"
#include "ui/DialogFont.h"

IMPLEMENT_SERIAL(COptions, CObject, 1)

COptions theOptions;

namespace {

const char* const section = "COptions";

// Reads every field in the fixed order of the section.
struct Loader
{
    CString programFolder = GetProgramFolder();

    void Int(const char* name, int& field, int defaultValue)
    {
        field = static_cast<int>(GetProfileInt(section, name, defaultValue));
    }
    void Flag(const char* name, int& field, int defaultValue)
    {
        field = GetProfileString(section, name, IfStr(defaultValue, "Y", "N")) == CString("N") ? 0 : 1;
    }
    void Text(const char* name, CString& field, const CString& defaultValue)
    {
        field = GetProfileString(section, name, defaultValue);
    }
    void Folder(const char* name, CString& field, const CString& /*defaultValue*/)
    {
        // Installers of old versions wrote these placeholders for the program folder.
        CString value = GetProfileString(section, name, CString());
        value.Replace("\" + pp + \"", programFolder);
        value.Replace("\"+TARGETDIR+\"", programFolder);
        field = value;
    }
    void Number(const char* name, double& field, double /*defaultValue*/)
    {
        field = StringToDouble(GetProfileString(section, name, "100"));
    }
};

struct Saver
{
    void Int(const char* name, const int& field, int) { WriteProfileInt(section, name, field); }
    void Flag(const char* name, const int& field, int)
    {
        WriteProfileString(section, name, IfStr(field, "Y", "N"));
    }
    void Text(const char* name, const CString& field, const CString&)
    {
        WriteProfileString(section, name, field);
    }
    void Folder(const char* name, const CString& field, const CString&)
    {
        WriteProfileString(section, name, field);
    }
    void Number(const char* name, const double& field, double)
    {
        CString text;
        text.Format("%.10f", field);
        WriteProfileString(section, name, text);
    }
};

// Visits the fields in the order of the section: that of the class, except that Erweiterungen comes
// before Erweiterungen_Schnellansicht, the Office switch before its three kinds and the LibreOffice
// switch before its path.
template <typename Options, typename Visitor> void VisitFields(Options& o, Visitor& v)
{
    const COptions d;
#define VELK_FIELD(kind, name) v.kind(#name, o.name, d.name)
    VELK_FIELD(Int, Sprache);
    VELK_FIELD(Text, Dezimaltrennzeichen);
    VELK_FIELD(Int, EMailSendMethode);
    VELK_FIELD(Text, E_Mail_Adresse__zum_Senden_);
    VELK_FIELD(Flag, Leertaste_im_Projektbaum_markiert_Dokument_Ordner);
    VELK_FIELD(Flag, Format_text_in_clipboard);
    VELK_FIELD(Flag, Microsoft_Webviewer_verwenden);
    VELK_FIELD(Flag, nur_aktuelle_Ordner_anzeigen);
    VELK_FIELD(Flag, Scandatum_im_Kalender_anzeigen);
    VELK_FIELD(Flag, Eingangsdatum_im_Kalender_anzeigen);
    VELK_FIELD(Flag, Mit__Zoom_auf_Seitenbreite__starten);
    VELK_FIELD(Flag, Bei_Springen_zum_Suchergebnis_den_Projektbaum__einklappen_);
    VELK_FIELD(Int, Schriftgrose_Berichtvorschau);
    VELK_FIELD(Number, DialogFontSizePercent);
    VELK_FIELD(Folder, Verzeichnis_Projekte);
    VELK_FIELD(Folder, Vorlagen_Verzeichnis);
    VELK_FIELD(Folder, Eingangsverzeichnis);
    VELK_FIELD(Folder, Dokumentenverzeichnis);
    VELK_FIELD(Folder, alternatives_Dokumentenverzeichnis);
    VELK_FIELD(Text, Bearbeiter);
    VELK_FIELD(Folder, Texterkennungs_Verzeichnis);
    VELK_FIELD(Flag, Beim_Erfassen_Datum_setzen);
    VELK_FIELD(Flag, Neue_Dokumente_vorne_einfugen);
    VELK_FIELD(Flag, Beim_Offnen_neue_Dokumente_suchen);
    VELK_FIELD(Flag, Keine_Ruckfrage_beim__Loschen_mit_Bilddatei);
    VELK_FIELD(Flag, Enter_im_Verzeichnisbaum_ersetzt_Bilddatei);
    VELK_FIELD(Flag, Bei_parallelen_Ordner_Name_per_Dialog_erfassen);
    VELK_FIELD(Flag, Drag___Drop_erlauben);
    VELK_FIELD(Flag, Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen);
    VELK_FIELD(Int, Speichern_als);
    VELK_FIELD(Int, Graustufen_Speichern_als);
    VELK_FIELD(Int, Farbe_Speichern_als);
    VELK_FIELD(Text, Erweiterungen);
    VELK_FIELD(Text, Erweiterungen_Schnellansicht);
    VELK_FIELD(Flag, Microsoft_Office_fur_Preview_konvertieren);
    VELK_FIELD(Flag, Word_Dokumente_fur_Preview_konvertieren);
    VELK_FIELD(Flag, Excel_Dokumente_fur_Preview_konvertieren);
    VELK_FIELD(Flag, Outlook_Msg_Dateien_fur_Preview_konvertieren);
    VELK_FIELD(Flag, LibreOffice_Dokumente_konvertieren);
    VELK_FIELD(Text, LibreOffice);
    VELK_FIELD(Flag, Konvertieren_mit_Convert_Bat_Datei);
    VELK_FIELD(Text, tesseract);
    VELK_FIELD(Text, Parameter_tesseract);
    VELK_FIELD(Folder, PythonScriptVerzeichnis);
    VELK_FIELD(Text, KiOllamaModel);
    VELK_FIELD(Int, OcrAutoNachScan);
    VELK_FIELD(Int, KiAutoNachScan);
#undef VELK_FIELD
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
    Loader loader;
    VisitFields(options, loader);
    SetDialogFontFactor(options.DialogFontSizePercent / 100.0);
}

void SaveOptionsToRegistry(const COptions& options)
{
    Saver saver;
    VisitFields(options, saver);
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
    default:
        return ".TIF";
    }
}

CFilename GetHelpFilePath()
{
    return CFilename(BuildFilename(GetProgramFolder(), "velk.chm"));
}
