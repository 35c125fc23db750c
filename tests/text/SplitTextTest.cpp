/*
 * Checks how text is cut into fields at separators, and at blanks once a field is too long, while
 * quotes suspend both. StringToStringArray removes the enclosing quotes, whereas GetFieldStr
 * returns them with the field. ReadCsvLine works one step earlier: it joins archive lines until
 * the quotes are balanced, and the finished record can then go to StringToStringArray. For these
 * tests ArchiveLines writes lines into memory and ReadAllRecords reads them back, so both ends use
 * the archive's own string form.
 */
#include "text/SplitText.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

TEST(SplitTextTest, StringToStringArrayHonoursQuotesAndWrapsAtBlanks)
{
    struct Case
    {
        const char* text;
        char separator;
        int width;
        CStringArray expected;
    };
    // A blank ends a field only if the field is already too long for the width: with width 3,
    // "abcd" has 4 characters at the blank and is cut, while "ab" has 2 and grows to "ab cd". A
    // separator at the end adds an empty last field, so "," gives two. A quote that is never
    // closed protects the rest of the text.
    const Case cases[] = {
        {"HelloWorld", ',', 10, {"HelloWorld"}},
        {"Hello,World,Test", ',', 10, {"Hello", "World", "Test"}},
        {"Hello,\"World,Test\",Example", ',', 10, {"Hello", "World,Test", "Example"}},
        {"This,\"is a long,text\",to split", ',', 10, {"This", "is a long,text", "to split"}},
        {"a,", ',', 10, {"a", ""}},
        {",", ',', 10, {"", ""}},
        {"\"a\"\"b\"", ',', 10, {"a\"b\""}},      // a doubled quote gives one quote
        {"ab\"c,d\"", ',', 10, {"ab\"c", "d\""}}, // a quote inside a field is an ordinary character
        {"\"x\"y,z", ',', 10, {"xy", "z"}},       // what follows the closing quote stays in the field
        {"\"a\nb\";c", ';', NoWrapWidth, {"a\nb", "c"}},
        {"\"open,end", ',', 10, {"open,end"}},
        {"abcd efg", ',', 3, {"abcd", "efg"}},
        {"ab cd", ',', 3, {"ab cd"}},
        {"abcd  efg", ',', 3, {"abcd", " efg"}}, // only the first blank ends the field
        {"\"abcd efg\"", ',', 3, {"abcd efg"}},  // quoted text never wraps
        {"1-2-3", '-', NoWrapWidth, {"1", "2", "3"}},
        {"Suche nach Wort", ' ', NoWrapWidth, {"Suche", "nach", "Wort"}},
    };
    for (const Case& c : cases) {
        CStringArray list;
        StringToStringArray(c.text, &list, c.separator, c.width);
        EXPECT_EQ(list, c.expected) << c.text;
    }
}

TEST(SplitTextTest, StringToStringArrayLeavesTheListAloneForAnEmptyText)
{
    // An empty text returns without clearing the list, so a caller that reuses a list still sees
    // the old entries. Any other text replaces them.
    CStringArray list = {"kept"};
    StringToStringArray("", &list, ',', 10);
    EXPECT_EQ(list, CStringArray{"kept"});
    StringToStringArray("a,b", nullptr, ',', 10); // a null list is allowed
    StringToStringArray("a,b", &list, ',', 10);
    EXPECT_EQ(list, (CStringArray{"a", "b"})); // a text replaces what the list held
}

TEST(SplitTextTest, SeparatorAbove127NeverSplits)
{
    // 0xE4 is "ä" in the ANSI code page; sign-extended it would be U+FFE4.
    const CString text = CString("aäb") + QChar(0xFFE4) + "c";
    // The text holds both U+00E4 and U+FFE4, so either way of widening 0xE4 to 16 bits would show
    // up as a split. The whole text must stay field 0, and field 1 must be empty.
    for (const char separator : {static_cast<char>(0xE4), static_cast<char>(0x80), '\0'}) {
        CStringArray list;
        StringToStringArray(text, &list, separator, NoWrapWidth);
        EXPECT_EQ(list, CStringArray{text});
        EXPECT_EQ(GetFieldStr(0, text, separator), text);
        EXPECT_EQ(GetFieldStr(1, text, separator), CString());
    }
}

TEST(SplitTextTest, NoWrapWidthNeverBreaksALongField)
{
    // The run of x is longer than NoWrapWidth itself, and a blank follows it. A plain comparison
    // of lengths would cut there, so the constant has to work as "no limit" and not as a very
    // large width.
    const CString longField = CString(QChar('x'), NoWrapWidth + 5) + " tail";
    CStringArray list;
    StringToStringArray(longField + "\nnext", &list, '\n', NoWrapWidth);
    EXPECT_EQ(list, (CStringArray{longField, "next"}));
    StringToStringArray(longField, &list, '\n', NoWrapWidth - 1);
    EXPECT_EQ(list.GetSize(), 2); // a real width still wraps
}

TEST(SplitTextTest, FieldStartPosSkipsQuotedParts)
{
    // The separators outside quotes stand at 0, 2, 8 and 10, and the one at 5 is quoted. Field 0
    // starts at 1, and the later fields start one behind the separators at 2, 8 and 10. The start
    // 11 equals the length and means an empty last field. 0 means that there is no such field,
    // which is unambiguous because real starts begin at 1.
    const CString text = ";a;\"b;c\";d;";
    ASSERT_EQ(text.GetLength(), 11);
    const int expected[] = {1, 3, 9, 11, 0};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(FieldStartPos(';', text, n), expected[n]) << n;
    // A negative number is treated like field 0.
    EXPECT_EQ(FieldStartPos(';', text, -3), 1);
    EXPECT_EQ(FieldStartPos(';', ";a\"b;c", 2), 0); // an unclosed quote runs to the end
    EXPECT_EQ(FieldStartPos(';', ";;", 1), 2);      // position 0 is never examined
}

TEST(SplitTextTest, GetFieldStrReadsOneField)
{
    struct Case
    {
        int field;
        const char* text;
        char separator;
        const char* expected;
    };
    // Fields count from 0. An empty result can mean an empty field, as in "a,,c", a number out of
    // range, or a field whose quote is never closed, and the caller cannot tell these apart.
    const Case cases[] = {
        {1, "a\nb\nc", '\n', "b"},    {0, "a\nb\nc", '\n', "a"},
        {2, "a\nb\nc", '\n', "c"},    {0, "", ',', ""},
        {3, "a,b", ',', ""},          {1, "x,\"y,z\",w", ',', "\"y,z\""},
        {2, "x,\"y,z\",w", ',', "w"}, {1, "a,,c", ',', ""},
        {1, "a,\"open", ',', ""},     {-1, "a,b", ',', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFieldStr(c.field, c.text, c.separator), CString(c.expected)) << c.field << " " << c.text;
}

TEST(SplitTextTest, SplitCutsAtTheFirstSeparator)
{
    // The preset texts show that a failed split writes to neither output.
    CString left = "unchanged";
    CString right = "unchanged";
    EXPECT_FALSE(Split("abc", left, right, "x"));
    EXPECT_EQ(left, CString("unchanged"));
    EXPECT_EQ(right, CString("unchanged"));
    EXPECT_TRUE(Split("1 Das ist rechts", left, right, " "));
    EXPECT_EQ(left, CString("1"));
    EXPECT_EQ(right, CString("Das ist rechts"));
    // The separator is removed as a whole, and only its first occurrence cuts, so the right part
    // keeps its own "::".
    EXPECT_TRUE(Split("a::b::c", left, right, "::"));
    EXPECT_EQ(left, CString("a"));
    EXPECT_EQ(right, CString("b::c"));
}

namespace {

// The lines as the archive's string form stores them: 16-bit units, each line ended by CR LF.
QByteArray ArchiveLines(const QStringList& lines, bool lastLineEnd = true)
{
    CMemFile file;
    {
        // The archive lives in an inner block so that it is closed and gone before the bytes are
        // taken from the file.
        CArchive archive(&file, CArchive::store);
        // With lastLineEnd false only the last line goes without CR LF, which gives data that
        // stops in the middle of a line.
        for (qsizetype i = 0; i < lines.size(); ++i)
            archive.WriteString(lines.at(i) + (lastLineEnd || i + 1 < lines.size() ? "\r\n" : ""));
        // The archive buffers its output. Without Close, Detach could hand over bytes that lack
        // the end.
        archive.Close();
    }
    return file.Detach();
}

// The failing read is stored too, so the last entry has false and a complete file of n records
// gives n + 1 entries. This lets the tests look at the text that comes back together with false.
std::vector<std::pair<bool, CString>> ReadAllRecords(const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    std::vector<std::pair<bool, CString>> records;
    for (;;) {
        CString record;
        const bool read = ReadCsvLine(archive, record);
        records.emplace_back(read, record);
        if (!read)
            break;
    }
    return records;
}

} // namespace

TEST(SplitTextTest, ReadCsvLineJoinsLinesInsideQuotes)
{
    // The first line has one quote, an odd number, so the next line is joined to it. That makes
    // two quotes and ends the record. The CR LF between the lines becomes a single "\n".
    const auto records = ReadAllRecords(ArchiveLines({"a;\"b", "c\";d", "e"}));
    // Stops here if the count is wrong, because the index accesses below would otherwise run past
    // the end of the vector.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], std::make_pair(true, CString("a;\"b\nc\";d")));
    EXPECT_EQ(records[1], std::make_pair(true, CString("e")));
    EXPECT_FALSE(records[2].first);

    // The import then splits the record with the line end kept inside its field.
    CStringArray fields;
    StringToStringArray(records[0].second, &fields, ';', NoWrapWidth);
    EXPECT_EQ(fields, (CStringArray{"a", "b\nc", "d"}));
}

TEST(SplitTextTest, ReadCsvLineAtTheEndInsideAnOpenQuoteGivesFalseWithTheJoinedLines)
{
    // The data ends while a quote is still open. False therefore does not mean that the record is
    // empty: it still carries the lines joined so far.
    const auto records = ReadAllRecords(ArchiveLines({"x", "1;\"open", "still open"}, false));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], std::make_pair(true, CString("x")));
    EXPECT_EQ(records[1], std::make_pair(false, CString("1;\"open\nstill open")));
}

TEST(SplitTextTest, ReadCsvLineOfEmptyDataGivesFalse)
{
    const auto records = ReadAllRecords(QByteArray());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].first);
}

TEST(SplitTextTest, ReadCsvLineCountsTheQuotesOfEveryJoinedLine)
{
    // The count runs over the whole record: 3 quotes after the first line, 3 after "c", 5 after
    // the third line and 6 after the fourth, where it is even for the first time. The third line
    // alone has an even number, so testing each line by itself would go wrong.
    const auto records = ReadAllRecords(ArchiveLines({"1;\"a\"\"b", "c", "d\";\"e", "f\"", "g"}));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], std::make_pair(true, CString("1;\"a\"\"b\nc\nd\";\"e\nf\"")));
    EXPECT_EQ(records[1], std::make_pair(true, CString("g")));
    EXPECT_FALSE(records[2].first);
}
