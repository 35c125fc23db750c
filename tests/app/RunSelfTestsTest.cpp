// The "Test" switch runs the built-in self tests and shows one box per failure.

#include "app/RunSelfTests.h"
#include "files/CommandLine.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

// A self test with a fixed result that counts its runs in the caller's variable, which must
// outlive it.
class Outcome : public CSelfTest
{
public:
    Outcome(bool passes, const char* failure, int* runs) : m_passes(passes), m_runs(runs)
    {
        m_FailureText = failure;
    }
    bool Run() override
    {
        // Counted before the result is returned, so failing tests count too.
        ++*m_runs;
        return m_passes;
    }

private:
    bool m_passes;
    int* m_runs;
};

// Each factory holds a copy of the pointer and makes a new test per call. The three cases are a
// failure with text, a pass, and a failure without text.
std::vector<SelfTestRegistration> Registrations(int* runs)
{
    return {
        {"CTest_First", [runs] { return std::make_unique<Outcome>(false, "Fall 3: %d erwartet", runs); }},
        {"CTest_Passes", [runs] { return std::make_unique<Outcome>(true, "", runs); }},
        {"CTest_Second", [runs] { return std::make_unique<Outcome>(false, "", runs); }},
    };
}

} // namespace

TEST(RunSelfTestsTest, EveryFailureShowsOneBoxInOrder)
{
    ScriptedMessageBoxes boxes;
    int runs = 0;
    // The result is the number of failures, 2 of 3 tests; the run count of 3 shows that a failure
    // does not stop the ones after it.
    EXPECT_EQ(RunSelfTests(Registrations(&runs)), 2);
    EXPECT_EQ(runs, 3);
    // The class name loses its leading C, "%d" stays as it is and is not taken as a format, and an
    // empty failure text still leaves the line break.
    EXPECT_EQ(boxes.Texts(), QStringList({"Der Test Test_First ergab einen Fehler\nFall 3: %d erwartet",
                                          "Der Test Test_Second ergab einen Fehler\n"}));
    // The mask keeps only the button part of the type, so an icon flag does not disturb the
    // comparison.
    for (const MessageBoxRequest& request : boxes.Shown())
        EXPECT_EQ(request.type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
}

TEST(RunSelfTestsTest, TheSwitchIsTestInAnyCase)
{
    struct Case
    {
        const char* commandLine;
        bool expected;
    };
    // The switch needs a slash or hyphen in front and must match as a whole word: "Test" lacks the
    // sign, "/Tests" is longer, and a path ending in "/Test" is not a switch.
    const Case cases[] = {
        {"/Test", true},        {"projekt.vkp -test", true}, {"/TEST", true},
        {"", false},            {"Test", false},             {"/Tests -LOG /home/u/Test", false},
    };
    for (const Case& c : cases) {
        // The command line is global. The expectation does not leave the loop on failure, so the
        // old text is put back after each case.
        const CString previous = SetCommandLineText(c.commandLine);
        EXPECT_EQ(HasCommandLineSwitch("Test"), c.expected) << c.commandLine;
        SetCommandLineText(previous);
    }
}

TEST(RunSelfTestsTest, EveryBuiltInSelfTestPassesThroughTheRunner)
{
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(RunSelfTests(), 0) << boxes.Texts().join(" | ").toStdString();
    EXPECT_EQ(boxes.Count(), 0);
}

TEST(RunSelfTestsTest, TheBuiltInTestsRunInTheOrderOfTheTable)
{
    const std::vector<SelfTestRegistration> ordered = SelfTestsInRunOrder(RegisteredSelfTests());
    // An assertion because the rows below index up to position 133, the last of 134 entries.
    ASSERT_EQ(ordered.size(), 134u);
    const struct
    {
        size_t position; // from 0
        const char* className;
    } rows[] = {
        {0, "CTest_PaletteFarbe"},
        {2, "CTest_CompareObjects"},
        {5, "CTest_DosCommand"},
        {15, "CTest_Locale"},
        {19, "CTest_TestBuildFilename"},
        {37, "CTest_RegExFind"},
        {74, "CTest_CountChar"},
        {94, "CTest_Add"},
        {98, "CTest_AsciiDrawing"},
        {99, "CTest_Datumsfunktionen"},
        {107, "CTest_DeleteAllChildren"},
        {119, "CTest_CheckDataNote"},
        {122, "CTest_Ebene"},
        {125, "CTest_NurText"},
        {133, "CTest_TreeEntryListctrl"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ordered[row.position].className.q(), row.className) << row.position;
    QStringList names;
    for (const SelfTestRegistration& registration : ordered)
        names << registration.className.q();
    // The rows above pin single positions by hand; this compares the full list, so a table name
    // without a test or a test missing from the table fails here.
    EXPECT_EQ(names, SelfTestRunOrder());
}

TEST(RunSelfTestsTest, ATestTheOrderDoesNotNameRunsLastAndANameWithoutATestIsLeftOut)
{
    int runs = 0;
    const auto passing = [&runs] { return std::make_unique<Outcome>(true, "", &runs); };
    // Registered in the opposite of the expected order, so the result can come only from sorting:
    // positions 0 and 15 of the table first, then the unknown name.
    const std::vector<SelfTestRegistration> registered = {
        {"CTest_Neu", passing}, {"CTest_Locale", passing}, {"CTest_PaletteFarbe", passing}};
    QStringList names;
    for (const SelfTestRegistration& registration : SelfTestsInRunOrder(registered))
        names << registration.className.q();
    EXPECT_EQ(names, QStringList({"CTest_PaletteFarbe", "CTest_Locale", "CTest_Neu"}));
}
