// What a program killed in the middle of a write leaves beside the user's files carries the program's
// mark, and the sweep of stale temporaries removes that and nothing that merely looks drawn.

#include "files/ProgramTemporaries.h"
#include "platform/AtomicSaveFile.h"
#include "platform/CFile.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

void SetBack(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-2 * 3600), QFileDevice::FileModificationTime));
}

TEST(ProgramTemporaries, WhatAKilledWriteLeavesIsSweptAfterAnHourAndTheUsersLookalikesStay)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/temporaries-XXXXXX");
    ASSERT_TRUE(folder.isValid());
    const QString infoFile = folder.filePath("Ordner.inf");
    Write(infoFile, "alt");
    const QStringList users = {"Ordner.inf.KopieB", "Ordner.inf.AltNeu", "Ordner.inf.QwErTy"};
    for (const QString& name : users)
        Write(folder.filePath(name), name.toUtf8());
    const QStringList before = Entries(folder.path());

    // A file system without unnamed files: the bytes lie under the temporary's name while they are
    // written. The child is a fork of this process and dies before the write is done.
    const bool unnamed = AtomicSaveFile::SetUnnamedFilesAllowed(false);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            CFile file(CString(infoFile), CFile::modeCreate | CFile::modeWrite);
            file.Write("neu, aber nie fertig", 20);
            file.Flush();
            _exit(3);
        },
        testing::ExitedWithCode(3), "");
    AtomicSaveFile::SetUnnamedFilesAllowed(unnamed);

    QStringList left = Entries(folder.path());
    for (const QString& name : before)
        left.removeOne(name);
    ASSERT_EQ(left.size(), 1);
    const QString temporary = left.front();
    EXPECT_TRUE(temporary.startsWith(".Ordner.inf.velk-tmp-")) << temporary.toStdString();
    EXPECT_TRUE(IsProgramTemporaryName(temporary));

    // A write might still be running: nothing goes within the hour.
    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), FsListFolderEntries(CString(folder.path()))), 0);
    for (const QString& name : Entries(folder.path()))
        SetBack(folder.filePath(name));
    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), FsListFolderEntries(CString(folder.path()))), 1);
    EXPECT_EQ(Entries(folder.path()), before);
    EXPECT_EQ(Read(infoFile), QByteArray("alt"));
    for (const QString& name : users)
        EXPECT_EQ(Read(folder.filePath(name)), name.toUtf8()) << name.toStdString();
}

} // namespace
