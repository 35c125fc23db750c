/*
 * Checks how a command line is split into parameters and how switches, file names and named values
 * are found in it. The splitting test passes its text directly, while the lookup functions read a
 * command line kept for the whole process. A mock object replaces that line for its own lifetime
 * and puts the former one back afterwards. The tables hold the borderline cases, above all the
 * slash, which can begin a switch or an absolute path.
 */
#include "files/CommandLine.h"
#include "files/CommandLineSelfTests.h"

#include <gtest/gtest.h>

namespace {

// The position counts from 0 and points at the opening quote of a quoted parameter: in the first
// case below, "b c" starts at 3, not at 4.
struct Expected
{
    const char* text;
    int position;
    bool quoted;
};

} // namespace

TEST(CommandLineTest, SplitCommandLine)
{
    struct Case
    {
        const char* commandLine;
        std::vector<Expected> params;
    };
    // A quote opens a quoted parameter only at its start, so d"e keeps its quote. The closing
    // quote ends the parameter even without a blank after it, and a missing one lets it run to the
    // end. A tab does not separate.
    const Case cases[] = {
        {"a  \"b c\" d\"e", {{"a", 0, false}, {"b c", 3, true}, {"d\"e", 9, false}}},
        {"   ", {}},
        {"", {}},
        {"\"\"", {{"", 0, true}}},
        {"\"ab\"cd", {{"ab", 0, true}, {"cd", 4, false}}},
        {"\"open end", {{"open end", 0, true}}},
        {"tab\there", {{"tab\there", 0, false}}},
    };
    for (const Case& testCase : cases) {
        // The stale entry shows that the array is emptied first, even when the command line has no
        // parameters.
        CommandLineParamArray params{{"stale", 0, FALSE}};
        SplitCommandLine(testCase.commandLine, params);
        // Must be an ASSERT, since the loop below indexes params by the expected count.
        ASSERT_EQ(params.size(), static_cast<qsizetype>(testCase.params.size())) << testCase.commandLine;
        for (size_t index = 0; index < testCase.params.size(); ++index) {
            EXPECT_EQ(params[index].text, CString(testCase.params[index].text)) << testCase.commandLine;
            EXPECT_EQ(params[index].position, testCase.params[index].position) << testCase.commandLine;
            EXPECT_EQ(params[index].quoted != FALSE, testCase.params[index].quoted) << testCase.commandLine;
        }
    }
}

TEST(CommandLineTest, HasCommandLineSwitch)
{
    struct Case
    {
        const char* commandLine;
        bool hasLog;
    };
    // One slash or dash must come before the name, and the rest must match as a whole, ignoring
    // case. "--LOG" fails because its second dash counts as part of the name, while quotes around
    // a switch make no difference.
    const Case cases[] = {
        {"/log", true},      {"-LOG", true},   {"x.vkp -Log", true}, {"LOG", false},
        {"/LOGFILE", false}, {"--LOG", false}, {"", false},          {"\"-LOG\"", true},
    };
    for (const Case& testCase : cases) {
        CCommandLineMock mock(testCase.commandLine);
        EXPECT_EQ(HasCommandLineSwitch("LOG"), testCase.hasLog) << testCase.commandLine;
    }
}

TEST(CommandLineTest, GetFilenameParameter)
{
    struct Case
    {
        const char* commandLine;
        bool found;
        const char* filename;
    };
    // The first parameter that is not a switch is taken. For "-x wert datei.txt" this is "wert",
    // because the search does not know that it might belong to -x.
    const Case cases[] = {
        {"", false, "kept"},
        {"datei.txt -option", true, "datei.txt"},
        {"-option1 \"meine datei.txt\" -option2", true, "meine datei.txt"},
        {"\"meine datei.txt", true, "meine datei.txt"},
        {"-x wert datei.txt", true, "wert"},
        {"   ", false, "kept"},
        // An absolute path is a file, not a switch; the program's own switches stay switches.
        {"/home/u/p.vkp", true, "/home/u/p.vkp"},
        {"/LOG /NOUPDATE /test /Check /dokusize /NOWEBVIEWER /home/u/p.vkp", true, "/home/u/p.vkp"},
        {"/LOG -Test", false, "kept"},
        {"\"/home/u/mein projekt.vkp\" /LOG", true, "/home/u/mein projekt.vkp"},
    };
    for (const Case& testCase : cases) {
        CCommandLineMock mock(testCase.commandLine);
        // The preset text shows that the filename stays as it was when none is found.
        CString filename = "kept";
        EXPECT_EQ(GetFilenameParameter(filename), testCase.found) << testCase.commandLine;
        EXPECT_EQ(filename, CString(testCase.filename)) << testCase.commandLine;
    }
}

TEST(CommandLineTest, GetStringParamAndGetParam)
{
    struct Case
    {
        const char* commandLine;
        const char* name;
        const char* expected;
    };
    // The parameter after the name is its value unless it looks like a switch. "-5", a lone "/"
    // and an absolute path count as values, but "-other" and "/LOG" do not, so the default is
    // returned.
    const Case cases[] = {
        {"-n -5", "n", "-5"},
        {"-n", "n", "default"},
        {"-n /", "n", "/"},
        {"-n -other", "n", "default"},
        {"-n /LOG", "n", "default"},
        {"-file /home/u/x.txt", "file", "/home/u/x.txt"},
        {"/file value", "FILE", "value"},
    };
    for (const Case& testCase : cases) {
        CCommandLineMock mock(testCase.commandLine);
        EXPECT_EQ(GetStringParam(testCase.name, "default"), CString(testCase.expected))
            << testCase.commandLine;
    }
    CCommandLineMock mock("eins \"zwei drei\"");
    // Parameters are counted from 0, and an index past the last one gives an empty text.
    EXPECT_EQ(GetParam(1), "zwei drei");
    EXPECT_EQ(GetParam(2), "");
}

TEST(CommandLineTest, MockPutsThePreviousCommandLineBack)
{
    // SetCommandLineText returns the text it replaces, which is put back at the end for the tests
    // that follow.
    const CString before = SetCommandLineText("/LOG start.vkp");
    {
        CCommandLineMock mock("-other");
        EXPECT_EQ(GetCommandLineText(), "-other");
    }
    EXPECT_EQ(GetCommandLineText(), "/LOG start.vkp");
    SetCommandLineText(before);
}

TEST(CommandLineTest, CommandLineFromTheProgramsArguments)
{
    // Arguments that are empty or contain a blank need quotes, otherwise splitting the line again
    // would lose the first kind and break up the second.
    const CString line = CommandLineFromArguments({"/home/u/mein projekt.vkp", "-LOG", ""});
    EXPECT_EQ(line, "\"/home/u/mein projekt.vkp\" -LOG \"\"");
    CCommandLineMock mock(line);
    CString filename;
    ASSERT_TRUE(GetFilenameParameter(filename));
    EXPECT_EQ(filename, "/home/u/mein projekt.vkp");
    EXPECT_TRUE(HasCommandLineSwitch("log"));
}
