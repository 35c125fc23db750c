// The help: the start page is found in the program folder or in its "Dokumentation/html" folder and
// handed to the desktop's program for HTML pages; a missing page names itself in a message.

#include "ui/HelpTopic.h"

#include "files/ProgramFolder.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The user's browser (xdg-open takes $BROWSER) is a script that writes the page it was asked to open
// into a file.
QString InstallRecordingBrowser()
{
    const QString record = TestEnvironment::TemporaryRoot() + "/opened.txt";
    const QString script = TestEnvironment::TemporaryRoot() + "/record-browser.sh";
    WriteFile(script, QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(record).toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("BROWSER", script.toLocal8Bit());
    return record;
}

TEST(HelpTopicTest, TheStartPageIsLookedForInTheProgramFolderThenInItsDocumentation)
{
    const QString folder = TestEnvironment::TemporaryRoot() + "/programm/";
    QDir().mkpath(folder);
    EXPECT_EQ(FindHelpIndexPathIn(folder).q(), folder + "index.html");

    WriteFile(folder + "Dokumentation/html/index.html", "<html></html>");
    EXPECT_EQ(FindHelpIndexPathIn(folder).q(), folder + "Dokumentation/html/index.html");

    WriteFile(folder + "index.html", "<html></html>");
    EXPECT_EQ(FindHelpIndexPathIn(folder).q(), folder + "index.html");
}

TEST(HelpTopicTest, AMissingStartPageIsReportedWithItsName)
{
    ScriptedMessageBoxes boxes;
    const QString folder = TestEnvironment::TemporaryRoot() + "/ohne-hilfe/";
    QDir().mkpath(folder);
    EXPECT_FALSE(ShowProgramHelpIn(nullptr, folder));
    EXPECT_EQ(boxes.Texts(), QStringList("Die Hilfedatei 'index.html' ist nicht vorhanden."));
}

TEST(HelpTopicTest, F1OpensTheProgramsStartPageWithTheDesktopBrowser)
{
    // The build puts the program's own start page beside the program.
    ASSERT_TRUE(QFileInfo(GetHelpIndexPath().q()).isFile()) << GetHelpIndexPath().q().toStdString();
    const QString record = InstallRecordingBrowser();
    ScriptedMessageBoxes boxes;
    ASSERT_TRUE(ShowProgramHelp(nullptr));
    EXPECT_EQ(boxes.Count(), 0);
    QFile opened(record);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.exists() && opened.size() > 0; }, 10000));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QFileInfo(QString::fromUtf8(opened.readAll())).canonicalFilePath(),
              QFileInfo(GetHelpIndexPath().q()).canonicalFilePath());
}

TEST(HelpTopicTest, TheHelpTopicIsTheHelpFileFollowedByThePage)
{
    EXPECT_TRUE(GetHelpTopic().IsEmpty());
    SetHelpTopic("FormCMappe.htm");
    EXPECT_EQ(GetHelpTopic().q(), FindHelpIndexPath().q() + "::/FormCMappe.htm");
}

} // namespace
