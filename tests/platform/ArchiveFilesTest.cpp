/*
 * Checks how CFile, CMemFile and CArchive work together on disk and in memory. Test files lie
 * under the temporary root, and FileBytes and WriteFileBytes reach them through QFile, so contents
 * are set up and compared without the classes under test. A CFile opened for creating replaces the
 * old contents when it ends normally, while an exception or Abort leaves them as they were.
 */
#include "ArchiveBytes.h"

#include "platform/CFile.h"
#include "platform/CFileException.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QString TestPath(const QString& name)
{
    return QDir(TestEnvironment::TemporaryRoot()).filePath(name);
}

QByteArray FileBytes(const QString& path)
{
    // A file that cannot be opened gives "<missing>", so that a comparison tells it from an empty
    // one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(ArchiveFilesTest, FileWrittenThroughAnArchiveReadsBack)
{
    const QString path = TestPath("archiv.bin");
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        archive << 1 << CString("Ordner");
        archive.Close();
        file.Close();
    }
    // The int 1 takes four bytes, lowest first. The string follows as the marker FF FE FF, the
    // length 06 and six two-byte units: 4 + 3 + 1 + 12 gives the 20 bytes checked below.
    EXPECT_EQ(Hex(FileBytes(path)), Hex(HexBytes("01000000 FF FEFF 06 4F00 7200 6400 6E00 6500 7200")));

    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 20u);
    CArchive archive(&file, CArchive::load);
    EXPECT_EQ(archive.GetFileName(), CString(path));
    int schema = 0;
    CString text;
    archive >> schema >> text;
    EXPECT_EQ(schema, 1);
    EXPECT_EQ(text, "Ordner");
}

TEST(ArchiveFilesTest, FailedWriteKeepsTheOldFile)
{
    const QString path = TestPath("bestand.bin");
    WriteFileBytes(path, "alt");
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        archive << 42;
        // Flushing hands the 42 to the file before the exception, so the old contents must survive
        // bytes already passed on, not merely bytes waiting in the archive.
        archive.Flush();
        throw std::runtime_error("Abbruch mitten im Schreiben");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(FileBytes(path), "alt");

    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write("neu", 3);
        file.Abort();
    }
    EXPECT_EQ(FileBytes(path), "alt");

    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        // Neither Close nor Abort follows: the destructor alone puts the new contents in place.
        file.Write("neu", 3);
    }
    EXPECT_EQ(FileBytes(path), "neu");
}

TEST(ArchiveFilesTest, OpenFailuresAreReported)
{
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(TestPath("fehlt.bin"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(file.Open(TestPath("kein/ordner/datei.bin"), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_NE(error.m_cause, CFileException::none);
    EXPECT_FALSE(error.GetErrorMessage().IsEmpty());
    try {
        CFile missing(TestPath("fehlt.bin"), CFile::modeRead);
        FAIL() << "no exception";
    } catch (const CFileException& thrown) {
        EXPECT_EQ(thrown.m_cause, CFileException::fileNotFound);
    }
}

TEST(ArchiveFilesTest, ExistingFileIsFoundWhateverTheCaseOfItsName)
{
    WriteFileBytes(TestPath("Gross.DAT"), "x");
    CFile file;
    ASSERT_TRUE(file.Open(TestPath("gross.dat"), CFile::modeRead));
    char byte = 0;
    EXPECT_EQ(file.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'x');
    EXPECT_EQ(file.Read(&byte, 1), 0u);
}

TEST(ArchiveFilesTest, ReadWriteKeepsTheContents)
{
    const QString path = TestPath("lesen-schreiben.bin");
    WriteFileBytes(path, "abcdef");
    {
        CFile file(path, CFile::modeReadWrite);
        file.Seek(2, CFile::begin);
        file.Write("XY", 2);
        EXPECT_EQ(file.GetPosition(), 4u);
        EXPECT_EQ(file.SeekToEnd(), 6u);
    }
    EXPECT_EQ(FileBytes(path), "abXYef");
    {
        // modeNoTruncate keeps the six bytes despite modeCreate, and writing starts at position 0,
        // so Z replaces only the a.
        CFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.Write("Z", 1);
    }
    EXPECT_EQ(FileBytes(path), "ZbXYef");
}

TEST(ArchiveFilesTest, MemoryFileGrowsAndReadsBack)
{
    CMemFile file;
    file.Write("abc", 3);
    // Seeking past the end is allowed; the write at 5 leaves zeros at positions 3 and 4. The
    // comparison below states its length of 6 because the zeros would otherwise end the text.
    file.Seek(5, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 6u);
    file.SeekToBegin();
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 6u);
    EXPECT_EQ(QByteArray(buffer, 6), QByteArray("abc\0\0z", 6));
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);

    const BYTE bytes[] = {1, 2, 3};
    CMemFile attached(bytes, 3);
    BYTE first = 0;
    CArchive archive(&attached, CArchive::load);
    archive >> first;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(attached.Detach().size(), 3);
}

TEST(ArchiveFilesTest, LoadingArchiveLeavesTheFileBehindItsLastRead)
{
    CMemFile file(QByteArray("abcdefgh"));
    {
        CArchive archive(&file, CArchive::load);
        BYTE first = 0;
        archive >> first;
    }
    // When the archive ends, the file stands after the one byte consumed, whatever was fetched
    // ahead.
    EXPECT_EQ(file.GetPosition(), 1u);
}
