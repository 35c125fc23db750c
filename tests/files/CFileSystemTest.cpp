/*
 * Runs CFileSystem against real files in a temporary folder that is new for each test. After a
 * call the tests look at the returned value, at the error fields left in the object and at what is
 * on disk. Failure cases mostly use an object of their own, so that the message and number cannot
 * stem from an earlier call. Questions about read-only files are answered by ScriptedMessageBoxes,
 * which has to exist before Delete runs.
 */
#include "files/CFileSystem.h"
#include "platform/FileSystemLayer.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Helper methods take paths relative to m_folder and build the full path with "/".
class CFileSystemTest : public ::testing::Test
{
protected:
    QString Path(const QString& relative) const { return m_folder.path() + "/" + relative; }

    void Write(const QString& relative, const QByteArray& bytes) const
    {
        // Creates the parent folders too, so a test can lay out a whole tree with single Write
        // calls.
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QFile file(Path(relative));
        // A failed assert here leaves only this helper; the calling test goes on and is reported
        // as failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read(const QString& relative) const
    {
        QFile file(Path(relative));
        // The marker text tells a missing file from an empty one, which would give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void MakeReadOnly(const QString& relative) const
    {
        // Setting the permissions replaces the old ones, so the owner loses the right to write as
        // well.
        QFile::setPermissions(Path(relative), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }

    // The folder and its contents are removed with the fixture, so no test sees the files of
    // another.
    QTemporaryDir m_folder{TestEnvironment::TemporaryRoot() + "/fs-XXXXXX"};
};

} // namespace

TEST_F(CFileSystemTest, NewObjectStartsWithoutError)
{
    CFileSystem fileSystem;
    EXPECT_EQ(fileSystem.m_strMessage, CString("No error"));
    EXPECT_EQ(fileSystem.m_nError, 0);
    EXPECT_TRUE(fileSystem.m_bAskReadOnly);
    EXPECT_FALSE(fileSystem.m_bOverwrite);
    EXPECT_FALSE(fileSystem.m_bSkipped);
    // The value -1 means that no copy is under way; a copy into its own subfolder has to come back
    // to it.
    EXPECT_EQ(fileSystem.m_nDescent, -1);
}

TEST_F(CFileSystemTest, CombinePathResolvesRelativeParts)
{
    // Joining works on text alone, so Windows and Linux forms are tested side by side. Example:
    // "C:\\Daten\\" with "..\\x.txt" drops one folder and gives "C:\\x.txt". A relative part with
    // a drive or a root replaces the base, while "C:\\..\\x" keeps its dots because nothing lies
    // above the drive.
    const struct
    {
        const char* base;
        const char* relative;
        const char* expected;
    } cases[] = {
        {"C:\\Daten", "Briefe\\a.txt", "C:\\Daten\\Briefe\\a.txt"},
        {"C:\\Daten\\", "..\\x.txt", "C:\\x.txt"},
        {"C:\\A\\B", ".\\c", "C:\\A\\B\\c"},
        {"C:\\A", "D:\\x", "D:\\x"},
        {"C:\\A", "x:y", "x:y"},
        {"", "x", "x"},
        {"\\\\Server\\Share", "a\\..\\b", "\\\\Server\\Share\\b"},
        {"C:\\A", "#x:y", "C:\\A\\#x:y"},
        {"C:\\..\\x", "y", "C:\\..\\x\\y"},
        {"/home/u", "Briefe/../a.txt", "/home/u/a.txt"},
        {"/home/u", "/etc/x", "/etc/x"},
        // The one join rule: "/", except after a base written wholly in the Windows form.
        {"Daten", "x.txt", "Daten/x.txt"},
        {"Daten", "Briefe\\x.txt", "Daten/Briefe/x.txt"},
        {"Daten\\Briefe", "x.txt", "Daten\\Briefe\\x.txt"},
        {"C:", "x.txt", "C:\\x.txt"},
        {"/home/u\\sub", "x", "/home/u\\sub/x"},
        {"/home/u\\sub", "..\\x", "/home/u/x"},
        {"/home/u\\sub", "/etc/x", "/etc/x"},
        {"C:\\Daten/Briefe", "..\\x.txt", "C:\\Daten/x.txt"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(CombinePath(item.base, item.relative), CString(item.expected))
            << item.base << " + " << item.relative;
}

TEST_F(CFileSystemTest, MakeCopyNameCountsUpOnlyItsOwnPrefixes)
{
    CFileSystem fileSystem;
    CString name = fileSystem.MakeCopyName("C:\\T\\Report.pdf");
    EXPECT_EQ(name, CString("C:\\T\\Copy of Report.pdf"));
    // Each result is fed back in: the plain prefix becomes number 1, and a numbered prefix is
    // raised by one instead of getting a second prefix.
    name = fileSystem.MakeCopyName(name);
    EXPECT_EQ(name, CString("C:\\T\\Copy (1) of Report.pdf"));
    name = fileSystem.MakeCopyName(name);
    EXPECT_EQ(name, CString("C:\\T\\Copy (2) of Report.pdf"));
    // The number is raised as a whole, so 9 becomes 10 and the name grows by a digit.
    EXPECT_EQ(fileSystem.MakeCopyName("C:\\T\\Copy (9) of R.pdf"), CString("C:\\T\\Copy (10) of R.pdf"));
    // "Copy " or a bracket somewhere inside a name is no copy prefix.
    EXPECT_EQ(fileSystem.MakeCopyName("/t/Hardcopy of notes.txt"),
              CString("/t/Copy of Hardcopy of notes.txt"));
    EXPECT_EQ(fileSystem.MakeCopyName("/t/Bericht Copy (2).txt"), CString("/t/Copy of Bericht Copy (2).txt"));
    EXPECT_EQ(fileSystem.MakeCopyName("/t/My Copy of it.txt"), CString("/t/Copy of My Copy of it.txt"));
}

TEST_F(CFileSystemTest, PathPartsAndExtensions)
{
    CFileSystem fileSystem;
    CString drive, folder, name, ext;
    // A dot at the start belongs to the name and does not begin an extension.
    fileSystem.SplitPath(".profile", drive, folder, name, ext);
    EXPECT_EQ(name, CString(".profile"));
    EXPECT_EQ(ext, CString(""));
    EXPECT_EQ(fileSystem.GetExtension("a.tar.gz"), CString(".gz"));
    EXPECT_EQ(fileSystem.ReplaceExtension("C:\\x\\a.txt", ".pdf"), CString("C:\\x\\a.pdf"));
    EXPECT_EQ(fileSystem.ReplaceExtension("C:\\x\\a.txt", "pdf"), CString("C:\\x\\a.pdf"));
    EXPECT_EQ(fileSystem.ReplaceExtension("C:\\x\\a.txt", ""), CString("C:\\x\\a"));
    // Dots inside the new extension are dropped; only the one in front of it remains.
    EXPECT_EQ(fileSystem.ReplaceExtension("C:\\x\\a.txt", "tar.gz"), CString("C:\\x\\a.targz"));
    EXPECT_TRUE(fileSystem.HasExtension("a.PDF", "pdf"));
    EXPECT_TRUE(fileSystem.HasExtension("a.pdf", ".Pdf"));
    // An empty extension matches a name that has none.
    EXPECT_TRUE(fileSystem.HasExtension("a", ""));
    EXPECT_FALSE(fileSystem.HasExtension("a.pdf", "txt"));
}

TEST_F(CFileSystemTest, CopyIntoAFolderTwiceMakesCopyNames)
{
    // The two files differ in content, so the checks below show which one ended up under which
    // name.
    Write("a.txt", "eins");
    Write("T/a.txt", "alt");
    CFileSystem fileSystem;
    EXPECT_TRUE(fileSystem.Copy(Path("a.txt"), Path("T")));
    EXPECT_TRUE(fileSystem.Copy(Path("a.txt"), Path("T")));
    // The file already there stays as it was; each further copy moves on to the next free copy
    // name.
    EXPECT_EQ(Read("T/a.txt"), QByteArray("alt"));
    EXPECT_EQ(Read("T/Copy of a.txt"), QByteArray("eins"));
    EXPECT_EQ(Read("T/Copy (1) of a.txt"), QByteArray("eins"));
}

TEST_F(CFileSystemTest, FolderCopiesWithItsTreeAndIsRefusedOntoAFile)
{
    Write("A/x.txt", "x");
    Write("A/Sub/y.txt", "y");
    // The hidden file makes sure that B exists, so A is copied into it as B/A and does not become
    // B.
    Write("B/.keep", "");
    Write("file.txt", "f");
    CFileSystem fileSystem;
    EXPECT_TRUE(fileSystem.Copy(Path("A"), Path("B")));
    EXPECT_EQ(Read("B/A/x.txt"), QByteArray("x"));
    EXPECT_EQ(Read("B/A/Sub/y.txt"), QByteArray("y"));

    CFileSystem onto;
    EXPECT_FALSE(onto.Copy(Path("A"), Path("file.txt")));
    EXPECT_EQ(onto.m_strMessage, CString("Wrong operation"));
    // The refusal comes from a rule of the class and not from the system, so there is a message
    // but no error number.
    EXPECT_EQ(onto.m_nError, 0);
    EXPECT_EQ(Read("file.txt"), QByteArray("f"));

    // A folder copied into the folder that already holds it: nothing to do.
    CFileSystem parent;
    // The target A would be the source itself. The call reports success without creating a copy
    // name or a nested A/A.
    EXPECT_TRUE(parent.Copy(Path("A"), m_folder.path()));
    EXPECT_FALSE(QFileInfo::exists(Path("A/A")));
}

TEST_F(CFileSystemTest, CopyFailuresSayWhy)
{
    CFileSystem missing;
    EXPECT_FALSE(missing.Copy(Path("none.txt"), m_folder.path()));
    EXPECT_EQ(missing.m_strMessage, CString(Path("none.txt")) + " not found");

    // Nothing copied is no success.
    Write("a.txt", "a");
    CFileSystem nowhere;
    EXPECT_FALSE(nowhere.Copy(Path("a.txt"), Path("no/such/folder/a.txt")));
    EXPECT_NE(nowhere.m_strMessage, CString("No error"));
}

TEST_F(CFileSystemTest, CopyIntoItsOwnSubfolderStopsAtTheDepthDifference)
{
    Write("A/x.txt", "x");
    Write("A/Sub/y.txt", "y");
    CFileSystem fileSystem;
    // The target lies inside the source, so the copy grows within the tree being read. Without a
    // limit on the depth the walk would meet its own output again and again.
    EXPECT_TRUE(fileSystem.Copy(Path("A"), Path("A/Sub")));
    EXPECT_EQ(Read("A/Sub/A/x.txt"), QByteArray("x"));
    EXPECT_EQ(fileSystem.m_nDescent, -1);
}

TEST_F(CFileSystemTest, CopyReplaceKeepsTheTargetWhenTheCopyFails)
{
    Write("target.txt", "bleibt");
    CFileSystem fileSystem;
    // Reading this file fails after it was opened, in the middle of the copy.
    EXPECT_FALSE(fileSystem.CopyReplace("/proc/self/mem", Path("target.txt")));
    EXPECT_EQ(Read("target.txt"), QByteArray("bleibt"));
    // The number must come from the failed read, so that the caller learns the reason.
    EXPECT_NE(fileSystem.m_nError, 0);
    // Hidden entries are listed as well: the failed copy may not leave a partial or temporary file
    // beside the target.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"target.txt"});
}

TEST_F(CFileSystemTest, CopyReplaceReplacesAndRefusesToCopyAFileOntoItself)
{
    Write("source.txt", "neu");
    Write("target.txt", "alt");
    CFileSystem fileSystem;
    EXPECT_TRUE(fileSystem.CopyReplace(Path("source.txt"), Path("target.txt")));
    EXPECT_EQ(Read("target.txt"), QByteArray("neu"));

    CFileSystem self;
    EXPECT_FALSE(self.CopyReplace(Path("target.txt"), Path("target.txt")));
    EXPECT_EQ(Read("target.txt"), QByteArray("neu"));
    // The name differs only in case and is still taken for the same file. If it were not, a second
    // file or a lost source could be the result.
    EXPECT_FALSE(self.CopyReplace(Path("target.txt"), Path("TARGET.TXT")));
    EXPECT_EQ(Read("target.txt"), QByteArray("neu"));
}

TEST_F(CFileSystemTest, DeleteOfAMissingPathGivesTheSystemMessage)
{
    CFileSystem fileSystem;
    EXPECT_FALSE(fileSystem.Delete(Path("none")));
    // Number 2 is the system's code for a file that was not found, and the message must be the
    // text belonging to that number.
    EXPECT_EQ(fileSystem.m_nError, 2);
    EXPECT_EQ(fileSystem.m_strMessage, FsErrorMessage(2));

    QDir().mkpath(Path("empty"));
    CFileSystem empty;
    EXPECT_TRUE(empty.Delete(Path("empty")));
    EXPECT_FALSE(QFileInfo::exists(Path("empty")));
}

TEST_F(CFileSystemTest, DeleteAnsweredNoKeepsTheReadOnlyFileAndSaysSo)
{
    Write("D/a.txt", "a");
    Write("D/b.txt", "b");
    Write("D/c.txt", "c");
    MakeReadOnly("D/b.txt");
    // The box answers No to the question about b.txt.
    ScriptedMessageBoxes boxes{IDNO};
    CFileSystem fileSystem;
    EXPECT_FALSE(fileSystem.Delete(Path("D")));
    EXPECT_TRUE(fileSystem.m_bSkipped);
    EXPECT_TRUE(fileSystem.m_strMessage.Find("b.txt") >= 0) << fileSystem.m_strMessage;
    // Only the read-only file leads to a question; a.txt and c.txt are deleted without one.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Shown()[0].text, CString("b.txt is read olny. Do you want delete it?"));
    EXPECT_EQ(boxes.Shown()[0].caption, CString("Warning"));
    EXPECT_EQ(boxes.Shown()[0].type, static_cast<UINT>(MB_ICONQUESTION | MB_YESNOCANCEL));
    EXPECT_FALSE(QFileInfo::exists(Path("D/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(Path("D/b.txt")));
    // No skips a single file: c.txt comes after b.txt and is deleted all the same. Folder D has to
    // stay because it still holds b.txt, which is why Delete returns false.
    EXPECT_FALSE(QFileInfo::exists(Path("D/c.txt")));
}

TEST_F(CFileSystemTest, DeleteAnsweredCancelStopsAtOnceAndFails)
{
    Write("D/a.txt", "a");
    Write("D/b.txt", "b");
    Write("D/c.txt", "c");
    MakeReadOnly("D/b.txt");
    ScriptedMessageBoxes boxes{IDCANCEL};
    CFileSystem fileSystem;
    EXPECT_FALSE(fileSystem.Delete(Path("D")));
    // A stop by the user is no system error, so the number stays 0 and only m_bSkipped and the
    // message tell of it.
    EXPECT_EQ(fileSystem.m_nError, 0);
    EXPECT_TRUE(fileSystem.m_bSkipped);
    EXPECT_NE(fileSystem.m_strMessage, CString("No error"));
    // The entries are handled in the order of their names: a.txt was gone before the question came
    // up for b.txt.
    EXPECT_FALSE(QFileInfo::exists(Path("D/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(Path("D/b.txt")));
    // Unlike No, Cancel ends the whole run, so c.txt is never reached.
    EXPECT_TRUE(QFileInfo::exists(Path("D/c.txt")));
}

TEST_F(CFileSystemTest, DeleteAnsweredYesRemovesTheReadOnlyFile)
{
    Write("D/b.txt", "b");
    MakeReadOnly("D/b.txt");
    ScriptedMessageBoxes boxes{IDYES};
    CFileSystem fileSystem;
    // With Yes the file goes and the folder is empty afterwards, so D itself can be removed and
    // the call succeeds.
    EXPECT_TRUE(fileSystem.Delete(Path("D")));
    EXPECT_FALSE(QFileInfo::exists(Path("D")));
}

TEST_F(CFileSystemTest, TreeDeleteRemovesLinksButNeverWhatTheyPointTo)
{
    Write("outside/keep.txt", "k");
    Write("tree/own.txt", "o");
    ASSERT_TRUE(QFile::link(Path("outside"), Path("tree/link-to-folder")));
    ASSERT_TRUE(QFile::link(Path("outside/keep.txt"), Path("tree/link-to-file")));
    // Here the link is the path given to Delete and not an entry met inside a tree; both ways must
    // stop at the link.
    ASSERT_TRUE(QFile::link(Path("outside"), Path("direct-link")));
    CFileSystem fileSystem;
    EXPECT_TRUE(fileSystem.Delete(Path("tree")));
    EXPECT_FALSE(QFileInfo::exists(Path("tree")));
    EXPECT_TRUE(fileSystem.Delete(Path("direct-link")));
    // Asks about the link itself, because exists() follows a link and would report on its target.
    EXPECT_FALSE(QFileInfo(Path("direct-link")).isSymLink());
    EXPECT_EQ(Read("outside/keep.txt"), QByteArray("k"));
}

TEST_F(CFileSystemTest, TreeCopyCopiesLinksAsLinks)
{
    Write("outside/keep.txt", "k");
    Write("tree/own.txt", "o");
    Write("into/.keep", "");
    ASSERT_TRUE(QFile::link(Path("outside"), Path("tree/link")));
    CFileSystem fileSystem;
    EXPECT_TRUE(fileSystem.Copy(Path("tree"), Path("into")));
    EXPECT_TRUE(QFileInfo(Path("into/tree/link")).isSymLink());
    // The copied link still points to the original folder outside the tree, whose contents are not
    // copied.
    EXPECT_EQ(QFileInfo(Path("into/tree/link")).symLinkTarget(), Path("outside"));
    EXPECT_EQ(Read("into/tree/own.txt"), QByteArray("o"));
}

TEST_F(CFileSystemTest, CreateFolderMakesTheChainAndFailsWhereItCannot)
{
    CFileSystem fileSystem;
    // With false as second argument a last part with a dot is taken for a file name: A and A/B are
    // created, c.txt is not.
    EXPECT_TRUE(fileSystem.CreateFolder(Path("A/B/c.txt"), false));
    EXPECT_TRUE(QFileInfo(Path("A/B")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Path("A/B/c.txt")));
    EXPECT_TRUE(fileSystem.CreateFolder(Path("X/Y/Z"), false));
    EXPECT_TRUE(QFileInfo(Path("X/Y/Z")).isDir());
    // A dot in an earlier part has the same effect: only A.1 is created and the last part B is
    // left out. Compare X/Y/Z above, which has no dot and is created completely.
    EXPECT_TRUE(fileSystem.CreateFolder(Path("A.1/B"), false));
    EXPECT_TRUE(QFileInfo(Path("A.1")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Path("A.1/B")));

    Write("file", "f");
    CFileSystem blocked;
    // A regular file stands where a folder is needed, so the chain cannot be completed.
    EXPECT_FALSE(blocked.CreateFolder(Path("file/sub"), true));
    EXPECT_NE(blocked.m_strMessage, CString("No error"));
}

TEST_F(CFileSystemTest, ReadAndWriteTextFiles)
{
    Write("lines.txt", "a\r\nb\n");
    CFileSystem fileSystem;
    CString text = "unverändert";
    EXPECT_TRUE(fileSystem.ReadTextFile(Path("lines.txt"), text, 0));
    // The CR LF between the lines is kept, while the line end after the last line is dropped.
    EXPECT_EQ(text, CString("a\r\nb"));
    CString untouched = "bleibt";
    EXPECT_FALSE(fileSystem.ReadTextFile(Path("none.txt"), untouched, 0));
    // A failed read must not touch the caller's text.
    EXPECT_EQ(untouched, CString("bleibt"));

    CString written = "Grüße\nzwei";
    EXPECT_TRUE(fileSystem.WriteTextFile(Path("out.txt"), written));
    CString back;
    EXPECT_TRUE(fileSystem.ReadTextFile(Path("out.txt"), back, 0));
    // A single LF comes back as CR LF after the trip through the file, and the umlauts survive it.
    EXPECT_EQ(back, CString("Grüße\r\nzwei"));
    EXPECT_FALSE(fileSystem.WriteTextFile(Path("no/such/folder/out.txt"), written));
}

TEST_F(CFileSystemTest, TemporaryNamesLieInAPrivateFolder)
{
    CFileSystem fileSystem;
    const CString first = fileSystem.GetTempFileName("pdf");
    const CString second = fileSystem.GetTempFileName(".pdf");
    EXPECT_TRUE(first.q().endsWith(".pdf"));
    // The dot is added only when the caller left it out.
    EXPECT_FALSE(first.q().endsWith("..pdf"));
    EXPECT_TRUE(second.q().endsWith(".pdf"));
    // The call hands out a name and creates no file; the folder for it, however, already exists.
    EXPECT_FALSE(QFileInfo::exists(first));
    const QFileInfo folder(QFileInfo(first).absolutePath());
    // Masks out reading by the group and all rights of other users; none of these bits may be set.
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                      QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(folder.isDir());
}

TEST_F(CFileSystemTest, FileTimeAndPathTypes)
{
    Write("a.txt", "a");
    CFileSystem fileSystem;
    // The type is 1 for a file, 2 for a folder and 0 when nothing is there.
    EXPECT_EQ(fileSystem.GetPathType(Path("a.txt")), 1);
    EXPECT_EQ(fileSystem.GetPathType(m_folder.path()), 2);
    EXPECT_EQ(fileSystem.GetPathType(Path("none")), 0);
    EXPECT_EQ(fileSystem.GetFileTime(Path("a.txt")).GetStatus(), COleDateTime::valid);
    // A missing file gives the status null, which differs from the status invalid of an impossible
    // date.
    EXPECT_EQ(fileSystem.GetFileTime(Path("none")).GetStatus(), COleDateTime::null);
}

TEST_F(CFileSystemTest, AWorkerThreadGetsTheReadOnlyQuestionToo)
{
    Write("D/b.txt", "b");
    MakeReadOnly("D/b.txt");
    ScriptedMessageBoxes boxes{IDNO};
    // Starts as true, so the false expected below can only come from Delete.
    bool deleted = true;
    std::thread worker([&] { deleted = CFileSystem().Delete(Path("D")); });
    // The worker must have ended before deleted and the box list are read here.
    worker.join();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(QFileInfo::exists(Path("D/b.txt")));
}
