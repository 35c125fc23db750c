/*
 * Checks CFilename and CDirectory, which are used like strings that know about paths. The tests on
 * name parts, URLs, parents and relative paths work on text alone and mix Windows and Linux forms.
 * The others use files in a temporary folder that is new for each test. Removal that cannot happen
 * at once goes to a process-wide handler, which one test replaces by a recorder and puts back at
 * its end.
 */
#include "files/CFilename.h"
#include "files/CDirectory.h"
#include "files/RemoveLaterHook.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lives outside the fixture because the handler is a plain function and cannot capture anything.
// It outlasts a single test, so it has to be cleared before use.
std::vector<std::pair<CFilename, ULONGLONG>> queuedRemovals;

void RecordRemoval(const CFilename& file, ULONGLONG notBefore)
{
    queuedRemovals.emplace_back(file, notBefore);
}

class CFilenameTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_folder.path() + "/" + name; }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        // The marker text keeps a missing file apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void SetTime(const QString& name, const QDateTime& time) const
    {
        QFile file(Path(name));
        // Opened for reading and writing, because opening only for writing would empty the file.
        file.open(QIODevice::ReadWrite);
        file.setFileTime(time, QFileDevice::FileModificationTime);
    }

    QTemporaryDir m_folder{TestEnvironment::TemporaryRoot() + "/names-XXXXXX"};
};

} // namespace

TEST_F(CFilenameTest, NameParts)
{
    const CFilename scan("C:\\A\\Scan.PDF");
    // The extension comes back in lower case and with its dot, while GetFileName keeps the
    // original spelling.
    EXPECT_EQ(scan.GetExtension(), CString(".pdf"));
    EXPECT_EQ(scan.GetTitle(), CString("Scan"));
    EXPECT_EQ(scan.GetFileName(), CString("Scan.PDF"));
    // The folder keeps its trailing separator, so folder and file name together give the full path
    // again.
    EXPECT_EQ(scan.GetFolder(), CString("C:\\A\\"));
    EXPECT_EQ(CFilename("a.txt").GetFolder(), CString(""));
    EXPECT_EQ(CFilename("C:\\A\\.profile").GetExtension(), CString(""));
    EXPECT_EQ(CFilename("C:\\A\\.profile").GetTitle(), CString(".profile"));
    EXPECT_TRUE(scan.HasExtension("pdf"));
    EXPECT_TRUE(scan.HasExtension(".PDF"));

    CFilename changed("C:\\a\\b.txt");
    changed.SetExtension(".pdf");
    EXPECT_EQ(changed, CString("C:\\a\\b.pdf"));
    changed.SetExtension("");
    EXPECT_EQ(changed, CString("C:\\a\\b"));
    // Inner dots of the new extension are removed, so "tar.gz" ends as one extension "targz".
    changed.SetExtension("tar.gz");
    EXPECT_EQ(changed, CString("C:\\a\\b.targz"));
    CFilename titled("C:\\A\\Scan.PDF");
    titled.SetTitle("x");
    // The name is put together again from its parts, and the extension comes out in lower case:
    // "Scan.PDF" becomes "x.pdf".
    EXPECT_EQ(titled, CString("C:\\A\\x.pdf"));
    CFilename linux("/home/u/Scan.PDF");
    linux.SetTitle("x");
    EXPECT_EQ(linux, CString("/home/u/x.pdf"));
}

TEST_F(CFilenameTest, UrlsAndValidPaths)
{
    EXPECT_TRUE(CFilename("HTTPS://x").IsUrl());
    EXPECT_TRUE(CFilename("Http:x").IsUrl());
    EXPECT_TRUE(CFilename("WwW.x.de").IsUrl());
    EXPECT_FALSE(CFilename("C:\\www.x").IsUrl());
    // Rejected are forbidden characters, a name ending in a dot or space, a drive that is no
    // letter, a second colon and control characters such as a tab. A trailing backslash is fine
    // after a folder or a server, but not after a share.
    const struct
    {
        const char* path;
        bool valid;
    } cases[] = {
        {"", false},
        {"C:\\A|B", false},
        {"C:\\A\\x.", false},
        {"C:\\A\\x ", false},
        {"1:\\A", false},
        {"C:\\A:B", false},
        {"C:\\", true},
        {"C:\\A\\", true},
        {"\\\\Server\\", true},
        {"\\\\Server\\Share\\", false},
        {"\\\\Server\\Share\\a.txt", true},
        {"/home/u/a.txt", true},
        {"a\tb", false},
    };
    for (const auto& item : cases)
        EXPECT_EQ(CFilename(item.path).IsValidPath(), item.valid) << item.path;
}

TEST_F(CFilenameTest, LookupOfAnExistingFileIgnoresCaseButCreationDoesNot)
{
    Write("x.txt", "klein");
    EXPECT_TRUE(CFilename(Path("X.TXT")).Exists());
    // Backslashes are accepted as separators on the real file system too.
    EXPECT_TRUE(CFilename(m_folder.path() + "\\x.TXT").Exists());
    CString text;
    EXPECT_TRUE(CFilename(Path("X.TXT")).ReadTextFile(text));
    EXPECT_EQ(text, CString("klein"));
    // Writing takes the name exactly as given, so a second file is created and x.txt keeps its
    // content. Reading the same name before this line found x.txt.
    EXPECT_TRUE(CFilename(Path("X.TXT")).WriteTextFile("neu"));
    EXPECT_EQ(Read("x.txt"), QByteArray("klein"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), (QStringList{"X.TXT", "x.txt"}));
}

TEST_F(CFilenameTest, NewerThanAndConditionalCopies)
{
    Write("old.txt", "alt");
    Write("new.txt", "neu");
    // An hour of distance makes the order of the two files certain, however coarse the time stamps
    // are.
    SetTime("old.txt", QDateTime::currentDateTime().addSecs(-3600));
    const CFilename older(Path("old.txt"));
    const CFilename newer(Path("new.txt"));
    EXPECT_TRUE(newer.IsNewerThan(older));
    EXPECT_FALSE(older.IsNewerThan(newer));
    // The comparison is strict: equal times do not count as newer.
    EXPECT_FALSE(newer.IsNewerThan(newer));
    // A missing file is never newer, but any existing file is newer than a missing one.
    EXPECT_FALSE(CFilename(Path("none")).IsNewerThan(newer));
    EXPECT_TRUE(newer.IsNewerThan(CFilename(Path("none"))));

    // With 1 as second argument the copy depends on the times: the source is newer here, so the
    // target is replaced.
    older.CopyFrom(newer, 1);
    EXPECT_EQ(Read("old.txt"), QByteArray("neu"));
    Write("old2.txt", "alt");
    SetTime("old2.txt", QDateTime::currentDateTime().addSecs(-3600));
    // Now the source is the older file, and the target keeps its content.
    CFilename(Path("new.txt")).CopyFrom(CFilename(Path("old2.txt")), 1);
    EXPECT_EQ(Read("new.txt"), QByteArray("neu"));
    // There is no target to compare with, so even an old source is copied.
    CFilename(Path("old2.txt")).CopyTo(CFilename(Path("missing.txt")), 1);
    EXPECT_EQ(Read("missing.txt"), QByteArray("alt"));
}

TEST_F(CFilenameTest, MoveToTakesTheTargetEvenWhenTheMoveFails)
{
    Write("a.txt", "a");
    Write("b.txt", "b");
    CFilename file(Path("a.txt"));
    file.MoveTo(CFilename(Path("b.txt")));
    // The object already bears the new name although b.txt was in the way and both files stayed as
    // they were. A caller cannot tell from the name whether the move took place.
    EXPECT_EQ(file, CString(Path("b.txt")));
    EXPECT_EQ(Read("a.txt"), QByteArray("a"));
    EXPECT_EQ(Read("b.txt"), QByteArray("b"));
}

TEST_F(CFilenameTest, RemoveDeletesAWritableFileAndQueuesTheOthers)
{
    // The handler is shared by the whole process, so the old one is kept and set again in the last
    // line of the test.
    const RemoveLaterHandler previous = GetRemoveLaterHandler();
    SetRemoveLaterHandler(&RecordRemoval);
    queuedRemovals.clear();
    Write("free.txt", "f");
    Write("locked.txt", "l");
    // Without the right to write, Remove must not delete the file and hands it to the handler.
    QFile::setPermissions(Path("locked.txt"), QFileDevice::ReadOwner);
    CFilename(Path("free.txt")).Remove(0);
    EXPECT_FALSE(QFileInfo::exists(Path("free.txt")));
    EXPECT_TRUE(queuedRemovals.empty());
    CFilename(Path("locked.txt")).Remove(0);
    EXPECT_TRUE(QFileInfo::exists(Path("locked.txt")));
    ASSERT_EQ(queuedRemovals.size(), 1u);
    EXPECT_EQ(queuedRemovals[0].first, CString(Path("locked.txt")));
    // The delay of 0 is passed on as time 0, meaning no waiting.
    EXPECT_EQ(queuedRemovals[0].second, 0u);
    // A delay sends the name to the queue directly, with a time other than 0; the file need not
    // even exist.
    CFilename(Path("free2.txt")).Remove(500);
    ASSERT_EQ(queuedRemovals.size(), 2u);
    EXPECT_NE(queuedRemovals[1].second, 0u);
    SetRemoveLaterHandler(previous);
}

TEST_F(CFilenameTest, TemporaryNames)
{
    const CFilename first = MakeTempFilename("pdf");
    CFilename second;
    second.SetTempName("pdf");
    // Two calls with the same extension must not give the same name, even though no file was
    // created in between.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.q().endsWith(".pdf"));
    EXPECT_FALSE(first.Exists());
    EXPECT_TRUE(CFilename(first).WriteTextFile("x"));
}

TEST_F(CFilenameTest, DirectoryNamesParentsAndNormalForms)
{
    EXPECT_EQ(CDirectory("x:\\Test\\MeinVerzeichnis").GetName(), CString("MeinVerzeichnis"));
    // With a trailing backslash the part after the last dot is cut off; the same path without the
    // backslash keeps it, as the next line shows.
    EXPECT_EQ(CDirectory("x:\\A\\Alt.2023\\").GetName(), CString("Alt"));
    EXPECT_EQ(CDirectory("x:\\A\\Alt.2023").GetName(), CString("Alt.2023"));
    EXPECT_EQ(CDirectory("x:\\A\\.cache\\").GetName(), CString(".cache"));
    EXPECT_EQ(CDirectory("x:").GetName(), CString("x:"));
    EXPECT_EQ(CDirectory("").GetName(), CString(""));
    EXPECT_EQ(CDirectory("x:\\Test\\MeinVerzeichnis\\").GetParent(), CString("x:\\Test"));
    // The dots are resolved before the parent is taken: the path becomes "x:\\MeinVerzeichnis",
    // whose parent is the drive.
    EXPECT_EQ(CDirectory("x:\\Test\\..\\MeinVerzeichnis\\").GetParent(), CString("x:"));
    // The two ".." remove C and B, leaving "x:\\A\\MeinVerzeichnis".
    EXPECT_EQ(CDirectory("x:\\A\\B\\C\\..\\..\\MeinVerzeichnis").GetParent(), CString("x:\\A"));
    EXPECT_EQ(CDirectory("x:\\").GetParent(), CString(""));
    EXPECT_EQ(CDirectory("x:").GetParent(), CString(""));
    EXPECT_EQ(CDirectory("x:\\A\\B\\C\\..\\.\\MeinVerzeichnis").Normalize(),
              CString("x:\\A\\B\\MeinVerzeichnis"));
    EXPECT_EQ(CDirectory("/home/u/a/../b").Normalize(), CString("/home/u/b"));
    EXPECT_EQ(CDirectory("/home/u").GetParent(), CString("/home"));
    // Below the Linux root the parent is "/" itself, whereas a drive has an empty parent.
    EXPECT_EQ(CDirectory("/home").GetParent(), CString("/"));
    EXPECT_EQ(CDirectory("C:\\Daten\\").WithoutBackslash(), CString("C:\\Daten"));

    CStringArray names;
    // With 0 the parts keep their case and "A\\.." cancels out; with 1 they come back in capitals.
    CDirectory("C:\\A\\..\\B").SplitFolders(names, 0);
    EXPECT_EQ(names, (CStringArray{"C:", "B"}));
    CDirectory("C:\\Daten\\Projekt\\").SplitFolders(names, 1);
    EXPECT_EQ(names, (CStringArray{"C:", "DATEN", "PROJEKT"}));
    // Each call replaces the contents of the array, so the empty path leaves nothing of the
    // earlier result.
    CDirectory("").SplitFolders(names, 0);
    EXPECT_TRUE(names.IsEmpty());
}

TEST_F(CFilenameTest, RelativePaths)
{
    const CDirectory from("x:\\Test\\A\\D");
    // Common is "x:\\Test". Two steps up leave A\\D, then the path goes down to B\\C.
    EXPECT_EQ(from.RelativePath(CDirectory("x:\\Test\\B\\C")), CString("..\\..\\B\\C"));
    // No relative path leads to another drive, so the target comes back in full.
    EXPECT_EQ(from.RelativePath(CDirectory("e:\\Test\\B\\C")), CString("e:\\Test\\B\\C"));
    EXPECT_EQ(from.RelativePath(CDirectory("x:\\Test")), CString("..\\.."));
    // Case and a trailing backslash make no difference: both name the same folder, and the result
    // is empty.
    EXPECT_EQ(CDirectory("x:\\A").RelativePath(CDirectory("X:\\a\\")), CString(""));
    EXPECT_EQ(CDirectory("x:\\Test").RelativePath(CDirectory("x:\\Test\\B\\C")), CString("B\\C"));
    // Paths in the Linux form give a result with "/" as separator.
    EXPECT_EQ(CDirectory("/home/u/a").RelativePath(CDirectory("/home/u/b/c")), CString("../b/c"));
}

TEST_F(CFilenameTest, FolderEntriesAndCreation)
{
    const CDirectory empty(Path("empty"));
    EXPECT_FALSE(empty.HasEntries());
    // Creates all missing folders of the chain, including the one that empty names.
    EXPECT_TRUE(CDirectory(Path("empty\\A\\B")).Create());
    EXPECT_TRUE(empty.Exists());
    EXPECT_TRUE(CDirectory(Path("empty\\")).Exists());
    EXPECT_TRUE(empty.HasEntries());
    Write("file", "f");
    // The parent is a regular file, so no folder can be created below it.
    EXPECT_FALSE(CDirectory(Path("file/sub")).Create());
    EXPECT_EQ(CDirectory(m_folder.path()).GetSubDirectory("x"), CString(Path("x")));
}
