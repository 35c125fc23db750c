/*
 * Pins down the daily log: where its file lies, how a line is stamped and escaped, and what
 * happens when logging is off, the folder cannot be made or two threads write at once. The fixture
 * starts each test with logging on and no log folder, and ends it with logging off and the folder
 * gone, because both outlive a single test. Tests that compare stamps hold the local clock at a
 * fixed time, write through WriteLogLine and read the day's file back as lines.
 */
#include "files/LogFile.h"
#include "files/ProgramFolder.h"
#include "platform/LocalClock.h"
#include "tests/files/ProcessTestHelper.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <thread>

using namespace ProcessTest;

namespace {

class LogFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QDir(LogFolder()).removeRecursively();
        SetLogEnabled(true);
    }
    void TearDown() override
    {
        SetLogEnabled(false);
        QDir(LogFolder()).removeRecursively();
        // The test with the unwritable folder leaves a plain file under the folder's name, which
        // the recursive removal of a folder does not take away. Cutting the last character drops
        // the closing separator, so that the path names that file.
        QFile::remove(LogFolder().q().chopped(1));
    }

    static QStringList LinesOf(const QDate& day)
    {
        // Skipping empty parts drops the one behind the last line break, so the list size is the
        // number of lines. A missing file reads as empty text and gives an empty list.
        return ReadAll(LogFilePath(day)).split('\n', Qt::SkipEmptyParts);
    }
};

} // namespace

TEST_F(LogFileTest, FileLivesInTheApplicationsFolderOfTheUsersDataFolder)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(LogFilePath(QDate(2026, 12, 15)),
              data + "/" + QCoreApplication::applicationName() + "/log2026_12_15.txt");
    EXPECT_EQ(LogFilePath(QDate(987, 1, 2)).q().section('/', -1), "log0987_01_02.txt");
}

TEST_F(LogFileTest, FirstLineOfTheDayHasTheDateLaterLinesTheTime)
{
    FixedLocalClock clock(QDateTime(QDate(2026, 12, 15), QTime(7, 30, 5)));
    WriteLogLine("Start program");
    clock.Set(QDateTime(QDate(2026, 12, 15), QTime(7, 31, 0)));
    WriteLogLine("Hotkeys loaded");
    EXPECT_EQ(LinesOf(QDate(2026, 12, 15)),
              QStringList({"15.12.2026 07:30:05 Start program", "07:31:00 Hotkeys loaded"}));

    // A new day means a new file, so its first line carries the date again.
    clock.Set(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 1)));
    WriteLogLine("next day");
    EXPECT_EQ(LinesOf(QDate(2026, 12, 16)), QStringList({"16.12.2026 00:00:01 next day"}));
}

TEST_F(LogFileTest, LineBreaksAndTabsAreEscaped)
{
    FixedLocalClock clock(QDateTime(QDate(2026, 12, 15), QTime(7, 30, 5)));
    // This line takes the date stamp, so the line under test stands at index 1 with the time only.
    WriteLogLine("first");
    WriteLogLine("a\r\nb\tc \\ d");
    EXPECT_EQ(LinesOf(QDate(2026, 12, 15)).value(1), "07:30:05 a\\r\\nb\\tc \\ d");
}

TEST_F(LogFileTest, NothingIsTouchedWhileTheLogIsOff)
{
    SetLogEnabled(false);
    WriteLogLine("Start program");
    EXPECT_FALSE(QDir(LogFolder()).exists());
}

TEST_F(LogFileTest, AnUnwritableLogFolderDropsTheLine)
{
    // A file where the folder should be: neither the folder nor the file can be made.
    QFile blocker(LogFolder().q().chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_NO_THROW(WriteLogLine("lost"));
    EXPECT_FALSE(QFile::exists(LogFilePath(QDate::currentDate())));
}

TEST_F(LogFileTest, TwoThreadsWriteWholeLines)
{
    FixedLocalClock clock(QDateTime(QDate(2026, 12, 15), QTime(7, 30, 5)));
    // Written before the threads start, so that their lines all have the time-only form and the
    // check can begin at index 1.
    WriteLogLine("Start program");
    const QString longText(300, 'x');
    const auto writer = [&](const QString& name) {
        for (int line = 0; line < 200; ++line)
            WriteLogLine(name + " " + QString::number(line) + " " + longText);
    };
    std::thread first(writer, "eins");
    std::thread second(writer, "zwei");
    first.join();
    second.join();

    const QStringList lines = LinesOf(QDate(2026, 12, 15));
    // One line from above and 2 * 200 from the threads.
    ASSERT_EQ(lines.size(), 401);
    const QRegularExpression whole("^07:30:05 (eins|zwei) \\d+ x{300}$");
    for (qsizetype index = 1; index < lines.size(); ++index)
        EXPECT_TRUE(whole.match(lines[index]).hasMatch()) << lines[index].toStdString();
}

TEST_F(LogFileTest, DeleteLogFileRemovesTheOldLogInTheProgramFolder)
{
    const QString oldLog = GetProgramFolder() + "log.txt";
    EXPECT_NO_THROW(DeleteLogFile());
    QFile file(oldLog);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    DeleteLogFile();
    EXPECT_FALSE(QFile::exists(oldLog));
}
