/*
 * Checks how a COptions object is written to the registry section "COptions" and read back, and
 * what its reset, its clone and its copies hold. Tests either place raw strings in the section or
 * save an object, then load into a second object or compare the section's dump. Loading also sets
 * the dialog font factor, which is shared by the process, so it is read only after a load. Where
 * whole sections are compared, fields that no assertion names are covered as well.
 */
#include "options/COptions.h"
#include "files/ProgramFolder.h"
#include "options/AppProfile.h"
#include "platform/RegistryWriteScope.h"
#include "tests/options/RegistryFixture.h"
#include "ui/DialogFont.h"

#include <memory>

namespace {

class COptionsTest : public RegistryFixture
{
protected:
    // Cuts the dump from the section's header to its end. Both sides of a comparison are cut the
    // same way, so whatever follows the section does not disturb it.
    QString Section() const
    {
        const QString all = Dump();
        return all.mid(all.indexOf("[COptions]"));
    }
};

TEST_F(COptionsTest, EmptySectionLoadsTheDefaults)
{
    // Every value set here differs from its default, so the checks below prove that loading from
    // an empty section overwrites old values instead of leaving them.
    SetDialogFontFactor(1.5);
    COptions options;
    options.Sprache = 2;
    options.DialogFontSizePercent = 150.0;
    options.Erweiterungen = "x";
    options.Leertaste_im_Projektbaum_markiert_Dokument_Ordner = 0;
    LoadOptionsFromRegistry(options);

    const COptions fresh;
    EXPECT_EQ(options.Sprache, 0);
    EXPECT_EQ(options.DialogFontSizePercent, 100.0);
    EXPECT_DOUBLE_EQ(GetDialogFontFactor(), 1.0);
    EXPECT_EQ(options.Erweiterungen, fresh.Erweiterungen);
    EXPECT_EQ(options.Leertaste_im_Projektbaum_markiert_Dokument_Ordner, 1);
    EXPECT_EQ(options.Parameter_tesseract, CString("-l deu"));
    EXPECT_EQ(options.KiOllamaModel, CString("qwen3:8b"));
    EXPECT_EQ(options.Schriftgrose_Berichtvorschau, 16);
    EXPECT_EQ(options.OcrAutoNachScan, 1);
}

TEST_F(COptionsTest, OnlyCapitalNReadsAsOff)
{
    // Only the exact string "N" gives 0. Lower case, a longer word, an empty string and even "0"
    // all give 1.
    const struct
    {
        const char* stored;
        int expected;
    } cases[] = {{"N", 0}, {"n", 1}, {"No", 1}, {"", 1}, {"Y", 1}, {"0", 1}};
    for (const auto& c : cases) {
        Set("COptions", "Drag___Drop_erlauben", RegistryValue::String(c.stored));
        Set("COptions", "Microsoft_Webviewer_verwenden", RegistryValue::String(c.stored));
        // A new object has drag and drop switched off, as the "N" in
        // SavedKindsAreThoseOfTheSection shows, so a 1 here really comes from the stored string.
        COptions options;
        LoadOptionsFromRegistry(options);
        EXPECT_EQ(options.Drag___Drop_erlauben, c.expected) << c.stored;
        EXPECT_EQ(options.Microsoft_Webviewer_verwenden, c.expected) << c.stored;
    }
}

TEST_F(COptionsTest, ProgramFolderPlaceholdersAreReplacedInFoldersOnly)
{
    const CString programFolder = GetProgramFolder();
    // Without the escapes the stored text is "+TARGETDIR+"Projekt, quotation marks included. The
    // second spelling uses pp and has spaces around the plus signs.
    Set("COptions", "Verzeichnis_Projekte", RegistryValue::String("\"+TARGETDIR+\"Projekt"));
    Set("COptions", "PythonScriptVerzeichnis", RegistryValue::String("\" + pp + \"prompts"));
    Set("COptions", "Bearbeiter", RegistryValue::String("\"+TARGETDIR+\"Projekt"));
    Set("COptions", "LibreOffice", RegistryValue::String("\"+TARGETDIR+\"Projekt"));

    COptions options;
    LoadOptionsFromRegistry(options);
    // The placeholder is replaced together with its quotation marks and plus signs, and nothing is
    // put between the folder and the rest.
    EXPECT_EQ(options.Verzeichnis_Projekte, programFolder + "Projekt");
    EXPECT_EQ(options.PythonScriptVerzeichnis, programFolder + "prompts");
    // The same text in a plain text field and in a program path stays as it is: the replacement
    // depends on the kind of field, not on the content.
    EXPECT_EQ(options.Bearbeiter, CString("\"+TARGETDIR+\"Projekt"));
    EXPECT_EQ(options.LibreOffice, CString("\"+TARGETDIR+\"Projekt"));
}

TEST_F(COptionsTest, DialogFontPercentReadsACommaAndIsSavedWithAPoint)
{
    Set("COptions", "DialogFontSizePercent", RegistryValue::String("125,5"));
    COptions options;
    LoadOptionsFromRegistry(options);
    EXPECT_DOUBLE_EQ(options.DialogFontSizePercent, 125.5);
    // The factor is the percentage divided by 100, so 125.5 gives 1.255.
    EXPECT_DOUBLE_EQ(GetDialogFontFactor(), 1.255);

    SaveOptionsToRegistry(options);
    // Saving does not bring the comma back: the number is written with a point and ten decimals.
    EXPECT_EQ(Text("COptions", "DialogFontSizePercent"), CString("125.5000000000"));
}

TEST_F(COptionsTest, SavedKindsAreThoseOfTheSection)
{
    COptions options;
    options.Sprache = -1;
    // Neither 0 nor 1, to show that a switch is stored as "Y" for another nonzero value too. The 5
    // itself is not kept.
    options.Format_text_in_clipboard = 5;
    SaveOptionsToRegistry(options);

    EXPECT_EQ(Get("COptions", "Sprache")->type, static_cast<DWORD>(REG_DWORD));
    // The registry number is unsigned, so -1 is stored as 0xFFFFFFFF. The load at the end of this
    // test must turn it back into -1.
    EXPECT_EQ(Get("COptions", "Sprache")->ToDword(), 0xFFFFFFFFu);
    EXPECT_EQ(Text("COptions", "Format_text_in_clipboard"), CString("Y"));
    EXPECT_EQ(Text("COptions", "Drag___Drop_erlauben"), CString("N"));
    EXPECT_EQ(Get("COptions", "Eingangsverzeichnis")->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(Get("COptions", "tesseract")->type, static_cast<DWORD>(REG_SZ));
    // Fixes the number of values in the section. A setting added to or dropped from the saving
    // code changes it, here and in the commit test.
    EXPECT_EQ(RegistryStore::ValueNames(m_appKey, "COptions").size(), 47);

    COptions loaded;
    LoadOptionsFromRegistry(loaded);
    EXPECT_EQ(loaded.Sprache, -1);
}

TEST_F(COptionsTest, SaveAndLoadGiveEveryFieldBack)
{
    COptions options;
    options.Sprache = 1;
    options.Dezimaltrennzeichen = ".";
    options.E_Mail_Adresse__zum_Senden_ = "büro@example.org";
    options.Leertaste_im_Projektbaum_markiert_Dokument_Ordner = 0;
    options.Format_text_in_clipboard = 1;
    options.Schriftgrose_Berichtvorschau = 12;
    options.DialogFontSizePercent = 87.25;
    options.Eingangsverzeichnis = "/home/u/Scans";
    options.alternatives_Dokumentenverzeichnis = "/srv/akten";
    options.Drag___Drop_erlauben = 1;
    options.Farbe_Speichern_als = 3;
    options.Erweiterungen = ".pdf";
    options.Outlook_Msg_Dateien_fur_Preview_konvertieren = 0;
    options.LibreOffice = CFilename("/usr/bin/soffice");
    options.tesseract = CFilename("/usr/bin/tesseract");
    options.Parameter_tesseract = "-l deu+eng";
    options.KiAutoNachScan = 1;
    SaveOptionsToRegistry(options);
    // The text after the first save is kept, then the loaded object is saved over it. A field that
    // is not loaded correctly makes the second text differ.
    const QString first = Section();

    COptions loaded;
    LoadOptionsFromRegistry(loaded);
    SaveOptionsToRegistry(loaded);
    EXPECT_EQ(Section(), first);
    // Equal dumps alone would not notice a field that the first save already lost, so single
    // fields are compared with what was set.
    EXPECT_EQ(loaded.E_Mail_Adresse__zum_Senden_, options.E_Mail_Adresse__zum_Senden_);
    EXPECT_EQ(loaded.Leertaste_im_Projektbaum_markiert_Dokument_Ordner, 0);
    EXPECT_DOUBLE_EQ(loaded.DialogFontSizePercent, 87.25);
    EXPECT_EQ(loaded.Eingangsverzeichnis, options.Eingangsverzeichnis);
    EXPECT_EQ(loaded.tesseract, options.tesseract);
    EXPECT_EQ(loaded.Farbe_Speichern_als, 3);
    EXPECT_EQ(loaded.KiAutoNachScan, 1);
}

TEST_F(COptionsTest, OneSaveIsOneCommitOfTheRegistryFile)
{
    COptions options;
    options.Bearbeiter = "Meier";
    options.Sprache = 2;
    // The counter runs on through the whole process, so only the difference counts.
    const int before = RegistryCommitCountForTests();
    EXPECT_TRUE(SaveOptionsToRegistry(options));
    EXPECT_EQ(RegistryCommitCountForTests() - before, 1);

    // What the one commit wrote is in the file.
    RegistryStore::Reload();
    COptions loaded;
    LoadOptionsFromRegistry(loaded);
    EXPECT_EQ(loaded.Bearbeiter, CString("Meier"));
    EXPECT_EQ(loaded.Sprache, 2);
    EXPECT_EQ(RegistryStore::ValueNames(m_appKey, "COptions").size(), 47);
}

TEST_F(COptionsTest, AFailedSaveIsReportedAndKeepsTheStoredSettings)
{
    COptions options;
    options.Bearbeiter = "Meier";
    ASSERT_TRUE(SaveOptionsToRegistry(options));
    const QString stored = Section();

    options.Bearbeiter = "Schulze";
    // An observer that returns false makes the write fail. It is removed again before anything
    // else is checked, as it would stop later saves too.
    RegistryStore::SetWriteObserver([](qint64, qint64) { return false; });
    EXPECT_FALSE(SaveOptionsToRegistry(options));
    RegistryStore::SetWriteObserver(nullptr);
    // First the values held in memory, then after Reload those in the file: the failed save may
    // have changed neither.
    EXPECT_EQ(Section(), stored);
    RegistryStore::Reload();
    EXPECT_EQ(Text("COptions", "Bearbeiter"), CString("Meier"));
}

TEST_F(COptionsTest, ResetToDefaultsEqualsANewObject)
{
    COptions options;
    options.Sprache = 2;
    options.Bearbeiter = "Meier";
    options.DialogFontSizePercent = 140.0;
    options.Verzeichnis_Projekte = "/x";
    options.tesseract = CFilename("/y");
    options.Drag___Drop_erlauben = 1;
    options.ResetToDefaults();
    SaveOptionsToRegistry(options);
    // Taken before the next save, which writes to the same section.
    const QString reset = Section();

    SaveOptionsToRegistry(COptions());
    EXPECT_EQ(Section(), reset);
}

TEST_F(COptionsTest, CloneHoldsTheDefaults)
{
    COptions options;
    options.Sprache = 2;
    options.Bearbeiter = "Meier";
    // Clone gives a new object with the defaults, not a copy of the current values, and the caller
    // has to delete it. The values themselves are passed on by copying, as the next test does.
    const std::unique_ptr<COptions> clone(options.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Sprache, 0);
    EXPECT_EQ(clone->Bearbeiter, CString());
}

TEST_F(COptionsTest, AWorkerCopyIsNotChangedByTheUserInterface)
{
    COptions live;
    live.tesseract = CFilename("/usr/bin/tesseract");
    // A plain copy shares nothing with the original, so a worker can read it while the setters
    // change the live object.
    const COptions workerCopy = live;
    live.Settesseract("/opt/ocr/tesseract");
    live.SetKiOllamaModel("llama");
    EXPECT_EQ(workerCopy.tesseract, CString("/usr/bin/tesseract"));
    EXPECT_EQ(workerCopy.KiOllamaModel, CString("qwen3:8b"));
}

TEST(StorageFormat, CodesGiveTheirExtensions)
{
    const struct
    {
        int code;
        // Codes outside 0 to 3, such as 7 and -1, give the same extension as code 1.
        const char* extension;
    } cases[] = {{0, ".JPG"}, {1, ".TIF"}, {2, ".PDF"}, {3, ".PNG"}, {7, ".TIF"}, {-1, ".TIF"}};
    for (const auto& c : cases)
        EXPECT_EQ(StorageFormatExtension(c.code), CString(c.extension)) << c.code;
}

TEST(HelpFile, LiesInTheProgramFolder)
{
    EXPECT_EQ(GetHelpFilePath(), CString(GetProgramFolder() + "velk.chm"));
}

} // namespace
