// The full-text tests done ahead on workers answer every path as the test on the walk's own thread
// does: in the order handed over, out of it, for paths never handed over and beyond the capacity.

#include "documents/TextFileContainsAllWordsAhead.h"
#include "documents/ContainsAllWords.h"
#include "documents/ParallelDeflate.h"
#include "documents/TextFileContainsAllWords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <thread>

namespace {

struct TextFiles
{
    TextFiles()
    {
        QDir().mkpath(dir.filePath("ordner"));
        for (int i = 0; i < 300; ++i) {
            const QString name = QString("%1/t%2.txt").arg(i % 3 ? "ordner" : ".").arg(i);
            // Every seventh a hit, some in other letter case, some missing, one a folder.
            if (i % 11 == 5)
                continue;
            if (i == 12) {
                QDir().mkpath(dir.filePath(name));
                continue;
            }
            QFile file(dir.filePath(i % 13 == 4 ? name.toUpper().replace("ORDNER", "ordner") : name));
            if (file.open(QIODevice::WriteOnly))
                file.write(i % 7 == 0 ? "Die Zahlungserinnerung vom Mai" : "Sehr geehrte Damen und Herren");
            paths << CString(dir.filePath(name));
        }
        paths << CString(dir.filePath("ordner/t5.txt"));
    }
    QTemporaryDir dir;
    QList<CString> paths;
};

CStringArray Words(const char* word)
{
    CStringArray words;
    words.Add(UpperCaseAToZ(CString(word)));
    return words;
}

} // namespace

TEST(TextFileContainsAllWordsAheadTest, AnswersAsTheFileTestInAndOutOfTheOrderHandedOver)
{
    TextFiles files;
    const CStringArray words = Words("zahlungserinnerung");
    QList<bool> expected;
    for (const CString& path : files.paths)
        expected << TextFileContainsAllWords(path, words);
    ASSERT_TRUE(expected.contains(true));
    ASSERT_TRUE(expected.contains(false));

    for (const int workers : {0, 1, 3}) {
        // All paths in order, as the search walks them.
        {
            TextFileContainsAllWordsAhead ahead(words, files.paths.size(), workers);
            for (const CString& path : files.paths)
                ahead.Add(path);
            ahead.Finish();
            for (qsizetype i = 0; i < files.paths.size(); ++i)
                EXPECT_EQ(ahead.Contains(files.paths[i]), expected[i]) << workers << " " << i;
        }
        // Fewer places than paths, a path asked for that was never handed over, and the order left
        // half-way (the tree changed while the search ran).
        {
            TextFileContainsAllWordsAhead ahead(words, 100, workers);
            for (const CString& path : files.paths)
                ahead.Add(path);
            ahead.Finish();
            const CString other = CString(files.dir.filePath("anders.txt"));
            EXPECT_FALSE(ahead.Contains(other));
            for (qsizetype i = files.paths.size() - 1; i >= 0; --i)
                EXPECT_EQ(ahead.Contains(files.paths[i]), expected[i]) << workers << " back " << i;
        }
    }
}

// Ends without a worker left waiting (a hang or, under the sanitizers, a use after free fails it).
TEST(TextFileContainsAllWordsAheadTest, StopsWithPathsLeftAndWithoutFinish)
{
    TextFiles files;
    const CStringArray words = Words("zahlungserinnerung");
    {
        // A cancelled search asks for none of its answers.
        TextFileContainsAllWordsAhead ahead(words, files.paths.size(), 2);
        for (const CString& path : files.paths)
            ahead.Add(path);
        ahead.Finish();
    }
    {
        // Ended while the paths are still being handed over.
        TextFileContainsAllWordsAhead ahead(words, files.paths.size(), 2);
        for (qsizetype i = 0; i < 70; ++i)
            ahead.Add(files.paths[i]);
        EXPECT_EQ(ahead.Contains(files.paths[0]), TextFileContainsAllWords(files.paths[0], words));
    }
}

// A search reading ahead while a picture is deflated in slices on another thread: both share the pool
// and both give what they give alone.
TEST(TextFileContainsAllWordsAheadTest, AnswersWhileAPictureIsDeflatedSideBySide)
{
    TextFiles files;
    const CStringArray words = Words("zahlungserinnerung");
    QList<bool> expected;
    for (const CString& path : files.paths)
        expected << TextFileContainsAllWords(path, words);

    const int width = 2480;
    const int height = 3508;
    std::vector<unsigned char> row(size_t(width) * 3);
    for (size_t x = 0; x < row.size(); ++x)
        row[x] = static_cast<unsigned char>((x * 31) % 251);
    const PixelRows rows{width, height, false, [&](int) { return row.data(); }};
    std::vector<unsigned char> stream;
    TextFileContainsAllWordsAhead ahead(words, files.paths.size(),
                                        TextFileContainsAllWordsAhead::WorkerCount());
    std::thread deflating([&] { stream = DeflateRgbRows(rows, true); });
    for (const CString& path : files.paths)
        ahead.Add(path);
    ahead.Finish();
    for (qsizetype i = 0; i < files.paths.size(); ++i)
        EXPECT_EQ(ahead.Contains(files.paths[i]), expected[i]) << i;
    deflating.join();

    std::vector<unsigned char> pixels(row.size() * height + 1);
    uLongf length = uLongf(pixels.size());
    ASSERT_EQ(uncompress(pixels.data(), &length, stream.data(), uLong(stream.size())), Z_OK);
    ASSERT_EQ(length, row.size() * height);
    for (int y = 0; y < height; ++y)
        ASSERT_TRUE(std::equal(row.begin(), row.end(), pixels.begin() + ptrdiff_t(row.size()) * y)) << y;
}
