/*
 * Looks up each name among the registered self tests and runs it with a message box recorder of
 * its own, so the boxes in a failure belong to that test alone. An unknown name is a failure, and
 * the remaining names still run.
 */
#include "tests/support/SelfTestCheck.h"

#include "tests/support/ScriptedMessageBoxes.h"
#include "text/CSelfTest.h"

#include <gtest/gtest.h>

namespace {

const SelfTestRegistration* FindSelfTest(const QString& className)
{
    for (const SelfTestRegistration& registration : RegisteredSelfTests()) {
        if (registration.className == className)
            return &registration;
    }
    return nullptr;
}

} // namespace

void ExpectSelfTestsPass(const QStringList& classNames)
{
    for (const QString& className : classNames) {
        const SelfTestRegistration* registration = FindSelfTest(className);
        if (!registration) {
            ADD_FAILURE() << className.toStdString() << " is not registered";
            continue;
        }
        ScriptedMessageBoxes boxes;
        std::unique_ptr<CSelfTest> test = registration->create();
        const bool passed = test->Run();
        EXPECT_TRUE(passed) << className.toStdString() << ": " << test->m_FailureText.toStdString() << " "
                            << boxes.Texts().join(" | ").toStdString();
        // Checked apart from the result, since a self test may return true and still have shown a
        // box.
        EXPECT_EQ(boxes.Count(), 0) << className.toStdString() << ": "
                                    << boxes.Texts().join(" | ").toStdString();
    }
}
