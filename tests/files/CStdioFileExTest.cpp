/*
 * Writes small files byte by byte and checks how they are decoded into lines or whole texts, and
 * which bytes come out when text is written. Reading tests go through the fixture: one helper
 * stores raw bytes under a fresh name, another opens that path with a code page and collects lines
 * until reading fails. Writing tests work the other way round and compare the raw bytes on disk.
 * The expected results depend on the byte order mark, the validity of the bytes as UTF-8 and the
 * code page.
 */
#include "files/CStdioFileEx.h"
#include "files/CFileSystem.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CStdioFileExTest : public ::testing::Test
{
protected:
    // The counter gives each call its own name, so one test can use several files. The QFile is
    // closed when it goes out of scope, so the content is on disk before the caller opens the
    // path.
    QString Write(const QByteArray& bytes)
    {
        const QString path = m_folder.path() + QString("/f%1.txt").arg(++m_count);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QStringList Lines(const QString& path, int codePage)
    {
        CStdioFileEx file;
        file.SetCodePage(codePage);
        // This has to be EXPECT_TRUE, because ASSERT_TRUE returns without a value and does not
        // compile in a function that returns a list.
        EXPECT_TRUE(file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
        QStringList lines;
        CString line;
        while (file.ReadString(line))
            lines.append(line);
        return lines;
    }

    QTemporaryDir m_folder{TestEnvironment::TemporaryRoot() + "/stdio-XXXXXX"};
    int m_count = 0;
};

// Puts the mark FF FE first, then each UTF-16 unit with its low byte first: "ü" is U+00FC and
// becomes FC 00.
QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar ch : text) {
        bytes += static_cast<char>(ch.unicode() & 0xFF);
        bytes += static_cast<char>(ch.unicode() >> 8);
    }
    return bytes;
}

} // namespace

TEST_F(CStdioFileExTest, Utf16FileIsRecognisedByItsMarkWhateverTheCodePage)
{
    const QString path = Write(Utf16Le("Grüße\r\nzwei"));
    EXPECT_EQ(Lines(path, 65001), (QStringList{"Grüße", "zwei"}));
    EXPECT_EQ(Lines(path, 1252), (QStringList{"Grüße", "zwei"}));
    CString text;
    EXPECT_TRUE(CFileSystem().ReadTextFile(path, text, 0));
    EXPECT_EQ(text, CString("Grüße\r\nzwei"));
}

TEST_F(CStdioFileExTest, Utf8MarkIsSkippedOnlyWhenItIsThere)
{
    // The literal is split because a, b and c are hex digits and would be taken into the \xBF
    // escape.
    EXPECT_EQ(Lines(Write("\xEF\xBB\xBF"
                          "abc\ndef"),
                    65001),
              (QStringList{"abc", "def"}));
    // A UTF-8 file without the mark keeps its first bytes.
    EXPECT_EQ(Lines(Write("abcdef\nx"), 65001), (QStringList{"abcdef", "x"}));
}

TEST_F(CStdioFileExTest, LineEndsEmptyLinesAndLongLines)
{
    // One \r directly before \n belongs to the line end. "b\r\r\n" therefore keeps its first \r,
    // the following lone \n yields an empty line, and "c" is returned although no line end follows
    // it.
    EXPECT_EQ(Lines(Write("a\r\nb\r\r\n\nc"), 1252), (QStringList{"a", "b\r", "", "c"}));
    const QByteArray longLine(10000, 'x');
    EXPECT_EQ(Lines(Write(longLine + "\n" + longLine), 1252), (QStringList{longLine, longLine}));
    // An empty file yields no line at all, not one empty line.
    EXPECT_EQ(Lines(Write(""), 1252), QStringList{});
}

TEST_F(CStdioFileExTest, AnsiFilesReadValidUtf8AsUtf8AndTheRestAsWindows1252)
{
    EXPECT_EQ(Lines(Write("Gr\xC3\xBC\xC3\x9F"
                          "e"),
                    0),
              QStringList{"Grüße"});
    // FC DF is not valid UTF-8, so the bytes are read as Windows-1252, where 80 is the euro sign.
    EXPECT_EQ(Lines(Write("Gr\xFC\xDF"
                          "e \x80"),
                    1252),
              QStringList{"Grüße €"});
}

TEST_F(CStdioFileExTest, WriteStringStartsANewFileWithItsMark)
{
    const QString utf16 = m_folder.path() + "/w16.txt";
    {
        // The inner scope ends the life of the file object before the bytes are read back. The two
        // later blocks have no Close call and rely on this alone.
        CStdioFileEx file;
        ASSERT_TRUE(
            file.Open(utf16, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::modeUtf16));
        file.WriteString("a\n");
        EXPECT_NO_THROW(file.Close());
    }
    // Two bytes each for the mark, "a" and "\n" make six, so no \r is added. The length must be
    // given because the text contains zero bytes.
    EXPECT_EQ(Bytes(utf16), QByteArray("\xFF\xFE"
                                       "a\0\n\0",
                                       6));

    const QString utf8 = m_folder.path() + "/w8.txt";
    {
        CStdioFileEx file;
        file.SetCodePage(65001);
        ASSERT_TRUE(file.Open(utf8, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite));
        file.WriteString("ü\n");
        // A second write must not repeat the mark, hence just one EF BB BF in the expected bytes.
        file.WriteString("x");
    }
    EXPECT_EQ(Bytes(utf8), QByteArray("\xEF\xBB\xBF\xC3\xBC\nx"));

    const QString ansi = m_folder.path() + "/wa.txt";
    {
        CStdioFileEx file;
        file.SetCodePage(1252);
        ASSERT_TRUE(file.Open(ansi, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite));
        // E2 98 83 is the UTF-8 form of U+2603, which Windows-1252 lacks. It is written as "#",
        // while "ü" and "€" become FC and 80.
        file.WriteString("ü€\xE2\x98\x83\n");
    }
    EXPECT_EQ(Bytes(ansi), QByteArray("\xFC\x80#\n"));
}

TEST_F(CStdioFileExTest, LoadTextFileUnifiesLineEndsAndDecidesTheEncoding)
{
    CString text;
    // Four kinds of line end meet here: \r\n, a lone \r and the reversed \n\r each become a single
    // \n, so "c\n\rd" gains no empty line.
    EXPECT_TRUE(LoadTextFile(Write("a\r\nb\rc\n\rd"), text, 0, 1));
    EXPECT_EQ(text, CString("a\nb\nc\nd"));
    EXPECT_TRUE(LoadTextFile(Write(Utf16Le("x\r\ny")), text, 0, 1));
    EXPECT_EQ(text, CString("x\ny"));
    EXPECT_TRUE(LoadTextFile(Write("\xEF\xBB\xBF"
                                   "Gr\xC3\xBC\xC3\x9F"
                                   "e"),
                             text, 0, 0));
    EXPECT_EQ(text, CString("Grüße"));
    // A mark followed by bytes that are no UTF-8 is read in the ANSI code page.
    EXPECT_TRUE(LoadTextFile(Write("\xEF\xBB\xBF"
                                   "Gr\xFC\xDF"
                                   "e"),
                             text, 0, 1));
    EXPECT_EQ(text, CString("Grüße"));
    // The text still holds "Grüße" from the load before, so the empty result shows that loading an
    // empty file succeeds and clears it.
    EXPECT_TRUE(LoadTextFile(Write(""), text, 0, 1));
    EXPECT_EQ(text, CString(""));
    CString untouched = "bleibt";
    EXPECT_FALSE(LoadTextFile(m_folder.path() + "/none.txt", untouched, 0, 1));
    EXPECT_EQ(untouched, CString("bleibt"));
}
