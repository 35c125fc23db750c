/*
 * Checks how missing settings are filled in from a standard JSON file at the start and how the two
 * resets bring them back. The fixture writes such a file into a program folder of its own and
 * points the search there, so the tests control what is found. EnsureStdConfigInRegistry looks at
 * the groups panels, main window and parameter separately and returns 1 when all is in order and 0
 * on failure. Other tests cover failed registry writes, the search for the file, and what happens
 * to a damaged one.
 */
#include "options/StdConfig.h"
#include "files/LogFile.h"
#include "files/ProgramFolder.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "platform/RegistryWriteScope.h"
#include "platform/UserNotices.h"
#include "tests/options/RegistryFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A standard file whose values differ from what the tests put into the registry beforehand.
const QByteArray standardFile =
    "{\r\n"
    "  \"panels\": {\r\n"
    "    \"Settings\": {\"ApplicationLook\": 216},\r\n"
    "    \"Settings\\\\DockingManager-150\": {\"State\": {\"type\": \"binary\", \"value\": \"0102\"}},\r\n"
    "    \"Settings\\\\Pane-3\": {\"IsVisible\": 1}\r\n"
    "  },\r\n"
    "  \"main_window\": {\r\n"
    "    \"Settings\\\\WindowPlacement\": {\"MainWindowRect\": {\"type\": \"binary\", \"value\": "
    "\"00000000\"}, \"ShowCmd\": 3},\r\n"
    "    \"MainFrame\": {\"ProjektTreeSizeX\": 333}\r\n"
    "  },\r\n"
    "  \"parameter\": {\r\n"
    "    \"COptions\": {\"Sprache\": 0, \"Erweiterungen\": \".pdf .tif\", \"tesseract\": \"tesseract\",\r\n"
    "                 \"Verzeichnis_Projekte\": \"/alt/Projekt\", \"Bearbeiter\": \"Standard\"}\r\n"
    "  }\r\n"
    "}\r\n";

class StdConfigTest : public RegistryFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first: it creates the folder that Folder() returns and that the next
        // lines build on.
        RegistryFixture::SetUp();
        // The closing slash is needed because the tests append the file name directly.
        m_standardFolder = Folder() + "/programm/";
        WriteFile("programm/std_config.json", standardFile);
        SetStdConfigFolders({m_standardFolder});
    }

    // A registry in which all three groups are present, each with values the standard file lacks.
    void PrepareCompleteRegistry()
    {
        // The numbers differ from the standard file on purpose, such as 215 against 216 and 250
        // against 333, so each later check can tell which side a value came from. Flags is absent
        // from the file and ShowCmd is absent here, which shows whether an import removes or adds
        // values.
        Set("Settings", "ApplicationLook", RegistryValue::Dword(215));
        Set("Settings\\DockingManager-150", "State", RegistryValue::Binary("\x09"));
        Set("Settings\\Pane-1", "IsVisible", RegistryValue::Dword(0));
        Set("Settings\\WindowPlacement", "MainWindowRect", RegistryValue::Binary("\x01\x02"));
        Set("Settings\\WindowPlacement", "Flags", RegistryValue::Dword(7));
        Set("MainFrame", "ProjektTreeSizeX", RegistryValue::Dword(250));
        Set("COptions", "Sprache", RegistryValue::Dword(1));
        Set("COptions", "Erweiterungen", RegistryValue::String(".doc"));
        Set("COptions", "Verzeichnis_Projekte", RegistryValue::String("/eigen/Projekt"));
        Set("COptions", "Bearbeiter", RegistryValue::String("Meier"));
    }

    // Follows the HOME that the fixture set, so nothing lands in the real user's documents.
    QString VelkDocuments() const { return Folder() + "/home/Documents/Velk"; }

    // Requires both the registry value and the folder on disk. The standard file names
    // /alt/Projekt for the projects, so a match shows that the default paths replaced what the
    // file gave.
    void ExpectDefaultFolders()
    {
        const struct
        {
            const char* value;
            const char* subfolder;
        } folders[] = {{"Verzeichnis_Projekte", "Projekt"},
                       {"Vorlagen_Verzeichnis", "Textvorlagen"},
                       {"Eingangsverzeichnis", "Scaneingang"},
                       {"Dokumentenverzeichnis", "Dokument"},
                       {"Texterkennungs_Verzeichnis", "texterkennung"}};
        for (const auto& f : folders) {
            const QString expected = VelkDocuments() + "/" + f.subfolder;
            EXPECT_EQ(Text("COptions", f.value), CString(expected)) << f.value;
            EXPECT_TRUE(QDir(expected).exists()) << expected.toStdString();
        }
    }

    QString m_standardFolder;
};

TEST_F(StdConfigTest, WithAllGroupsPresentNoFileIsRead)
{
    PrepareCompleteRegistry();
    // Reading this content would fail, so a result of 1 shows that the start did not need the
    // file.
    WriteFile("programm/std_config.json", "kein JSON");
    const QString before = Dump();
    EXPECT_EQ(EnsureStdConfigInRegistry(), 1);
    EXPECT_EQ(Dump(), before);
}

TEST_F(StdConfigTest, OnlyTheMissingGroupIsFilledIn)
{
    // Each function removes just enough for one group to count as missing. The main window appears
    // twice because the lack of either the window rectangle or the tree width is enough. The
    // lambdas capture nothing and so convert to plain function pointers; the key comes in as their
    // argument.
    const struct
    {
        const char* missing;
        void (*remove)(HKEY);
    } cases[] = {
        {"panels",
         [](HKEY key) {
             // ApplicationLook stays in Settings, but that value alone does not make the panels
             // group present.
             for (const char* name : {"Settings\\DockingManager-150", "Settings\\Pane-1"})
                 RegistryStore::DeleteKey(key, name);
         }},
        {"main_window",
         [](HKEY key) { RegistryStore::DeleteValue(key, "Settings\\WindowPlacement", "MainWindowRect"); }},
        {"main_window (tree width)",
         [](HKEY key) { RegistryStore::DeleteValue(key, "MainFrame", "ProjektTreeSizeX"); }},
        {"parameter", [](HKEY key) { RegistryStore::DeleteValue(key, "COptions", "Erweiterungen"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // Each pass starts from an emptied store, or values filled in by the previous case would
        // hide a fault in this one.
        RegistryStore::Reset();
        PrepareCompleteRegistry();
        c.remove(m_appKey);
        ASSERT_EQ(EnsureStdConfigInRegistry(), 1);
        EXPECT_TRUE(HasPanelSettings(m_appKey));
        EXPECT_TRUE(HasMainWindowSettings(m_appKey));
        EXPECT_TRUE(HasParameterSettings(m_appKey));

        const QString missing = c.missing;
        const bool panels = missing == "panels";
        // The prefix matches both main window cases, whose labels differ only in the addition.
        const bool window = missing.startsWith("main_window");
        const bool parameter = missing == "parameter";
        EXPECT_EQ(Get("Settings", "ApplicationLook")->ToDword(), panels ? 216u : 215u);
        // The file has no Flags, and an import of the main window leaves such values alone, so 7
        // holds in all four cases.
        EXPECT_EQ(Get("Settings\\WindowPlacement", "Flags")->ToDword(), 7u);
        // ShowCmd comes only from the file; its presence is the sign that the main window group
        // was imported.
        EXPECT_EQ(Get("Settings\\WindowPlacement", "ShowCmd").has_value(), window);
        EXPECT_EQ(Get("MainFrame", "ProjektTreeSizeX")->ToDword(), window ? 333u : 250u);
        EXPECT_EQ(Get("COptions", "Sprache")->ToDword(), parameter ? 0u : 1u);
        EXPECT_EQ(Text("COptions", "Bearbeiter"), CString(parameter ? "Standard" : "Meier"));
        // The default folders are set only together with the parameter group. In the other cases
        // the user's own project folder has to survive.
        if (parameter)
            ExpectDefaultFolders();
        else
            EXPECT_EQ(Text("COptions", "Verzeichnis_Projekte"), CString("/eigen/Projekt"));
    }
}

TEST_F(StdConfigTest, AnEmptyRegistryGetsEveryGroup)
{
    ASSERT_EQ(EnsureStdConfigInRegistry(), 1);
    EXPECT_EQ(Get("Settings\\DockingManager-150", "State")->data, QByteArray("\x01\x02"));
    EXPECT_EQ(Get("MainFrame", "ProjektTreeSizeX")->ToDword(), 333u);
    ExpectDefaultFolders();
}

TEST_F(StdConfigTest, TheStartAndTheResetsWriteTheRegistryFileOnceEach)
{
    // Also drops the application's key that SetUp opened, so the start has to create it again.
    RegistryStore::Reset();
    int commits = RegistryCommitCountForTests();
    // The application's key itself is made by the same write.
    ASSERT_EQ(EnsureStdConfigInRegistry(), 1);
    EXPECT_EQ(RegistryCommitCountForTests(), commits + 1);
    // All groups are present by now, so this start must not write: the counter stays at one above
    // the baseline.
    ASSERT_EQ(EnsureStdConfigInRegistry(), 1);
    EXPECT_EQ(RegistryCommitCountForTests(), commits + 1);
    commits = RegistryCommitCountForTests();
    CString error;
    ASSERT_TRUE(ResetToStandardSettings(&error)) << error.q().toStdString();
    EXPECT_EQ(RegistryCommitCountForTests(), commits + 1);
    ASSERT_TRUE(ResetWindowSettings(&error)) << error.q().toStdString();
    // The baseline is still the one from before the first reset, hence two: one write for each
    // reset.
    EXPECT_EQ(RegistryCommitCountForTests(), commits + 2);
    // From here on the values come from the file on disk, which shows that the counted writes held
    // the complete result.
    RegistryStore::Reload();
    EXPECT_EQ(Get("MainFrame", "ProjektTreeSizeX")->ToDword(), 333u);
    ExpectDefaultFolders();
}

TEST_F(StdConfigTest, AResetThatCannotWriteTheRegistryFileReportsItAndKeepsEverything)
{
    PrepareCompleteRegistry();
    const QString before = Dump();
    // Returns false when the written count reaches the total, which lets the write of the registry
    // file fail.
    RegistryStore::SetWriteObserver([](qint64 written, qint64 total) { return written < total; });
    CString error;
    EXPECT_FALSE(ResetToStandardSettings(&error));
    RegistryStore::SetWriteObserver({});
    EXPECT_EQ(error, CString("Die Registry-Datei '" + RegistryStore::FilePath() +
                             "' konnte nicht geschrieben werden."));
    // Compares memory first; after the Reload the same comparison covers the file on disk.
    EXPECT_EQ(Dump(), before);
    RegistryStore::Reload();
    EXPECT_EQ(Dump(), before);
}

TEST_F(StdConfigTest, PanelSettingsAreFoundByAnyOfTheirKeys)
{
    EXPECT_FALSE(HasPanelSettings(m_appKey));
    // A value directly in Settings does not count as a panel setting; a matching subkey is needed.
    Set("Settings", "ApplicationLook", RegistryValue::Dword(215));
    EXPECT_FALSE(HasPanelSettings(m_appKey));
    // The key is empty and its name is in lower case, and both are enough: the existence of the
    // key decides, and the prefix ignores case.
    ASSERT_TRUE(RegistryStore::CreateKey(m_appKey, "Settings\\pane-7"));
    EXPECT_TRUE(HasPanelSettings(m_appKey));
    RegistryStore::DeleteKey(m_appKey, "Settings\\pane-7");
    ASSERT_TRUE(RegistryStore::CreateKey(m_appKey, "Settings\\ControlBarVersion"));
    EXPECT_TRUE(HasPanelSettings(m_appKey));
    // The pane key was deleted above and ControlBarVersion does not begin with the prefix. The
    // next line asks below a key that does not exist, which gives false and no error.
    EXPECT_FALSE(HasSubkeyWithPrefix(m_appKey, "Settings", "Pane-"));
    EXPECT_FALSE(HasSubkeyWithPrefix(m_appKey, "Fehlt", "Pane-"));
}

TEST_F(StdConfigTest, WithoutAnyStandardFileTheStartLogsTheFailureAndChangesNothing)
{
    QFile::remove(m_standardFolder + "std_config.json");
    PrepareCompleteRegistry();
    // With one group missing the start has to look for the file; with all groups present it would
    // not notice that the file is gone.
    RegistryStore::DeleteKey(m_appKey, "COptions");
    const QString before = Dump();
    SetLogEnabled(true);
    // Removes what earlier tests logged on the same day, so that the message found below stems
    // from this start.
    QFile::remove(LogFilePath(QDate::currentDate()));

    EXPECT_EQ(EnsureStdConfigInRegistry(), 0);
    SetLogEnabled(false);
    EXPECT_EQ(Dump(), before);
    QFile log(LogFilePath(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The message names the path at which the file was expected, though nothing exists there.
    const QString expected = "EnsureStdConfigInRegistry failed: Konfigurationsdatei '" + m_standardFolder +
                             "std_config.json' konnte nicht geöffnet werden.";
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(expected));
}

TEST_F(StdConfigTest, TheFileIsTakenOnlyFromTheInstallationFolders)
{
    // The program's own folders: beside the program, then the installation's data folder.
    SetStdConfigFolders({});
    const CString programFolder = GetProgramFolder();
    const CStringArray folders = StdConfigFolders();
    ASSERT_EQ(folders.GetSize(), 2);
    EXPECT_EQ(folders.GetAt(0), programFolder);
    // cleanPath resolves the ".." and drops a closing slash, which is why one is added again. A
    // program folder /opt/x/bin/ would give /opt/x/share/velk/.
    EXPECT_EQ(folders.GetAt(1), CString(QDir::cleanPath(programFolder + "../share/velk") + "/"));

    // The second folder serves when the first has no file.
    const QString first = Folder() + "/erste/";
    // The folder exists but holds no standard file, so the search has to go on to the second one.
    QDir().mkpath(first);
    SetStdConfigFolders({first, m_standardFolder});
    EXPECT_EQ(FindStdConfigFile(), CString(m_standardFolder + "std_config.json"));

    // A file in the current folder or above the program folder is never taken.
    const QString planted = Folder() + "/fremd/unter";
    // Both planted files have valid content, so if one were taken it would not be turned down for
    // its content.
    WriteFile("fremd/unter/std_config.json", standardFile);
    WriteFile("fremd/std_config.json", standardFile);
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(planted));
    SetStdConfigFolders({first});
    // No listed folder has the file now. The search then returns the path in the first folder,
    // which the later failure to open can name.
    const CString found = FindStdConfigFile();
    // The current folder belongs to the whole process, so it is restored before the check and not
    // after it.
    QDir::setCurrent(previous);
    EXPECT_EQ(found, CString(first + "std_config.json"));
}

TEST_F(StdConfigTest, TheShippedStandardFileFillsAnEmptyRegistry)
{
    // An empty list switches back to the program's own folders, so this test reads the real
    // std_config.json beside the test program and not the one from SetUp.
    SetStdConfigFolders({});
    ASSERT_TRUE(QFile::exists(GetProgramFolder() + "std_config.json"));
    ASSERT_EQ(EnsureStdConfigInRegistry(), 1);
    EXPECT_TRUE(HasPanelSettings(m_appKey));
    EXPECT_TRUE(HasMainWindowSettings(m_appKey));
    EXPECT_TRUE(HasParameterSettings(m_appKey));

    // Loads the options as the program does, to show that the shipped values also arrive in the
    // fields and not only in the registry.
    COptions options;
    LoadOptionsFromRegistry(options);
    EXPECT_EQ(options.tesseract, CString("tesseract"));
    EXPECT_EQ(options.Parameter_tesseract, CString("-l deu"));
    EXPECT_EQ(options.LibreOffice, CString("soffice"));
    EXPECT_EQ(options.Eingangsverzeichnis, CString(VelkDocuments() + "/Scaneingang"));
}

TEST_F(StdConfigTest, ResetWindowSettingsLeavesTheParametersAlone)
{
    PrepareCompleteRegistry();
    // Cuts the COptions part out of the dump, from its heading up to that of MainFrame. This
    // relies on the dump listing COptions directly before MainFrame; a key that sorts between them
    // would be compared as well.
    const QString parametersBefore = Dump().mid(Dump().indexOf("[COptions]"),
                                                Dump().indexOf("[MainFrame]") - Dump().indexOf("[COptions]"));
    CString error;
    ASSERT_TRUE(ResetWindowSettings(&error)) << error.q().toStdString();

    // The old panels are cleared and not merely overwritten, since the standard file has Pane-3
    // but no Pane-1.
    EXPECT_FALSE(RegistryStore::KeyExists(m_appKey, "Settings\\Pane-1"));
    EXPECT_EQ(Get("Settings\\Pane-3", "IsVisible")->ToDword(), 1u);
    // The two old bytes are replaced by the four from the file, while Flags, which the file lacks,
    // keeps its 7. The main window group is merged and not cleared first.
    EXPECT_EQ(Get("Settings\\WindowPlacement", "MainWindowRect")->data, QByteArray(4, '\0'));
    EXPECT_EQ(Get("Settings\\WindowPlacement", "Flags")->ToDword(), 7u);
    EXPECT_EQ(Get("MainFrame", "ProjektTreeSizeX")->ToDword(), 333u);
    const QString after = Dump();
    EXPECT_EQ(
        after.mid(after.indexOf("[COptions]"), after.indexOf("[MainFrame]") - after.indexOf("[COptions]")),
        parametersBefore);
}

TEST_F(StdConfigTest, ResetToStandardSettingsTakesAllGroupsAndResetsTheFolders)
{
    PrepareCompleteRegistry();
    CString error;
    ASSERT_TRUE(ResetToStandardSettings(&error)) << error.q().toStdString();
    EXPECT_FALSE(RegistryStore::KeyExists(m_appKey, "Settings\\Pane-1"));
    // One check for each group: 216 for the panels, 333 for the main window, 0 and "Standard" for
    // the parameters.
    EXPECT_EQ(Get("Settings", "ApplicationLook")->ToDword(), 216u);
    EXPECT_EQ(Get("MainFrame", "ProjektTreeSizeX")->ToDword(), 333u);
    EXPECT_EQ(Get("COptions", "Sprache")->ToDword(), 0u);
    EXPECT_EQ(Text("COptions", "Bearbeiter"), CString("Standard"));
    ExpectDefaultFolders();
}

TEST_F(StdConfigTest, ResetToStandardSettingsWithoutParameterGroupStillResetsTheFolders)
{
    PrepareCompleteRegistry();
    // The file is valid but has no parameter group, so COptions gets nothing from it.
    WriteFile("programm/std_config.json", "{\"panels\": {}, \"main_window\": {}}");
    CString error;
    ASSERT_TRUE(ResetToStandardSettings(&error)) << error.q().toStdString();
    // The user's name stays because nothing replaces it, yet the folders go back to their
    // defaults: /eigen/Projekt is overwritten even without a parameter group.
    EXPECT_EQ(Text("COptions", "Bearbeiter"), CString("Meier"));
    ExpectDefaultFolders();
}

TEST_F(StdConfigTest, ResetsReportABadFileAndKeepEverything)
{
    PrepareCompleteRegistry();
    // Well-formed JSON with a single hex digit, which makes no whole byte, so the import refuses
    // the file for its content.
    WriteFile("programm/std_config.json",
              "{\"panels\": {\"Settings\\\\X\": {\"B\": {\"type\": \"binary\", \"value\": \"1\"}}}}");
    const QString before = Dump();
    CString error;
    EXPECT_FALSE(ResetToStandardSettings(&error));
    EXPECT_EQ(error, CString("Ungültiger Hex-Wert für 'Settings\\X\\B'."));
    // The window reset reads the same panels group and is refused too; the dump after it covers
    // both attempts.
    EXPECT_FALSE(ResetWindowSettings(&error));
    EXPECT_EQ(Dump(), before);
}

TEST_F(StdConfigTest, ADamagedStandardFileIsKeptBesideItAndTheUserIsToldOnce)
{
    // A fixed pattern, the same in each run: the first bytes are 7, 138 and 13. As 131 is odd, all
    // 256 byte values occur before it repeats, zero bytes among them.
    QByteArray random(2048, '\0');
    for (qsizetype index = 0; index < random.size(); ++index)
        random[index] = static_cast<char>((index * 131 + 7) % 256);
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", random},
        {"cut in half", standardFile.left(standardFile.size() / 2)},
        {"empty", QByteArray()},
    };
    const QString path = m_standardFolder + "std_config.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the copy kept in the previous pass; otherwise more than one would be found
        // below. WriteFile creates the folder again.
        QDir(m_standardFolder).removeRecursively();
        WriteFile("programm/std_config.json", c.bytes);
        // Empties the list of notices, so that the count below covers this start only.
        TakePendingUserNotices();
        PrepareCompleteRegistry();
        // Makes the start read the damaged file, because the parameter group is now missing.
        RegistryStore::DeleteKey(m_appKey, "COptions");

        EXPECT_EQ(EnsureStdConfigInRegistry(), 0);
        // The built-in defaults stand in for the missing section.
        EXPECT_FALSE(Get("COptions", "Sprache").has_value());
        const QStringList kept =
            QDir(m_standardFolder).entryList({"std_config.json.beschaedigt-*"}, QDir::Files);
        // Exactly one copy has to exist. Its bytes are compared with the original, and the
        // original name has to be free afterwards: the file is moved aside and not duplicated.
        ASSERT_EQ(kept.size(), 1);
        QFile copy(m_standardFolder + kept.front());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(path));
        const QStringList notices = TakePendingUserNotices();
        ASSERT_EQ(notices.size(), 1);
        // The notice has to name both paths, the damaged file and the copy, and mention the
        // standard settings that apply instead.
        EXPECT_TRUE(notices.front().contains("\"" + path + "\" ist beschädigt"))
            << notices.front().toStdString();
        EXPECT_TRUE(notices.front().contains("\"" + m_standardFolder + kept.front() + "\" aufbewahrt"));
        EXPECT_TRUE(notices.front().contains("Standardeinstellungen"));

        // The next start finds no standard file: nothing more to tell, and the copy stays as it was.
        EXPECT_EQ(EnsureStdConfigInRegistry(), 0);
        EXPECT_TRUE(TakePendingUserNotices().isEmpty());
        EXPECT_EQ(QDir(m_standardFolder).entryList({"std_config.json.beschaedigt-*"}, QDir::Files), kept);
        // The copy is still open and was read to its end above, so reading starts again from the
        // front.
        copy.seek(0);
        EXPECT_EQ(copy.readAll(), c.bytes);
    }
}

TEST_F(StdConfigTest, AStandardFileThatIsSoundButRefusedStaysWhereItIs)
{
    // The counterpart to the damaged file: this one parses as JSON and fails only on the odd hex
    // value. The start still returns 0, but the file is not moved aside and the user gets no
    // notice.
    WriteFile("programm/std_config.json",
              "{\"panels\": {\"Settings\\\\X\": {\"B\": {\"type\": \"binary\", \"value\": \"1\"}}}}");
    // Discards notices left by earlier tests, which would make the last check fail.
    TakePendingUserNotices();
    EXPECT_EQ(EnsureStdConfigInRegistry(), 0);
    EXPECT_TRUE(QFileInfo::exists(m_standardFolder + "std_config.json"));
    EXPECT_TRUE(TakePendingUserNotices().isEmpty());
}

} // namespace
