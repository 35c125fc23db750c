/*
 * Checks the export of the registry to a JSON settings file, the import back, and the JSON quoting
 * and hex helpers beneath them. Most tests fill the application's key through the fixture, run an
 * export or import, and then compare file bytes, single values or a dump of the whole key. The
 * tests of refused files and failed writes rest on that dump: it has to be the same before and
 * after. The commit counter and a reload from disk show what reached the registry file, as opposed
 * to memory.
 */
#include "options/SettingsFile.h"
#include "files/LogFile.h"
#include "options/ConfigJson.h"
#include "platform/RegistryWriteScope.h"
#include "tests/options/RegistryFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A file that cannot be opened and an empty file both give an empty array, so a comparison of two
// results says little unless one of them is known to hold something.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// QByteArray::fromHex skips characters that are not hex digits, so a typing error here gives
// shorter data and no failure.
RegistryValue Bytes(const QByteArray& hex)
{
    return RegistryValue::Binary(QByteArray::fromHex(hex));
}

class SettingsFileTest : public RegistryFixture
{
protected:
    // Mixes values that survive an export and import with some that do not. The round trip further
    // down finds the multi-string, the qword and the value in Pane-2\Deep missing afterwards. A
    // value added here also changes the export that is compared with the stored file byte for
    // byte.
    void PrepareRegistry()
    {
        Set("Settings", "ApplicationLook", RegistryValue::Dword(215));
        Set("Settings", "Liste", RegistryValue::MultiString({"a"}));
        Set("Settings", "Gross", RegistryValue::Qword(1));
        Set("Settings\\Pane-2", "RectRecentDocked", Bytes("0001FEFF"));
        Set("Settings\\Pane-2", "IsVisible", RegistryValue::Dword(1));
        Set("Settings\\Pane-2\\Deep", "X", RegistryValue::Dword(9));
        Set("Settings\\basepane-1", "IsVisible", RegistryValue::Dword(0));
        Set("Settings\\MFCToolBar-59392", "Buttons", Bytes("01"));
        Set("Settings\\ControlBars-Summary", "Bars", RegistryValue::Dword(3));
        Set("Settings\\BCGToolbarParameters", "X", RegistryValue::Dword(1));
        ASSERT_TRUE(RegistryStore::CreateKey(m_appKey, "Settings\\Leer"));
        Set("Settings\\WindowPlacement", "ShowCmd", RegistryValue::Dword(1));
        Set("Settings\\WindowPlacement", "MainWindowRect", Bytes("0A000000140000001E00000028000000"));
        Set("Settings\\WindowPlacement", "Flags", RegistryValue::Dword(0));
        Set("MainFrame", "ProjektTreeSizeX", RegistryValue::Dword(300));
        Set("COptions", "Zahl", RegistryValue::Dword(0xFFFFFFFF));
        // The text holds a variable in percent signs; it has to travel as written and not
        // expanded, though the type comes back as plain REG_SZ.
        Set("COptions", "Pfad", RegistryValue::String("%HOME%/x", REG_EXPAND_SZ));
        // Line feed, tab and the control character 1 may not stand raw in a JSON string, so this
        // value makes the export escape them.
        Set("COptions", "Notiz", RegistryValue::String("Zeile1\nZeile2\t\x01"));
        RegistryValue trailingZeros = RegistryValue::String("abc");
        // The additional zero bytes make the data longer than its text, so the export has to cope
        // with a string whose stored length and visible length differ.
        trailingZeros.data += QByteArray(4, '\0');
        Set("COptions", "Ende", trailingZeros);
        // How this pair sorts depends on the folding of case: '_' lies after 'M' but before 'm',
        // so upper-case folding puts EMail first and lower-case folding puts E_Mail first.
        Set("COptions", "EMail", RegistryValue::String("y"));
        Set("COptions", "E_Mail", RegistryValue::String("x"));
        Set("COptions", "Leer", RegistryValue::Binary(QByteArray()));
        Set("COptions", "Bearbeiter", RegistryValue::String("Jürgen \"JJ\" Back\\slash"));
        // Built by hand because the data has two bytes where a REG_DWORD takes four.
        RegistryValue shortDword;
        shortDword.type = REG_DWORD;
        shortDword.data = QByteArray(2, '\x01');
        Set("COptions", "ZuKurz", shortDword);
    }

    // The four switches go by position: import panels, main window, parameter, and clear the old
    // panels first. Writing goes through the key opened in SetUp.
    bool Import(const QString& path, bool panels, bool mainWindow, bool parameter, bool clearPanels,
                CString& error)
    {
        return ImportStdConfigToRegistry(path, m_appKey, panels, mainWindow, parameter, clearPanels, &error);
    }
};

TEST_F(SettingsFileTest, ExportOfAPreparedRegistryMatchesTheFileByteForByte)
{
    PrepareRegistry();
    const QString path = Folder() + "/export.json";
    CString error;
    ASSERT_TRUE(ExportSettingsToJsonFile(path, &error)) << error.q().toStdString();
    const QByteArray expected =
        ReadAll(TestEnvironment::DataFolder() + "/settings-export-of-prepared-registry.json");
    // Without this check a missing reference file and a failed export would both read as empty and
    // count as equal.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ReadAll(path), expected);
}

TEST_F(SettingsFileTest, ExportWritesEmptyGroupsAndReplacesAnOldFile)
{
    // A single parameter value leaves the other two groups empty; the expected text shows that
    // they are written all the same, with CRLF line ends and two spaces per level.
    Set("COptions", "Sprache", RegistryValue::Dword(0));
    const QString path =
        WriteFile("alt.json", "alter Inhalt, viel länger als der neue Inhalt der Datei .....");
    CString error;
    ASSERT_TRUE(ExportSettingsToJsonFile(path, &error));
    EXPECT_EQ(ReadAll(path),
              QByteArray("{\r\n  \"panels\": {\r\n  },\r\n  \"main_window\": {\r\n  },\r\n"
                         "  \"parameter\": {\r\n    \"COptions\": {\r\n      \"Sprache\": 0\r\n"
                         "    }\r\n  }\r\n}\r\n"));
}

TEST_F(SettingsFileTest, ExportIntoAMissingFolderFailsWithTheMessage)
{
    // The export does not create the missing parent folder; it fails and names the full path in
    // the message.
    const QString path = Folder() + "/fehlt/export.json";
    CString error;
    EXPECT_FALSE(ExportSettingsToJsonFile(path, &error));
    EXPECT_EQ(error, CString("Konfigurationsdatei '" + path + "' konnte nicht geschrieben werden."));
}

TEST_F(SettingsFileTest, ExportAndImportIntoAnEmptiedKeyGiveTheValuesBack)
{
    PrepareRegistry();
    const QString path = Folder() + "/rund.json";
    ASSERT_TRUE(ExportSettingsToJsonFile(path));
    const auto before = [this](const char* key, const char* name) { return Get(key, name); };
    // The two values are copied out now because the Reset below empties the store they came from.
    const RegistryValue notiz = *before("COptions", "Notiz");
    const RegistryValue rect = *before("Settings\\WindowPlacement", "MainWindowRect");

    // The key handle from SetUp stays in use after the store is emptied: both the import and the
    // reads that follow go through m_appKey.
    RegistryStore::Reset();
    CString error;
    ASSERT_TRUE(Import(path, true, true, true, true, error)) << error.q().toStdString();
    EXPECT_EQ(Get("COptions", "Notiz")->data, notiz.data);
    EXPECT_EQ(Get("COptions", "Zahl")->ToDword(), 0xFFFFFFFFu);
    // Type and data are checked apart, because an empty binary value must not turn into a missing
    // value or an empty string.
    EXPECT_EQ(Get("COptions", "Leer")->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_TRUE(Get("COptions", "Leer")->data.isEmpty());
    EXPECT_EQ(Get("Settings\\WindowPlacement", "MainWindowRect")->data, rect.data);
    EXPECT_EQ(Get("Settings\\Pane-2", "RectRecentDocked")->data, QByteArray::fromHex("0001FEFF"));
    // The JSON text does not carry the expandable type, so REG_EXPAND_SZ comes back as REG_SZ with
    // its text unchanged.
    EXPECT_EQ(Get("COptions", "Pfad")->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(Text("COptions", "Pfad"), CString("%HOME%/x"));
    EXPECT_EQ(Text("COptions", "Bearbeiter"), CString("Jürgen \"JJ\" Back\\slash"));
    // These three did not make the trip: a multi-string, a qword, and a value in a key nested
    // below a pane's key.
    EXPECT_FALSE(Get("Settings", "Liste").has_value());
    EXPECT_FALSE(Get("Settings", "Gross").has_value());
    EXPECT_FALSE(Get("Settings\\Pane-2\\Deep", "X").has_value());
}

// Files that are refused: each leaves the registry exactly as it was, also when the bad part comes
// after groups that would have been written and panels that would have been cleared.
TEST_F(SettingsFileTest, RefusedFilesChangeNothing)
{
    // The name serves as file name and as label in a failure. A syntax error outranks the check
    // for an object at the top: "[]" is well formed and gets the message about the object, while
    // 40 nested brackets are refused for their depth with the format message. The two hex cases
    // are valid JSON and fail only on a value: "0aF" has three digits, and "0g" has a character
    // that is no hex digit.
    const struct
    {
        const char* name;
        QByteArray content;
        const char* message; // %s: the path
    } cases[] = {
        {"leer", "", "Konfigurationsdatei '%s' ist leer oder zu groß."},
        {"array", "[]", "Konfigurationsdatei '%s' enthält kein gültiges JSON-Objekt."},
        {"zahl", "  42 ", "Konfigurationsdatei '%s' enthält kein gültiges JSON-Objekt."},
        {"nachlauf", "{}x", "Unerwartete Zeichen nach JSON-Ende."},
        {"komma-objekt", "{\"panels\": {},}", "Ungültiges JSON-Format."},
        {"komma-array", "{\"a\": [1,]}", "Ungültiges JSON-Format."},
        {"offen", "{\"panels\": {", "Ungültiges JSON-Format."},
        {"falsches-escape", "{\"a\": \"\\x\"}", "Ungültiges JSON-Format."},
        {"kurzes-u", "{\"a\": \"\\u12g4\"}", "Ungültiges JSON-Format."},
        {"kein-wert", "{\"a\": tru}", "Ungültiges JSON-Format."},
        {"zu-tief", QByteArray(40, '[') + QByteArray(40, ']'), "Ungültiges JSON-Format."},
        {"hex-ungerade",
         "{\"panels\": {\"Settings\\\\Neu\": {\"A\": 1}}, \"parameter\": {\"COptions\": {\"Sprache\": 7,"
         " \"Bild\": {\"type\": \"binary\", \"value\": \"0aF\"}}}}",
         "Ungültiger Hex-Wert für 'COptions\\Bild'."},
        {"hex-zeichen",
         "{\"main_window\": {\"MainFrame\": {\"ProjektTreeSizeX\": 1}, \"Settings\\\\WindowPlacement\": "
         "{\"R\": {\"type\": \"binary\", \"value\": \"0g\"}}}}",
         "Ungültiger Hex-Wert für 'Settings\\WindowPlacement\\R'."},
    };
    // These values are chosen to betray a partial import. The bad files would set Sprache from 0
    // to 7 or ProjektTreeSizeX from 300 to 1, and the clearing of panels would remove Pane-1.
    Set("Settings", "ApplicationLook", RegistryValue::Dword(215));
    Set("Settings\\Pane-1", "IsVisible", RegistryValue::Dword(1));
    Set("Settings\\WindowPlacement", "Flags", RegistryValue::Dword(2));
    Set("MainFrame", "ProjektTreeSizeX", RegistryValue::Dword(300));
    Set("COptions", "Sprache", RegistryValue::Dword(0));
    // Taken once for all cases, so a change that one file leaves behind also shows in the cases
    // after it.
    const QString before = Dump();

    for (const auto& c : cases) {
        const QString path = WriteFile(QString(c.name) + ".json", c.content);
        CString expected;
        // Messages without a %s come out as they stand; the path is then an unused argument.
        expected.Format(c.message, CString(path));
        CString error;
        EXPECT_FALSE(Import(path, true, true, true, true, error)) << c.name;
        EXPECT_EQ(error, expected) << c.name;
        EXPECT_EQ(Dump(), before) << c.name;
    }

    CString error;
    const QString missing = Folder() + "/gibt-es-nicht.json";
    EXPECT_FALSE(Import(missing, true, true, true, true, error));
    EXPECT_EQ(error, CString("Konfigurationsdatei '" + missing + "' konnte nicht geöffnet werden."));
    // Both the key and the file are bad here, and the message is the one for the key: the key is
    // checked before the file is opened.
    EXPECT_FALSE(ImportStdConfigToRegistry(missing, nullptr, true, true, true, true, &error));
    EXPECT_EQ(error, CString("Ungültiger Registry-Stammschlüssel."));
    EXPECT_EQ(Dump(), before);
}

TEST_F(SettingsFileTest, ValuesOfTheFileAreStoredAsTheirKinds)
{
    // The text begins with a UTF-8 byte order mark, which the import has to skip. The values then
    // go through the edges of the conversion: numbers outside the DWORD range, literals, escapes,
    // typed objects with their type name in mixed case, and a name that occurs twice.
    const QString path =
        WriteFile("werte.json", "\xEF\xBB\xBF{\"parameter\": {\"COptions\": {\n"
                                "  \"Bruch\": 3.9, \"Minus\": -1, \"Gross\": 4294967296, \"Riesig\": 1e400,\n"
                                "  \"Ja\": true, \"Nein\": false, \"Nichts\": null, \"Liste\": [1, 2],\n"
                                "  \"Umlaut\": \"\\u00e4\\u20ac/\\/\", \"Roh\": \"ä\",\n"
                                "  \"Bin\": {\"type\": \"BINARY\", \"value\": \"0aFF\"},\n"
                                "  \"BinLeer\": {\"type\": \"binary\", \"value\": \"\"},\n"
                                "  \"DwordText\": {\"type\": \"dword\", \"value\": \"5\"},\n"
                                "  \"DwordZahl\": {\"type\": \"Dword\", \"value\": 5},\n"
                                "  \"Typtext\": {\"type\": \"string\", \"value\": \"t\"},\n"
                                "  \"Unbekannt\": {\"type\": \"qword\", \"value\": 1},\n"
                                "  \"Doppelt\": 1, \"Doppelt\": 2\n"
                                "}}, \"panels\": {\"Settings\\\\Pane-9\": {\"A\": 1}}}");
    CString error;
    ASSERT_TRUE(Import(path, false, false, true, false, error)) << error.q().toStdString();

    // Numbers end up as 32-bit DWORDs: 3.9 loses its fraction and gives 3, -1 wraps to 0xFFFFFFFF,
    // and 4294967296, which is 2 to the power of 32, wraps to 0. True and false become 1 and 0.
    const struct
    {
        const char* name;
        DWORD number;
    } numbers[] = {{"Bruch", 3}, {"Minus", 0xFFFFFFFF}, {"Gross", 0},
                   {"Ja", 1},    {"Nein", 0},           {"DwordZahl", 5}};
    for (const auto& n : numbers) {
        ASSERT_TRUE(Get("COptions", n.name).has_value()) << n.name;
        EXPECT_EQ(Get("COptions", n.name)->type, static_cast<DWORD>(REG_DWORD)) << n.name;
        EXPECT_EQ(Get("COptions", n.name)->ToDword(), n.number) << n.name;
    }
    // These are left out without failing the import. 1e400 is beyond the range of a double, null
    // and arrays have no counterpart here, a dword given as the text "5" is not converted, and the
    // type qword is not accepted.
    for (const char* skipped : {"Riesig", "Nichts", "Liste", "DwordText", "Unbekannt"})
        EXPECT_FALSE(Get("COptions", skipped).has_value()) << skipped;
    EXPECT_EQ(Text("COptions", "Umlaut"), CString("ä€//"));
    EXPECT_EQ(Text("COptions", "Roh"), CString("ä"));
    EXPECT_EQ(Text("COptions", "Typtext"), CString("t"));
    EXPECT_EQ(Get("COptions", "Bin")->data, QByteArray("\x0a\xff", 2));
    EXPECT_EQ(Get("COptions", "BinLeer")->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_TRUE(Get("COptions", "BinLeer")->data.isEmpty());
    // When a name is repeated in one object, the later value wins.
    EXPECT_EQ(Get("COptions", "Doppelt")->ToDword(), 2u);
    // Only the parameter group was asked for.
    EXPECT_FALSE(RegistryStore::KeyExists(m_appKey, "Settings"));
}

TEST_F(SettingsFileTest, ThePanelClearingKeepsTheWindowPlacementAndTheSettingsValues)
{
    // The import below runs with panels and clearing switched on and the other groups off. The
    // values here show where the clearing stops: pane keys go, including the nested Tief, while
    // the window placement and the values directly in Settings stay.
    Set("Settings", "ApplicationLook", RegistryValue::Dword(215));
    Set("Settings\\Pane-1", "IsVisible", RegistryValue::Dword(1));
    Set("Settings\\Pane-1\\Tief", "X", RegistryValue::Dword(1));
    Set("Settings\\BasePane-3", "IsVisible", RegistryValue::Dword(1));
    Set("Settings\\WindowPlacement", "Flags", RegistryValue::Dword(2));
    Set("MainFrame", "ProjektTreeSizeX", RegistryValue::Dword(300));
    const QString path =
        WriteFile("panels.json", "{\"panels\": {\"Settings\\\\Pane-2\": {\"IsVisible\": 0},"
                                 " \"Settings\\\\MFCToolBar-1\": {\"X\": 1}},"
                                 " \"main_window\": {\"MainFrame\": {\"ProjektTreeSizeX\": 420}}}");
    CString error;
    ASSERT_TRUE(Import(path, true, false, false, true, error));
    // Pane-1 and BasePane-3 were cleared and Pane-2 came from the file. MFCToolBar-1 also stands
    // in the file's panels group but is not taken over.
    EXPECT_EQ(RegistryStore::SubKeyNames(m_appKey, "Settings"), (QStringList{"Pane-2", "WindowPlacement"}));
    EXPECT_EQ(Get("Settings", "ApplicationLook")->ToDword(), 215u);
    EXPECT_EQ(Get("Settings\\WindowPlacement", "Flags")->ToDword(), 2u);
    // The file offers 420, but its main_window group was not asked for.
    EXPECT_EQ(Get("MainFrame", "ProjektTreeSizeX")->ToDword(), 300u);
}

TEST_F(SettingsFileTest, AFailedRegistryWritePutsEverythingBack)
{
    Set("Settings", "ApplicationLook", RegistryValue::Dword(215));
    Set("Settings\\Pane-1", "IsVisible", RegistryValue::Dword(1));
    Set("Settings\\Pane-1\\Tief", "X", RegistryValue::Dword(1));
    Set("COptions", "Sprache", RegistryValue::Dword(0));
    // The import would clear Pane-1 with its subkey, add Pane-2 and change COptions, so an equal
    // dump afterwards shows that deletions and writes alike were undone.
    const QString before = Dump();
    const QString path = WriteFile(
        "gut.json", "{\"panels\": {\"Settings\\\\Pane-2\": {\"IsVisible\": 0}},"
                    " \"parameter\": {\"COptions\": {\"Sprache\": 1, \"Erweiterungen\": \".pdf\"}}}");

    // The import is one write of the registry file, and the disk is full for it.
    RegistryStore::SetWriteObserver([](qint64 written, qint64 total) { return written < total; });
    CString error;
    EXPECT_FALSE(Import(path, true, true, true, true, error));
    // Removed before the checks, since a failing write is wanted for the import alone.
    RegistryStore::SetWriteObserver({});
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(Dump(), before);
}

TEST_F(SettingsFileTest, ALoadOfASettingsFileIsOneWriteOfTheRegistryFile)
{
    PrepareRegistry();
    const QString path = Folder() + "/alle.json";
    ASSERT_TRUE(ExportSettingsToJsonFile(path));
    // Counted after the registry was filled and exported, so that the difference below belongs to
    // the import alone.
    const int commits = RegistryCommitCountForTests();
    CString error;
    ASSERT_TRUE(Import(path, true, true, true, true, error)) << error.q().toStdString();
    EXPECT_EQ(RegistryCommitCountForTests(), commits + 1);
    // The clearing removed this key and the import did not bring it back.
    EXPECT_FALSE(RegistryStore::KeyExists(m_appKey, "Settings\\MFCToolBar-59392"));
    // Reads the store again from its file, so the two checks after it test what was written to
    // disk and not what was still in memory.
    RegistryStore::Reload();
    EXPECT_EQ(Get("Settings\\Pane-2", "RectRecentDocked")->data, QByteArray::fromHex("0001FEFF"));
    EXPECT_EQ(Get("COptions", "Zahl")->ToDword(), 0xFFFFFFFFu);
}

// The store's file holds keys without a name; the import takes its snapshot of the keys it changes
// (here "vkpFile", below which a key without a name lies) and neither recurses nor writes them back.
TEST_F(SettingsFileTest, AnImportOverKeysWithoutNamesNeitherRecursesNorKeepsThem)
{
    QFile fixture(TestEnvironment::DataFolder() + "/registry-keys-without-names.json");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray store = fixture.readAll();
    // The file is placed by hand before the store has to have written one, so its folder may not
    // exist yet.
    QDir().mkpath(QFileInfo(RegistryStore::FilePath()).absolutePath());
    const auto storeFile = [] {
        QFile file(RegistryStore::FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        // The block ends the life of this QFile, which flushes and closes it before Reload reads
        // the same path.
        QFile file(RegistryStore::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(store);
    }
    SetLogEnabled(true);
    // Earlier entries of the same day would spoil the count of messages below, so the log starts
    // anew.
    QFile::remove(LogFilePath(QDate::currentDate()));
    RegistryStore::Reload();
    SetLogEnabled(false);
    QFile log(LogFilePath(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The reload reports the nameless keys, and with this fixture that makes exactly two entries.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count("Schlüssel ohne Namen"), 2);

    const QString path = WriteFile("neu.json", "{\"parameter\": {\"vkpFile\\\\shell\": {\"Neu\": 1}}}");
    CString error;
    // The observer returns true while bytes are outstanding and false when the written count
    // reaches the total, for example at 500 of 500. That makes the write of the registry file
    // fail.
    RegistryStore::SetWriteObserver([](qint64 written, qint64 total) { return written < total; });
    EXPECT_FALSE(ImportStdConfigToRegistry(path, HKEY_CLASSES_ROOT, false, false, true, false, &error));
    RegistryStore::SetWriteObserver({});
    EXPECT_EQ(error, CString("Die Registry-Datei '" + RegistryStore::FilePath() +
                             "' konnte nicht geschrieben werden."));
    // The refused write left the old file in place byte for byte, nameless keys included; the next
    // check shows that memory was put back as well.
    EXPECT_EQ(storeFile(), store);
    EXPECT_FALSE(RegistryStore::GetValue(HKEY_CLASSES_ROOT, "vkpFile\\shell", "Neu").has_value());

    // The same import without the observer now succeeds, which also shows that the failed attempt
    // left nothing behind that blocks a second one.
    ASSERT_TRUE(ImportStdConfigToRegistry(path, HKEY_CLASSES_ROOT, false, false, true, false, &error))
        << error.q().toStdString();
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CLASSES_ROOT, "vkpFile\\shell", "Neu")->ToDword(), 1u);
    // After a successful write the nameless key below shell is gone, and so is the "open" key from
    // the fixture's text.
    EXPECT_EQ(RegistryStore::SubKeyNames(HKEY_CLASSES_ROOT, "vkpFile\\shell"), QStringList());
    EXPECT_FALSE(storeFile().contains("\"open\""));
}

TEST(ConfigJson, QuotingEscapesWhatJsonNeeds)
{
    const struct
    {
        QByteArray text;
        QByteArray quoted;
    } cases[] = {
        {"a/b", "\"a/b\""},
        {"\"\\", "\"\\\"\\\\\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {QByteArray("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"ä", "\"ä\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonQuote(c.text), c.quoted) << c.text.toStdString();
}

TEST(ConfigJson, HexTextsDecodeOnlyWhenWhole)
{
    QByteArray bytes;
    EXPECT_TRUE(HexToBytes("0aFF", bytes));
    EXPECT_EQ(bytes, QByteArray("\x0a\xff", 2));
    // An empty text is valid and gives no bytes. The array still held two from the call before, so
    // this also shows that the result replaces the old content.
    EXPECT_TRUE(HexToBytes("", bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(HexToBytes("0aF", bytes));
    EXPECT_FALSE(HexToBytes("0g", bytes));
    EXPECT_FALSE(HexToBytes("ä0", bytes));
    // The length is given because the data ends in a zero byte, which would otherwise be lost as
    // the terminator. The output uses capital digits, while decoding takes both cases.
    EXPECT_EQ(BytesToHex(QByteArray("\x0a\xff\x00", 3)), CString("0AFF00"));
}

} // namespace
