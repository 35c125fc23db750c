// Texts of the string table, the language module that replaces them, and the placeholder functions.

#include "text/ResourceText.h"
#include "resources/StringTable.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A program folder with "language/english.rcc" (the fixture holds "January", a text of 300 characters
// under 900001 and escapes under 900002).
QString ProgramFolderWithEnglishModule()
{
    // The path is the same on each call, so calls share one folder and the latest copy replaces
    // the one before. A test that damages the module therefore does no harm to later tests, which
    // fetch a fresh copy here.
    const QString folder = TestEnvironment::TemporaryRoot() + "/program";
    QDir().mkpath(folder + "/language");
    // QFile::copy refuses to overwrite an existing file, so the second call would fail without
    // this removal. On the first call there is nothing to remove, and the result is ignored for
    // that reason.
    QFile::remove(folder + "/language/english.rcc");
    EXPECT_TRUE(QFile::copy(TestEnvironment::DataFolder() + "/language-module-english.rcc",
                            folder + "/language/english.rcc"));
    return folder;
}

// LoadResString takes only an id, so the active table is state shared by the whole process. Going
// back to the built-in strings after each test keeps a loaded module from reaching the next one,
// even when an ASSERT ends a test early.
class ResourceTextTest : public ::testing::Test
{
protected:
    void TearDown() override { UseBuiltInStrings(); }
};

} // namespace

TEST_F(ResourceTextTest, BuiltInTextsByIdAndEmptyForMissingId)
{
    // An unknown id gives an empty text and no error. 4000000000 lies above the signed 32-bit
    // range, so it also shows that a large unsigned id is simply not found.
    EXPECT_EQ(LoadResString(19078), "Januar");
    EXPECT_EQ(LoadResString(19080), u"März");
    EXPECT_EQ(LoadResString(4000000000u), "");
    EXPECT_EQ(LoadResString(0), "");
}

TEST_F(ResourceTextTest, StringTableFileFormat)
{
    // The first tab ends the id and later tabs belong to the text, as in id 4. Comments, blank
    // lines and lines without a tab are skipped, and CR LF ends a line like LF. When an id occurs
    // twice the first text stays: 1 is "Eins", not "Zweimal". An unknown escape such as \x keeps
    // its backslash.
    const QHash<UINT, QString> table = ParseStringTable("# comment\n"
                                                        "1\tEins\r\n"
                                                        "2\ta\\nb\\tc\\\\d\\x\n"
                                                        "\n"
                                                        "1\tZweimal\n"
                                                        "3\t\n"
                                                        "kein Eintrag\n"
                                                        "4\tMit\tTab\n");
    EXPECT_EQ(table.value(1), "Eins");
    EXPECT_EQ(table.value(2), "a\nb\tc\\d\\x");
    EXPECT_EQ(table.value(3), "");
    EXPECT_EQ(table.value(4), "Mit\tTab");
    // value() also gives an empty text for a missing id, so only the count proves that id 3 was
    // stored with its empty text. The entries are 1, 2, 3 and 4.
    EXPECT_EQ(table.size(), 4);
}

TEST_F(ResourceTextTest, LanguageModuleReplacesTheTableWithoutFallback)
{
    ScriptedMessageBoxes boxes;
    // The checks below need the English table, so a failed load ends the test here. A load that
    // succeeds shows no message box.
    ASSERT_TRUE(LoadLanguageModuleFrom(ProgramFolderWithEnglishModule(), 1));
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(LoadResString(19078), "January");
    // A text of 300 characters comes back whole.
    const CString longText = LoadResString(900001);
    EXPECT_EQ(longText.GetLength(), 300);
    EXPECT_TRUE(longText.q().startsWith("Langer Text 000"));
    EXPECT_EQ(LoadResString(900002), "Line one\nLine two\tTabbed \\ end");
    // The module lacks the id: no second look-up in the built-in texts.
    EXPECT_EQ(LoadResString(19079), "");

    // Language 0 stands for the built-in texts: the call succeeds although it loads no module, and
    // it drops the active one. Id 900001 exists only in the module and is empty again afterwards.
    EXPECT_TRUE(LoadLanguageModuleFrom(ProgramFolderWithEnglishModule(), 0));
    EXPECT_EQ(LoadResString(19078), "Januar");
    EXPECT_EQ(LoadResString(900001), "");
}

TEST_F(ResourceTextTest, MissingOrBrokenLanguageModuleKeepsTheBuiltInTexts)
{
    ScriptedMessageBoxes boxes;
    // English is loaded first so that "Januar" further down proves a real switch back. Without
    // this step the built-in texts would be active anyway and the check would show nothing.
    ASSERT_TRUE(LoadLanguageModuleFrom(ProgramFolderWithEnglishModule(), 1));
    EXPECT_FALSE(LoadLanguageModuleFrom(ProgramFolderWithEnglishModule(), 2));
    EXPECT_EQ(LoadResString(19078), "Januar");

    const QString folder = ProgramFolderWithEnglishModule();
    QFile broken(folder + "/language/english.rcc");
    // The file stays at the path where the loader looks, but its content is no longer a Qt
    // resource. This tests a failure to load the file, as opposed to a failure to find it.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("kein Modul");
    // Closing writes QFile's buffered bytes to disk, which has to happen before the loader opens
    // the same file.
    broken.close();
    // The saved folder is passed here because another call of ProgramFolderWithEnglishModule would
    // put the intact module back.
    EXPECT_FALSE(LoadLanguageModuleFrom(folder, 1));
    EXPECT_EQ(LoadResString(19078), "Januar");
    // A missing and an unreadable module give the same message, once for each failed call. The
    // successful load at the start adds none.
    EXPECT_EQ(boxes.Texts(), QStringList({"Languagemodule not found.", "Languagemodule not found."}));
}

TEST_F(ResourceTextTest, ALanguageSettingWithoutAModuleOfItsOwnIsReportedAndGermanStays)
{
    // "current" is the expected return value, and "messages" tells whether exactly one message box
    // must appear.
    struct Case
    {
        int language;
        bool current;
        bool messages;
    };
    // 3 and 99 have no module, so the call returns false and reports it. 0 and -1 both select the
    // built-in texts, return true and stay silent. German is active after all four.
    const Case cases[] = {{3, false, true}, {99, false, true}, {0, true, false}, {-1, true, false}};
    for (const Case& testCase : cases) {
        ScriptedMessageBoxes boxes;
        // Each round starts from English again, so the German text checked below comes from the
        // call under test and not from the round before.
        ASSERT_TRUE(LoadLanguageModuleFrom(ProgramFolderWithEnglishModule(), 1));
        EXPECT_EQ(LoadLanguageModuleFrom(ProgramFolderWithEnglishModule(), testCase.language), testCase.current)
            << testCase.language;
        EXPECT_EQ(LoadResString(19078), "Januar") << testCase.language;
        const QStringList expected =
            testCase.messages ? QStringList("Languagemodule not found.") : QStringList();
        EXPECT_EQ(boxes.Texts(), expected) << testCase.language;
    }
}

TEST_F(ResourceTextTest, PlaceholdersAndTheFormatFlag)
{
    struct Case
    {
        CString expected;
        CString actual;
    };
    // The last argument switches printf-like handling on: with true, %s takes the value and %%
    // becomes %, with false only %1 and %2 are replaced. In "A %1: %s" with the value "%s", both
    // places receive the value, and the inserted "%s" is left as it is. With two values the steps
    // follow each other: "%1-%2" with "%2" and "y" becomes "%2-%2" and then "y-y".
    const Case cases[] = {
        {"Die Datei 'a.txt' konnte nicht gefunden werden.",
         ReplacePlaceholder1("Die Datei '%1' konnte nicht gefunden werden.", "a.txt", true)},
        {"Datei a.txt nicht gefunden.", ReplacePlaceholder1("Datei %s nicht gefunden.", "a.txt", true)},
        {"Datei %s nicht gefunden.", ReplacePlaceholder1("Datei %s nicht gefunden.", "a.txt", false)},
        {"x x", ReplacePlaceholder1("%1 %1", "x", false)},
        {"100%", ReplacePlaceholder1("100%%", "x", true)},
        {"100%%", ReplacePlaceholder1("100%%", "x", false)},
        // A "%" that a value brings in is never a conversion.
        {"Wert: 50%", ReplacePlaceholder1("Wert: %1", "50%", true)},
        {"Wert: %s %d %", ReplacePlaceholder1("Wert: %1", "%s %d %", true)},
        {"A %s: %s", ReplacePlaceholder1("A %1: %s", "%s", true)},
        {"3 Dokumente nach Archiv kopiert.",
         ReplacePlaceholder2("%1 Dokumente nach %2 kopiert.", "3", "Archiv", false)},
        {"3 Dokumente nach Archiv kopiert.",
         ReplacePlaceholder2("%1 Dokumente nach %2 kopiert.", "3", "Archiv", true)},
        {"Anwender 'u' vom Dokument 'd' abgemeldet.",
         ReplacePlaceholder2("Anwender '%s' vom Dokument '%s' abgemeldet.", "u", "d", true)},
        {"Der Test Test_X ergab einen Fehler\nFall %d: 5%",
         ReplacePlaceholder2("Der Test %1 ergab einen Fehler\n%2", "Test_X", "Fall %d: 5%", true)},
        // The second step also replaces a "%2" that value 1 brought in, as FormatStr does.
        {"y-y", ReplacePlaceholder2("%1-%2", "%2", "y", false)},
        {"y-y", ReplacePlaceholder2("%1-%2", "%2", "y", true)},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(testCase.actual, testCase.expected);
}

TEST_F(ResourceTextTest, FormatStrReplacesInOrder)
{
    // The placeholders are replaced one number after the other, starting with %1, and each step
    // covers all places where its number occurs. Unused values are passed as empty texts.
    EXPECT_EQ(FormatStr("Das ist %1 und %2", "A", "B", "", "", "", "", ""), "Das ist A und B");
    // Only one digit belongs to a placeholder, so "%10" is %1 followed by a plain 0.
    EXPECT_EQ(FormatStr("%10", "x", "", "", "", "", "", ""), "x0");
    // The first step turns "%1" into "%2", and the second step then finds that "%2" and puts in
    // "y". A value that contains a higher placeholder is therefore changed again.
    EXPECT_EQ(FormatStr("%1", "%2", "y", "", "", "", "", ""), "y");
    EXPECT_EQ(FormatStr("%3%3", "", "", "z", "", "", "", ""), "zz");
    // There is no printf handling here: "%%" stays doubled, and %s and %d pass through unchanged.
    EXPECT_EQ(FormatStr("%%", "a", "", "", "", "", "", ""), "%%");
    EXPECT_EQ(FormatStr("%7%6%5%4%3%2%1", "1", "2", "3", "4", "5", "6", "7"), "7654321");
    EXPECT_EQ(FormatStr("%s %d", "a", "", "", "", "", "", ""), "%s %d");
    // A value is not searched again for its own placeholder.
    EXPECT_EQ(FormatStr("%1", "%1", "", "", "", "", "", ""), "%1");
}
