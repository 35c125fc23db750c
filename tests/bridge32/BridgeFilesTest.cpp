/*
 * Checks the files the bridge writes and the arguments it is started with. The page tests build a
 * packed bitmap block in memory, let the bridge code put the 14-byte file header in front of it
 * and read the header fields back at their fixed offsets as little-endian numbers. The file tests
 * work in temporary folders of their own, which disappear with the test. The last test looks at
 * argument parsing alone and touches no file.
 */
#include "bridge32/BridgeFiles.h"
#include "bridge32/BridgeArguments.h"
#include "platform/DibHeader.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The filler stands for colour table and pixels and is never interpreted; a value other than zero
// lets a comparison notice bytes that were lost or cleared. Fields not set here stay zero through
// the braces.
QByteArray Block(int bitCount, DWORD compression, DWORD colorsUsed, int extraBytes)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 1;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = compression;
    header.biClrUsed = colorsUsed;
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + QByteArray(extraBytes, '\x5A');
}

} // namespace

TEST(BridgePageFile, HeaderFollowsTheColourTableRule)
{
    struct Case
    {
        int bitCount;
        DWORD compression;
        DWORD colorsUsed;
        unsigned entries;
    };
    // Up to 8 bits a colour count of 0 means the full table, so 8 bits give 256, while 17 gives
    // 17. BI_BITFIELDS counts its three masks whatever the header says, so 9 still gives 3. Plain
    // 16-bit RGB has no table, even with a count of 7.
    const Case cases[] = {
        {1, BI_RGB, 0, 2},        {4, BI_RGB, 5, 5},        {8, BI_RGB, 0, 256}, {8, BI_RGB, 17, 17},
        {16, BI_BITFIELDS, 0, 3}, {32, BI_BITFIELDS, 9, 3}, {24, BI_RGB, 0, 0},  {16, BI_RGB, 7, 0},
    };
    for (const Case& c : cases) {
        const QByteArray block = Block(c.bitCount, c.compression, c.colorsUsed, 12);
        EXPECT_EQ(ColorTableEntries(block.constData()), c.entries) << c.bitCount << " bits";
        const QByteArray header = BitmapFileHeader(block.constData(), static_cast<std::size_t>(block.size()));
        ASSERT_EQ(header.size(), 14);
        EXPECT_EQ(header.left(2), QByteArray("BM"));
        EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 2),
                  static_cast<quint32>(block.size() + 14));
        EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 6), 0U);
        // The pixel offset is file header, info header and four bytes for each entry: 8 bits with
        // 17 colours give 14 + 40 + 68 = 122.
        EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 10), 40 + 4 * c.entries + 14) << c.bitCount;
    }
}

TEST(BridgePageFile, WritesHeaderAndBlockUnchangedAndRefusesShortBlocks)
{
    QTemporaryDir dir(TestEnvironment::TemporaryRoot() + "/pages-XXXXXX");
    // Twelve bytes for the three colour masks and four for the single padded pixel row, which puts
    // the pixels at offset 66.
    const QByteArray block = Block(16, BI_BITFIELDS, 0, 12 + 4);
    const QString path = PageFilePath(dir.path(), 7);
    // The number is padded to four digits but not cut, so 12345 keeps its five.
    EXPECT_TRUE(path.endsWith("/page_0007.bmp"));
    EXPECT_TRUE(PageFilePath(dir.path(), 12345).endsWith("/page_12345.bmp"));
    ASSERT_TRUE(WritePageFile(path, block.constData(), static_cast<std::size_t>(block.size())));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.mid(14), block);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 10), 14U + 40U + 12U);

    const QString shortPath = PageFilePath(dir.path(), 8);
    // One byte less than the 40-byte info header must be refused, without an empty file staying
    // behind.
    EXPECT_FALSE(WritePageFile(shortPath, block.constData(), 39));
    EXPECT_FALSE(QFile::exists(shortPath));
    // A page whose name is taken by a folder cannot be written and leaves nothing behind.
    const QString taken = PageFilePath(dir.path(), 9);
    ASSERT_TRUE(QDir().mkpath(taken));
    EXPECT_FALSE(WritePageFile(taken, block.constData(), static_cast<std::size_t>(block.size())));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page_0007.bmp"});
}

TEST(BridgeInfoFile, TextWithoutMarkOrLineEndReplacingTheOldFile)
{
    QTemporaryDir dir(TestEnvironment::TemporaryRoot() + "/info-XXXXXX");
    const QString path = dir.filePath("info.txt");
    WriteInfoFile(path, "Altes Ergebnis, länger");
    // The second text is shorter than the first, so remains of the old file would show at its end.
    WriteInfoFile(path, "Gerät");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QString("Gerät").toUtf8());
    file.close();
    WriteInfoFile(path, "");
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // An empty path must simply return; nothing is checked beyond that.
    WriteInfoFile("", "nichts");
}

TEST(BridgeArguments, ExactNamesAndValuesThatNeedAFollowingArgument)
{
    // "--SELECT" does not count because names are compared with their case, and the unknown
    // "--extra" is passed over. "--source" comes last and has no value to take, so the source
    // stays empty.
    const BridgeArguments parsed =
        ParseBridgeArguments({"--acquire", "--SELECT", "--parent", "srv", "--parent-process", "42",
                              "--out-dir", "/tmp/a b", "--info", "/tmp/i.txt", "--extra", "--source"});
    EXPECT_TRUE(parsed.acquire);
    EXPECT_FALSE(parsed.select);
    EXPECT_EQ(parsed.parent, "srv");
    EXPECT_EQ(parsed.parentProcess, 42U);
    EXPECT_EQ(parsed.outDir, "/tmp/a b");
    EXPECT_EQ(parsed.info, "/tmp/i.txt");
    EXPECT_TRUE(parsed.source.isEmpty());
    EXPECT_EQ(ParseBridgeArguments({"--info"}).info, "");
}
