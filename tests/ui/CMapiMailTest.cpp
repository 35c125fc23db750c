// Mail through the desktop's mail program: a fake "xdg-email" first on PATH records its arguments and
// ends with the code the test gives it.

#include "ui/CMapiMail.h"

#include "tests/support/ScriptedMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test a temporary folder of its own and puts PATH back afterwards, since the
// environment belongs to the whole process and later tests would inherit the change.
class CMapiMailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldPath = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", m_oldPath); }

    // The fake program on its own in a folder that becomes the whole search path, so that the
    // machine's real one is never found.
    void InstallMailProgram(int exitCode)
    {
        QDir(m_dir.path()).mkpath("bin");
        QFile script(m_dir.filePath("bin/xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // %1 becomes the record file and %2 the exit code. Each argument takes one line, so one
        // with a line break inside would be recorded as several.
        script.write(QString("#!/bin/sh\n"
                             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1\"\n"
                             "exit %2\n")
                         .arg(m_dir.filePath("args"))
                         .arg(exitCode)
                         .toUtf8());
        // Closing flushes the script and releases it; Linux refuses to run a file that is still
        // open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        // The folder with the fake program comes first, so it wins over a program of the same name
        // in the folders behind it.
        qputenv("PATH", m_dir.filePath("bin").toLocal8Bit() + ":/bin:/usr/bin");
    }
    // Nothing creates this folder, so no program at all is found through PATH.
    void RemoveMailProgram() { qputenv("PATH", m_dir.filePath("leer").toLocal8Bit()); }
    // Gives an empty list when the program was not run and so left no record.
    QStringList RecordedArguments()
    {
        QFile file(m_dir.filePath("args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        // The last line ends in a line break, so splitting leaves an empty entry at the end, which
        // is no argument.
        lines.removeLast();
        return lines;
    }

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace

TEST_F(CMapiMailTest, TheMailProgramGetsSubjectBodyAttachmentsAndTheRecipientAsArguments)
{
    // The mail object looks for the program when it is constructed, so PATH has to be set before
    // that.
    InstallMailProgram(0);
    ScriptedMessageBoxes boxes;
    CMapiMail mail;
    EXPECT_EQ(mail.GetError(), CMapiMail::NoError);
    mail.SetSubject("Rechnung März");
    mail.SetBody("Text");
    mail.SetSender("buero@example.org");
    EXPECT_EQ(mail.AddRecipient("-x kunde@example.org"), 1);
    EXPECT_EQ(mail.AddAttachment("/daten/Rechnung März.pdf"), 1);
    // Blanks, umlauts and shell characters must arrive unchanged as one argument. The result is 1
    // for the second attachment too, so it means success and not a count.
    EXPECT_EQ(mail.AddAttachment("/daten/$(rm -rf).tif", "Anlage"), 1);
    EXPECT_TRUE(mail.Send(0));
    // Two attachments add two blanks to the body. Neither the sender nor the attachment's display
    // name Anlage is passed on.
    EXPECT_EQ(RecordedArguments(), QStringList({"--subject", "Rechnung März", "--body", "Text  ", "--attach",
                                                "/daten/Rechnung März.pdf", "--attach",
                                                "/daten/$(rm -rf).tif", "mailto:-x%20kunde@example.org"}))
        << "one blank per attachment behind the body; the recipient can never be read as an option";
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(mail.GetSubject(), CString("Rechnung März")) << "the object keeps its data";
    EXPECT_EQ(mail.GetAttachments().size(), 2);
}

TEST_F(CMapiMailTest, AMissingOrFailingMailProgramIsReportedAndAnswersFalse)
{
    {
        RemoveMailProgram();
        // The boxes have to be scripted before the mail exists, because its constructor already
        // reports the missing program.
        ScriptedMessageBoxes boxes;
        CMapiMail mail;
        EXPECT_EQ(mail.GetError(), CMapiMail::LibraryMissing);
        mail.AddRecipient("kunde@example.org");
        EXPECT_FALSE(mail.Send(0));
        EXPECT_EQ(boxes.Texts(), QStringList{"IMAP api konnte nicht geladen werden"})
            << "reported once, when the mail is made";
    }
    {
        // Here the program is found and runs, but its exit code 1 makes Send fail with a message
        // of its own.
        InstallMailProgram(1);
        ScriptedMessageBoxes boxes;
        CMapiMail mail;
        mail.AddRecipient("kunde@example.org");
        EXPECT_FALSE(mail.Send(0));
        EXPECT_EQ(boxes.Texts(), QStringList{"Fehler beim Senden"});
    }
}
