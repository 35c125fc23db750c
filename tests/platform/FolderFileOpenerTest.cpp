// Files opened relative to their folder read as the files of their whole paths do, whichever folder
// was opened before, and a failed open says why as opening the path would.

#include "platform/FolderFileOpener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace {

QByteArray ReadAll(int handle)
{
    QByteArray bytes;
    char buffer[64];
    for (ssize_t count; (count = ::read(handle, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, count);
    ::close(handle);
    return bytes;
}

} // namespace

TEST(FolderFileOpenerTest, OpensTheFilesOfChangingFoldersAndFailsAsThePathWould)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("a/b"));
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("eins.txt", "eins");
    write("a/zwei.txt", "zwei");
    write("a/drei.txt", "drei");
    write("a/b/vier.txt", "vier");
    ASSERT_TRUE(QFile::link(dir.filePath("a/zwei.txt"), dir.filePath("a/b/link.txt")));

    FolderFileOpener opener;
    const struct
    {
        const char* name;
        QByteArray text;
    } files[] = {{"a/zwei.txt", "zwei"}, {"a/drei.txt", "drei"},     {"a/b/vier.txt", "vier"},
                 {"a/zwei.txt", "zwei"}, {"eins.txt", "eins"},       {"a/b/link.txt", "zwei"},
                 {"a//drei.txt", "drei"}};
    for (const auto& file : files) {
        const int handle = opener.OpenForReading(dir.filePath(file.name));
        ASSERT_GE(handle, 0) << file.name;
        EXPECT_EQ(ReadAll(handle), file.text) << file.name;
    }

    const struct
    {
        const char* name;
        int error;
    } failures[] = {{"a/fehlt.txt", ENOENT}, {"fehlt/x.txt", ENOENT}, {"eins.txt/x", ENOTDIR}};
    for (const auto& failure : failures) {
        errno = 0;
        EXPECT_EQ(opener.OpenForReading(dir.filePath(failure.name)), -1) << failure.name;
        EXPECT_EQ(errno, failure.error) << failure.name;
    }
    // A file of the folder opened before is still found after a failure elsewhere.
    const int handle = opener.OpenForReading(dir.filePath("a/drei.txt"));
    ASSERT_GE(handle, 0);
    EXPECT_EQ(ReadAll(handle), "drei");
}
