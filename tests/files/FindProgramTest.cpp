#include "files/FindProgram.h"
#include "files/ProgramFolder.h"
#include "platform/CString.h"
#include "tests/files/ProcessTestHelper.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TEST(FindProgramTest, ABareNameIsLookedForOnThePathNeverInTheWorkingFolder)
{
    const QString folder = ProcessTest::FreshFolder("find program");
    QFile onlyHere(folder + "/nur-hier");
    ASSERT_TRUE(onlyHere.open(QIODevice::WriteOnly));
    onlyHere.close();
    onlyHere.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));

    const QString shell = QStandardPaths::findExecutable("sh");
    ASSERT_FALSE(shell.isEmpty());
    const QString helper = ProcessTest::HelperPath();
    // The helper lies beside the test program, in the program folder.
    ASSERT_EQ(QFileInfo(helper).absolutePath() + "/", GetProgramFolder().q());
    const struct
    {
        QString name;
        QString expected;
    } cases[] = {
        {"sh", shell},
        {"  sh  ", shell},
        {helper, helper},
        {helper + "-fehlt", ""},
        {folder, ""},
        // Found in the working folder, but a bare name never means a file there.
        {"nur-hier", ""},
        {"./nur-hier", ""},
        // A relative path with a folder lies below the program folder.
        {"./" + QFileInfo(helper).fileName(), helper},
        {"", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(FindProgram(CString(row.name)).q(), row.expected);
    }
    QDir::setCurrent(previous);
}

} // namespace
