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
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    QApplication::setApplicationName("Velk");
    InstallDefaultMessageBoxAnswerer();
    return RUN_ALL_TESTS();
}
