/*
 * Runs the Fs functions against real files and compares both their answers and what is left on
 * disk. The fixture gives each of its tests a fresh temporary folder, which Path, Write and Read
 * address by relative names. Write and Read go through QFile directly, so the results are judged
 * independently of the functions under test. Functions that change the disk answer with an error
 * code, where 0 means success.
 */
#include "platform/FileSystemLayer.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>

namespace {

class FileSystemLayerTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_folder.path() + "/" + name; }
    // Missing parent folders are created first, so writing "full/a.txt" also makes the folder
    // "full".
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile file(Path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        // The marker keeps a file that is absent apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir m_folder{TestEnvironment::TemporaryRoot() + "/layer-XXXXXX"};
};

} // namespace

TEST_F(FileSystemLayerTest, ExistingEntriesAreFoundWithoutRegardToCase)
{
    Write("Sub/x.txt", "x");
    EXPECT_EQ(FsFindExisting(Path("Sub/x.txt")), Path("Sub/x.txt"));
    EXPECT_EQ(FsFindExisting(Path("SUB/X.TXT")), Path("Sub/x.txt"));
    // Backslashes count as separators too, and the answer comes back with slashes and the spelling
    // on disk.
    EXPECT_EQ(FsFindExisting(m_folder.path() + "\\sub\\x.TXT"), Path("Sub/x.txt"));
    EXPECT_TRUE(FsCanOpenForReading(Path("sub/X.txt")));
    EXPECT_EQ(FsFindExisting(Path("Sub/y.txt")), QString());
    // Creating never takes another name: the file keeps the exact name, in the existing folder.
    EXPECT_EQ(FsPathForCreate(Path("SUB/New.txt")), Path("Sub/New.txt"));
}

// A crafted project can name a folder hundreds of thousands of levels deep: the lookup walks up and down
// its path without a call per level, and looks at the disk no more than once per level.
TEST_F(FileSystemLayerTest, AnyDepthOfMissingFoldersIsLookedUpWithoutExhaustingTheStack)
{
    Write("Sub/x.txt", "x");
    constexpr int levels = 100000;
    // The path starts with "sub" while the disk holds "Sub", so the lookup has to match the case
    // before it meets the first missing level.
    QString deep = Path("sub");
    deep.reserve(deep.size() + 2 * levels);
    for (int level = 0; level < levels; ++level)
        deep += "/a";
    // The counter runs on across calls, so only the difference belongs to this lookup.
    const quint64 before = FsLookupCount();
    EXPECT_EQ(FsFindExisting(deep), QString());
    // Each level and the three folders above the first missing one, and one listing of that folder.
    EXPECT_LE(FsLookupCount() - before, quint64(levels + 4));
    EXPECT_FALSE(FsExists(deep));
    // A trailing slash survives, a doubled one is reduced to one, and ".." stays in the answer
    // unresolved.
    EXPECT_EQ(FsFindExisting(Path("sub/X.TXT/")), Path("Sub/x.txt/"));
    EXPECT_EQ(FsFindExisting(Path("sub//X.TXT")), Path("Sub/x.txt"));
    EXPECT_EQ(FsFindExisting(Path("Sub/../Sub/x.txt")), Path("Sub/../Sub/x.txt"));
    EXPECT_EQ(FsFindExisting(Path("Sub/../sub/X.txt")), Path("Sub/../Sub/x.txt"));
    // A ".." is only passed where the folder before it exists as written.
    EXPECT_EQ(FsFindExisting(Path("sub/../Sub/x.txt")), QString());
}

TEST_F(FileSystemLayerTest, ReadOnlyIsTheOwnersWriteBit)
{
    Write("a.txt", "a");
    EXPECT_FALSE(FsIsReadOnly(Path("a.txt")));
    EXPECT_TRUE(FsCanOpenForWriting(Path("a.txt")));
    QFile::setPermissions(Path("a.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_TRUE(FsIsReadOnly(Path("a.txt")));
    EXPECT_FALSE(FsCanOpenForWriting(Path("a.txt")));
    EXPECT_EQ(FsMakeWritable(Path("a.txt")), 0u);
    EXPECT_FALSE(FsIsReadOnly(Path("a.txt")));
    // A folder counts as not openable, whatever its permissions.
    EXPECT_FALSE(FsCanOpenForWriting(m_folder.path()));
    EXPECT_FALSE(FsCanOpenForReading(m_folder.path()));
}

TEST_F(FileSystemLayerTest, ErrorsAreTheProgramsCodes)
{
    EXPECT_EQ(FsDeleteFile(Path("none")), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FsRemoveDirectory(Path("none")), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    Write("full/a.txt", "a");
    // The removal does not descend: one file inside is enough to refuse it.
    EXPECT_EQ(FsRemoveDirectory(Path("full")), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_EQ(FsCreateDirectory(Path("full")), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only the last level is created; a missing parent is an error.
    EXPECT_EQ(FsCreateDirectory(Path("none/sub")), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FsErrorFromErrno(ENOSPC), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_TRUE(FsErrorMessage(ERROR_FILE_NOT_FOUND).q().endsWith("\r\n"));
    // 0 stands for nothing there, 1 for a file and 2 for a folder.
    EXPECT_EQ(FsPathType(Path("none")), 0);
    EXPECT_EQ(FsPathType(Path("full")), 2);
    EXPECT_EQ(FsPathType(Path("full/a.txt")), 1);
}

TEST_F(FileSystemLayerTest, MovesNeverReplaceAndCopiesGoThroughATemporaryName)
{
    Write("a.txt", "a");
    Write("b.txt", "b");
    EXPECT_EQ(FsMoveFile(Path("a.txt"), Path("b.txt")), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Read("b.txt"), QByteArray("b"));
    EXPECT_EQ(FsMoveFile(Path("a.txt"), Path("c.txt")), 0u);
    EXPECT_EQ(Read("c.txt"), QByteArray("a"));
    // Only the case changes: the same file, which may be renamed.
    EXPECT_EQ(FsMoveFile(Path("c.txt"), Path("C.txt")), 0u);
    // The listing shows the name as stored, which proves that the rename really changed its case.
    EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files).contains("C.txt"));

    // With true as the last argument an existing target is an error; with false it is replaced.
    EXPECT_EQ(FsCopyFile(Path("b.txt"), Path("C.txt"), true), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(FsCopyFile(Path("b.txt"), Path("C.txt"), false), 0u);
    EXPECT_EQ(Read("C.txt"), QByteArray("b"));
    // Source and target are the same file. Opening it as a target could empty it before it was
    // read, so the copy is refused and the content stays.
    EXPECT_EQ(FsCopyFile(Path("b.txt"), Path("b.txt"), false), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Read("b.txt"), QByteArray("b"));
    // This source can be opened, but reading from its start fails, so the copy breaks off after it
    // has begun. The target must still hold its old bytes, and the listing below, which includes
    // hidden names, must show no leftover temporary.
    EXPECT_NE(FsCopyFile("/proc/self/mem", Path("C.txt"), false), 0u);
    EXPECT_EQ(Read("C.txt"), QByteArray("b"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"b.txt", "C.txt"}));
}

// Every byte arrives whether the kernel copies the file or refuses and the copy goes through a buffer:
// a file of several megabytes, one from another file system and one of /proc, which tells a length of 0.
TEST_F(FileSystemLayerTest, CopiesHoldEveryByteOfEveryKindOfSource)
{
    QByteArray large;
    // Each block is 1024 equal letters followed by its number, so a block that is lost, doubled or
    // swapped changes the content. The numbers also shift the later blocks off multiples of 1024.
    for (int block = 0; block < 5 * 1024; ++block)
        large += QByteArray(1024, char('a' + block % 26)) + QByteArray::number(block);
    Write("groß.bin", large);
    // Owner read and write plus group read differs from the mode a new file gets under the common
    // umask 022, so equal permissions below show that they were copied.
    ASSERT_TRUE(QFile::setPermissions(Path("groß.bin"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ReadGroup));
    EXPECT_EQ(FsCopyFile(Path("groß.bin"), Path("Kopie.bin"), true), 0u);
    EXPECT_TRUE(Read("Kopie.bin") == large);
    EXPECT_EQ(QFileInfo(Path("Kopie.bin")).permissions(), QFileInfo(Path("groß.bin")).permissions());

    struct Source
    {
        const char* name;
        QString path;
    };
    QTemporaryDir memory("/dev/shm/velk-copy-XXXXXX");
    if (memory.isValid()) {
        // The file closes at the end of this block, which flushes its buffered bytes before the
        // copy reads them.
        QFile file(memory.filePath("shm.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(large.left(300000));
    }
    // Without a usable memory folder the path stays empty and the loop passes over that case.
    const Source sources[] = {
        {"another file system", memory.isValid() ? memory.filePath("shm.bin") : QString()},
        {"a file of /proc", "/proc/version"}};
    for (const Source& source : sources) {
        if (source.path.isEmpty())
            continue;
        SCOPED_TRACE(source.name);
        QFile original(source.path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        ASSERT_FALSE(bytes.isEmpty());
        // The target still holds the longer copy made before, so bytes left over from it would
        // show in the comparison.
        EXPECT_EQ(FsCopyFile(source.path, Path("Kopie.bin"), false), 0u);
        EXPECT_TRUE(Read("Kopie.bin") == bytes) << Read("Kopie.bin").size() << " of " << bytes.size();
    }
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"groß.bin", "Kopie.bin"}));
}

TEST_F(FileSystemLayerTest, ListingShowsLinksWithoutFollowingThem)
{
    Write("target/inner.txt", "i");
    Write("tree/b.txt", "b");
    ASSERT_TRUE(QFile::link(Path("target"), Path("tree/a-link")));
    EXPECT_EQ(FsListFolder(Path("tree")), (QStringList{"a-link", "b.txt"}));
    EXPECT_TRUE(FsIsSymLink(Path("tree/a-link")));
    // Deleting the link removes the link alone; the folder it points to keeps its file.
    EXPECT_EQ(FsDeleteFile(Path("tree/a-link")), 0u);
    EXPECT_EQ(Read("target/inner.txt"), QByteArray("i"));
}

TEST_F(FileSystemLayerTest, ListingIsSortedWithoutRegardToCaseAndGivesTheTypes)
{
    // Letters whose folding is not a plain lower-casing, and characters beyond 16 bits.
    const QStringList names{"b.txt",
                            "B.txt",
                            "a",
                            "Z",
                            "_x",
                            QString::fromUtf8("\u00c4.txt"),
                            QString::fromUtf8("\u00e4.txt"),
                            QString::fromUtf8("\u00df"),
                            "ss",
                            "k",
                            QString::fromUtf8("\u212a"),
                            QString::fromUtf8("\U00010400"),
                            QString::fromUtf8("\U00010428"),
                            QString::fromUtf8("\uffe0"),
                            QString::fromUtf8("\u03a3"),
                            QString::fromUtf8("\u03c2")};
    for (const QString& name : names)
        Write("list/" + name, "x");
    QDir().mkpath(Path("list/Folder"));
    ASSERT_TRUE(QFile::link(Path("list/Folder"), Path("list/link")));

    QStringList expected = names + QStringList{"Folder", "link"};
    // Names that are equal without regard to case are ordered by their exact characters, so
    // "B.txt" precedes "b.txt". This leaves a single valid order for the whole list, whatever
    // order the file system delivers.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    EXPECT_EQ(FsListFolder(Path("list")), expected);

    const QList<FsFolderEntry> entries = FsListFolderEntries(Path("list"));
    QStringList listed;
    for (const FsFolderEntry& entry : entries) {
        listed.append(entry.name);
        // The link points to a folder but must be told as a link, so a caller can avoid walking
        // into it.
        const unsigned char type = entry.name == "Folder" ? DT_DIR : entry.name == "link" ? DT_LNK : DT_REG;
        EXPECT_EQ(entry.type, type) << entry.name.toStdString();
    }
    EXPECT_EQ(listed, expected);

    // An empty list alone could also mean an empty folder; the error code tells the two apart.
    DWORD error = 0;
    EXPECT_TRUE(FsListFolderEntries(Path("missing"), &error).isEmpty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(FileSystemLayerPrivateFolder, IsOnlyTheUsersOwn)
{
    const QString folder = FsPrivateTempFolder();
    EXPECT_TRUE(folder.endsWith('/'));
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    // Masking out the owner's bits leaves those of the group and of others, and none of them may
    // be set.
    EXPECT_EQ(info.permissions() &
                  ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::Permissions());
    // A second call must give the same folder, not make another one.
    EXPECT_EQ(FsPrivateTempFolder(), folder);
}
