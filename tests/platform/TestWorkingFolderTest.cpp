// Every run of a test program works in a fresh folder of its own below the build folder, never in the
// checkout: what a test writes by a relative path stays out of the sources, and no run finds what an
// earlier one left. The committed fixtures are found by their absolute path wherever a test runs.

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

} // namespace

// First in this program, so that in the run of the whole program too no test has written before it.
TEST(TestWorkingFolderTest, EachRunStartsInAnEmptyFolderOfItsOwnOutsideTheSources)
{
    const QString folder = Canonical(QDir::currentPath());
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        << "an earlier run left its files in " << folder.toStdString();

    const QString sources = Canonical(TestEnvironment::DataFolder() + "/../..");
    ASSERT_FALSE(sources.isEmpty());
    EXPECT_NE(folder, sources);
    EXPECT_FALSE(folder.startsWith(sources + "/tests")) << folder.toStdString();
    if (const char* programFolder = std::getenv("VELK_TEST_WORK"))
        EXPECT_EQ(Canonical(QFileInfo(folder).absolutePath()), Canonical(programFolder));
    else
        EXPECT_TRUE(folder.startsWith(Canonical(TestEnvironment::TemporaryRoot()) + "/")) << folder.toStdString();

    // Left for the next run of this test, which must not find it.
    QFile trace("Spur.txt");
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    trace.close();
    EXPECT_TRUE(QFile::exists(folder + "/Spur.txt"));
}

TEST(TestWorkingFolderTest, TheFixturesAreFoundByTheirAbsolutePath)
{
    const QString data = TestEnvironment::DataFolder();
    EXPECT_TRUE(QDir::isAbsolutePath(data)) << data.toStdString();
    EXPECT_TRUE(QFile::exists(data + "/ordner-schema1.bin")) << data.toStdString();
}
