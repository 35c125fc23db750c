// The program's whole-or-nothing write: the target is replaced only by commit(), keeps its permissions,
// a link stays a link, a file its owner protects is not replaced, and nothing of the write stays beside
// the target.

#include "platform/AtomicSaveFile.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Gives each test an empty folder of its own, so that the listing of its entries shows whatever a
// write has left behind. Tests name files relative to that folder.
class AtomicSaveFileTest : public testing::Test
{
protected:
    QString Path(const QString& name) const { return m_Folder.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes)
    {
        // The file closes as the helper returns, so the bytes are in place before a test goes on.
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        // The marker text keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    }
    QStringList Entries() const
    {
        // Hidden and system entries are included so that a leftover temporary under a dot name or
        // a dangling link would be listed too.
        return QDir(m_Folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Qt replaces the X characters with random ones and deletes the folder with its contents when
    // the fixture goes.
    QTemporaryDir m_Folder{TestEnvironment::TemporaryRoot() + "/atomic-XXXXXX"};
};

// Both ways the bytes can wait: in an unnamed file, and under the temporary's name where the file
// system has no unnamed files.
class AtomicSaveFileBothWaysTest : public AtomicSaveFileTest, public testing::WithParamInterface<bool>
{
protected:
    // The setter returns the former value. The setting outlives the test object, so TearDown must
    // put it back for the tests that follow.
    void SetUp() override { m_Before = AtomicSaveFile::SetUnnamedFilesAllowed(GetParam()); }
    void TearDown() override { AtomicSaveFile::SetUnnamedFilesAllowed(m_Before); }

    bool m_Before = true;
};

TEST_P(AtomicSaveFileBothWaysTest, CommitReplacesTheTargetWholeAndKeepsItsPermissions)
{
    Write("Ordner.inf", "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(Path("Ordner.inf")).constData(), 0640), 0);
    // One name has an old file behind it, the other has none, so both replacing and creating pass
    // through the same steps.
    for (const QString& name : {QString("Ordner.inf"), QString("neu.vkp")}) {
        SCOPED_TRACE(name.toStdString());
        AtomicSaveFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("neuer Inhalt"), 12);
        EXPECT_NE(Read(name), QByteArray("neuer Inhalt")) << "nothing reaches the target before the commit";
        ASSERT_TRUE(file.commit());
        EXPECT_EQ(Read(name), QByteArray("neuer Inhalt"));
    }
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(Path("Ordner.inf")).constData(), &status), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // QDir sorts by name ignoring case, hence neu.vkp before Ordner.inf.
    EXPECT_EQ(Entries(), (QStringList{"neu.vkp", "Ordner.inf"}));
}

TEST_P(AtomicSaveFileBothWaysTest, ACancelledOrAbandonedWriteKeepsTheOldFileAndLeavesNothing)
{
    Write("Ordner.inf", "alt");
    {
        AtomicSaveFile file(Path("Ordner.inf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("halb");
        file.cancelWriting();
        EXPECT_FALSE(file.commit());
    }
    {
        // No commit and no cancel: the destructor at the end of the block has to discard the
        // write.
        AtomicSaveFile file(Path("Ordner.inf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("halb");
    }
    EXPECT_EQ(Read("Ordner.inf"), QByteArray("alt"));
    EXPECT_EQ(Entries(), QStringList{"Ordner.inf"});
}

// Runs the tests of this fixture twice, with unnamed files forbidden and allowed.
INSTANTIATE_TEST_SUITE_P(UnnamedOrNamed, AtomicSaveFileBothWaysTest, testing::Bool());

TEST_F(AtomicSaveFileTest, AProtectedFileIsNotReplacedAndALinkStaysALink)
{
    Write("geschuetzt.inf", "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(Path("geschuetzt.inf")).constData(), 0444), 0);
    // Root may write to a file with mode 0444, so the refusal is checked just where the system
    // really denies the access.
    if (::access(QFile::encodeName(Path("geschuetzt.inf")).constData(), W_OK) != 0) {
        AtomicSaveFile file(Path("geschuetzt.inf"));
        EXPECT_FALSE(file.open(QIODevice::WriteOnly));
        EXPECT_NE(file.systemError(), 0);
        EXPECT_EQ(Read("geschuetzt.inf"), QByteArray("alt"));
    }

    Write("ziel.inf", "alt");
    // The link holds a relative name, which is resolved from the folder the link lies in.
    ASSERT_TRUE(QFile::link("ziel.inf", Path("verweis.inf")));
    AtomicSaveFile file(Path("verweis.inf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("neu");
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(QFileInfo(Path("verweis.inf")).isSymLink());
    // The new bytes must arrive in the file behind the link, with the link itself left in place.
    EXPECT_EQ(Read("ziel.inf"), QByteArray("neu"));
    EXPECT_EQ(Entries(), (QStringList{"geschuetzt.inf", "verweis.inf", "ziel.inf"}));
}

} // namespace
