/*
 * Runs every registered self test inside one test, each with its own message box recorder. The
 * boxes shown go into the failure text but do not fail a self test by themselves.
 */
#include "tests/support/ScriptedMessageBoxes.h"
#include "text/CSelfTest.h"

#include <gtest/gtest.h>

TEST(SelfTestsTest, EveryBuiltInSelfTestPasses)
{
    for (const SelfTestRegistration& registration : RegisteredSelfTests()) {
        ScriptedMessageBoxes boxes;
        std::unique_ptr<CSelfTest> test = registration.create();
        const bool passed = test->Run();
        EXPECT_TRUE(passed) << SelfTestRunnerName(registration.className).toStdString() << ": "
                            << test->m_FailureText.toStdString() << " "
                            << boxes.Texts().join(" | ").toStdString();
    }
}
