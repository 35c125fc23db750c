// The main of every test program. Test discovery runs the program at build time without the test
// environment and only lists the tests, so the application object is made only for a real run.

#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include "platform/ClassicNumbers.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    TestEnvironment::Prepare();
    // One test alone runs with its name as filter, the whole program with every test. The child a death
    // test starts runs in its parent's folder and leaves it as it is.
    const std::string filter = GTEST_FLAG_GET(filter);
    TestEnvironment::EnterWorkingFolder(QString::fromStdString(filter == "*" ? "whole" : filter),
                                        GTEST_FLAG_GET(internal_run_death_test).empty());
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    QApplication::setApplicationName("Velk");
    InstallDefaultMessageBoxAnswerer();
    return RUN_ALL_TESTS();
}
