// The built-in self tests of the text foundation are registered under their names and pass.

#include "tests/support/ScriptedMessageBoxes.h"
#include "text/CSelfTest.h"

#include <gtest/gtest.h>

TEST(TextSelfTestsTest, EveryTextFoundationSelfTestIsRegisteredAndPasses)
{
    // The names must equal the registered class names letter for letter. A self test that is no
    // longer registered fails here instead of silently not running.
    const char* names[] = {"CTest_FormatStr",
                           "CTest_Find",
                           "CTest_IntStr",
                           "CTest_HexStringToInt",
                           "CTest_HexStringToLong",
                           "CTest_ExcelColumnStr",
                           "CTest_TextExcelColumnStr",
                           "CTest_IsNumber",
                           "CTest_DoubleToTimeStr",
                           "CTest_DoubleShortStr",
                           "CTest_DoubleStrPoint",
                           "CTest_TestDoubleStrPoint",
                           "CTest_RoundDouble",
                           "CTest_RoundDoubleNk",
                           "CTest_Locale",
                           "CTest__atof",
                           "CTest_ConvertMultiByteToUTF8",
                           "CTest_ConvertUTF8ToUnicode",
                           "CTest_Unicode",
                           "CTest_Utf8",
                           "CTest_HTMLToPlainTxt",
                           "CTest_Test_BezeichnerStr",
                           "CTest_StrToHTTP"};
    for (const char* name : names) {
        const SelfTestRegistration* found = nullptr;
        for (const SelfTestRegistration& registration : RegisteredSelfTests()) {
            // The address is used after the loop, so the registry entries have to outlive it. If a
            // name were registered twice, the last entry would be taken.
            if (registration.className == name)
                found = &registration;
        }
        // Ends the test before the null pointer is used below.
        ASSERT_NE(found, nullptr) << name;
        // A new object for each name starts the count at zero. It exists before the self test is
        // created, so boxes shown by the constructor are counted as well.
        ScriptedMessageBoxes boxes;
        std::unique_ptr<CSelfTest> test = found->create();
        // The text must be empty before Run, so whatever is printed on failure comes from the run
        // itself.
        EXPECT_TRUE(test->m_FailureText.IsEmpty()) << name;
        EXPECT_TRUE(test->Run()) << name << " " << test->m_FailureText
                                 << boxes.Texts().join(" | ").toStdString();
        // A self test that returns true but shows a message box still fails.
        EXPECT_EQ(boxes.Count(), 0) << name;
    }
    // Only the leading C is dropped, so a second "Test_" in the name stays.
    EXPECT_EQ(SelfTestRunnerName("CTest__atof"), "Test__atof");
    EXPECT_EQ(SelfTestRunnerName("CTest_Test_BezeichnerStr"), "Test_Test_BezeichnerStr");
}
