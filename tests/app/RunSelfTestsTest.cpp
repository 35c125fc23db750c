// The "Test" switch runs the built-in self tests and shows one box per failure.

#include "app/RunSelfTests.h"
#include "files/CommandLine.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

class Outcome : public CSelfTest
{
public:
    Outcome(bool passes, const char* failure, int* runs) : m_passes(passes), m_runs(runs)
    {
        m_FailureText = failure;
    }
    bool Run() override
    {
        ++*m_runs;
        return m_passes;
    }

private:
    bool m_passes;
    int* m_runs;
};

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
    EXPECT_EQ(RunSelfTests(Registrations(&runs)), 2);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(boxes.Texts(), QStringList({"Der Test Test_First ergab einen Fehler\nFall 3: %d erwartet",
                                          "Der Test Test_Second ergab einen Fehler\n"}));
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
    const Case cases[] = {
        {"/Test", true},        {"projekt.vkp -test", true}, {"/TEST", true},
        {"", false},            {"Test", false},             {"/Tests -LOG /home/u/Test", false},
    };
    for (const Case& c : cases) {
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
