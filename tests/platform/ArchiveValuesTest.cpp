/*
 * Pins the byte layout in which CArchive stores numbers, texts, dates, counts and text lines, and
 * the errors it raises on short data or use in the wrong direction. Most tests store values
 * through a lambda given to StoredBytes, compare the result with bytes written out as hex, then
 * hand bytes to LoadBytes and read them back in the order they were stored. Some start from
 * handwritten bytes, to cover forms that the storing side does not produce here. The assertions at
 * the end are checked while compiling and fix which pointer types can be stored at all.
 */
#include "ArchiveBytes.h"

#include "platform/COleDateTime.h"

#include <gtest/gtest.h>

TEST(ArchiveValuesTest, NumbersAreLittleEndianInTheirOwnWidths)
{
    // The casts choose the overload and with it the stored width: one byte for BYTE and bool, two
    // for WORD and short, four for int, DWORD and float, eight for the rest, 43 bytes in all. No
    // tag stands between the values, so a reader must ask for the same types in the same order.
    const QByteArray bytes = StoredBytes([](CArchive& archive) {
        archive << BYTE(0x12) << WORD(0x3456) << int(-2) << DWORD(0x89ABCDEF) << LONGLONG(-3)
                << ULONGLONG(0x0102030405060708ull) << 1.5f << 2.25 << true << false << short(-1);
    });
    // Negative numbers are two's complement, so int -2 is FFFFFFFE and appears as FEFFFFFF. 1.5f
    // has the bits 3FC00000 and appears as 0000C03F.
    EXPECT_EQ(Hex(bytes), Hex(HexBytes("12 5634 FEFFFFFF EFCDAB89 FDFFFFFFFFFFFFFF 0807060504030201"
                                       " 0000C03F 0000000000000240 01 00 FFFF")));

    LoadBytes(bytes, [](CArchive& archive) {
        BYTE byte = 0;
        WORD word = 0;
        int number = 0;
        DWORD dword = 0;
        LONGLONG longlong = 0;
        ULONGLONG ulonglong = 0;
        float single = 0;
        double value = 0;
        // Both flags start as the opposite of what was stored, so a read that leaves its variable
        // untouched fails the test.
        bool yes = false;
        bool no = true;
        short minusOne = 0;
        archive >> byte >> word >> number >> dword >> longlong >> ulonglong >> single >> value >> yes >> no >>
            minusOne;
        EXPECT_EQ(byte, 0x12);
        EXPECT_EQ(word, 0x3456);
        EXPECT_EQ(number, -2);
        EXPECT_EQ(dword, 0x89ABCDEFu);
        EXPECT_EQ(longlong, -3);
        EXPECT_EQ(ulonglong, 0x0102030405060708ull);
        EXPECT_EQ(single, 1.5f);
        EXPECT_EQ(value, 2.25);
        EXPECT_TRUE(yes);
        EXPECT_FALSE(no);
        EXPECT_EQ(minusOne, -1);
    });
}

TEST(ArchiveValuesTest, TextsCarryTheUnicodeMarkerAndTheLengthLadder)
{
    struct Case
    {
        // Counted in UTF-16 code units, not in bytes.
        int length;
        const char* header;
    };
    // A length up to 254 takes one byte. From 255 that byte is FF and a word follows: 255 gives FF
    // FF00. From 0xFFFE the word is FFFF and a dword follows. The word has to stop at 0xFFFD
    // because FF followed by the word FFFE, stored as FF FEFF, is the Unicode marker itself.
    const Case cases[] = {
        {0, "FF FEFF 00"},
        {3, "FF FEFF 03"},
        {254, "FF FEFF FE"},
        {255, "FF FEFF FF FF00"},
        {0xFFFD, "FF FEFF FF FDFF"},
        {0xFFFE, "FF FEFF FF FFFF FEFF0000"},
        {0x10000, "FF FEFF FF FFFF 00000100"},
    };
    for (const Case& row : cases) {
        // The letter is a single code unit, so the text takes exactly two bytes for each unit of
        // the length behind the header.
        const CString text(QChar(u'\u00E4'), row.length);
        const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << text; });
        const QByteArray header = HexBytes(row.header);
        ASSERT_EQ(bytes.size(), header.size() + 2 * row.length) << row.length;
        EXPECT_EQ(Hex(bytes.left(header.size())), Hex(header)) << row.length;
        if (row.length > 0) {
            EXPECT_EQ(bytes.mid(header.size(), 2).toHex(), "e400");
        }
        // The old content makes the row of length 0 count: loading an empty text must clear the
        // string, not leave it as it was.
        CString back = "vorher";
        LoadBytes(bytes, [&](CArchive& archive) { archive >> back; });
        EXPECT_EQ(back, text) << row.length;
    }
}

TEST(ArchiveValuesTest, TextWithoutMarkerIsReadAsWindows1252)
{
    CString short8 = "";
    CString long8 = "";
    // Without the marker a character is one byte. The first text has length 4; its bytes 80 and 9F
    // are the euro sign and Ÿ in Windows-1252 but control characters in Latin-1, which tells the
    // two code pages apart. The second has the length byte FF and the word 0100 in little-endian
    // order, so 256 characters.
    LoadBytes(HexBytes("04 61 80 E4 9F  FF 0001") + QByteArray(256, 'x'),
              [&](CArchive& archive) { archive >> short8 >> long8; });
    EXPECT_EQ(short8.q(), QString::fromUtf8("a€äŸ"));
    EXPECT_EQ(long8.q(), QString(256, 'x'));
}

TEST(ArchiveValuesTest, TextOutsideTheBasicPlaneIsStoredAsUtf16CodeUnits)
{
    const CString text = QString::fromUtf8("ß😀");
    const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << text; });
    // The length is 3 for two visible characters: ß is 00DF, and the emoji U+1F600 is the
    // surrogate pair D83D DE00.
    EXPECT_EQ(Hex(bytes), Hex(HexBytes("FF FEFF 03 DF00 3DD8 00DE")));
}

TEST(ArchiveValuesTest, DatesAreTheirStatusAndTheOleDate)
{
    COleDateTime date(2024, 2, 29, 12, 0, 0);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << date << invalid; });
    // Twice a four-byte status and an eight-byte double, so the second status begins at offset 12.
    ASSERT_EQ(bytes.size(), 24);
    EXPECT_EQ(bytes.left(4).toHex(), "00000000");
    EXPECT_EQ(bytes.mid(12, 4).toHex(), "01000000");
    LoadBytes(bytes, [&](CArchive& archive) {
        COleDateTime first;
        COleDateTime second;
        archive >> first >> second;
        EXPECT_EQ(first.m_dt, date.m_dt);
        EXPECT_EQ(first.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(second.GetStatus(), COleDateTime::invalid);
    });
}

// A status from a damaged file outside valid, invalid and null reads as invalid, for dates and spans.
TEST(ArchiveValuesTest, StoredDateStatusOutsideTheKnownOnesReadsAsInvalid)
{
    const struct
    {
        int stored;
        int read;
    } cases[] = {{0, COleDateTime::valid}, {1, COleDateTime::invalid}, {2, COleDateTime::null},
                 {3, COleDateTime::invalid}, {42, COleDateTime::invalid}, {-1, COleDateTime::invalid}};
    for (const auto& c : cases) {
        // Writes the stored form by hand, an int and a double, once for the date and once for the
        // span, since SetStatus is not the way to get a number such as 42 into the data.
        const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << c.stored << 1.5 << c.stored << 2.5; });
        LoadBytes(bytes, [&](CArchive& archive) {
            COleDateTime date;
            COleDateTimeSpan span;
            archive >> date >> span;
            EXPECT_EQ(static_cast<int>(date.GetStatus()), c.read) << c.stored;
            EXPECT_EQ(static_cast<int>(span.GetStatus()), c.read) << c.stored;
            // The values are read as stored even where the status turns into invalid, so the
            // archive stays in step for what follows.
            EXPECT_EQ(date.m_dt, 1.5);
            EXPECT_EQ(span.m_span, 2.5);
        });
    }
}

TEST(ArchiveValuesTest, CountsUseWordThenDword)
{
    // Counts have no Unicode marker to avoid, so 0xFFFE still fits the word here. 0xFFFF is the
    // sign that a dword follows and therefore takes six bytes itself.
    const QByteArray bytes = StoredBytes([](CArchive& archive) {
        archive.WriteCount(0xFFFE);
        archive.WriteCount(0xFFFF);
    });
    EXPECT_EQ(Hex(bytes), Hex(HexBytes("FEFF FFFF FFFF0000")));
    LoadBytes(bytes, [](CArchive& archive) {
        EXPECT_EQ(archive.ReadCount(), 0xFFFEu);
        EXPECT_EQ(archive.ReadCount(), 0xFFFFu);
    });
}

TEST(ArchiveValuesTest, ReadStringReadsLinesOfCodeUnits)
{
    // Copies the code units as they lie in memory, two bytes each and without the terminating
    // zero.
    auto utf16 = [](const char16_t* text) {
        return QByteArray(reinterpret_cast<const char*>(text),
                          static_cast<qsizetype>(std::char_traits<char16_t>::length(text) * 2));
    };
    struct Case
    {
        const char16_t* data;
        std::vector<QString> lines;
    };
    // A newline at the very end adds no empty line. After a lone carriage return the next unit
    // still joins the line: x, return, y gives "xy", and the newline behind it then ends an empty
    // line.
    const Case cases[] = {
        {u"a\r\nb\nc", {"a", "b", "c"}},
        {u"eins\n\nzwei\n", {"eins", "", "zwei"}},
        {u"x\ry\nz", {"xy", "", "z"}},
        {u"\u00E4\u20AC", {QString::fromUtf8("ä€")}},
        {u"", {}},
    };
    for (const Case& row : cases) {
        std::vector<QString> lines;
        LoadBytes(utf16(row.data), [&](CArchive& archive) {
            CString line;
            while (archive.ReadString(line))
                lines.push_back(line.q());
            EXPECT_TRUE(line.IsEmpty());
        });
        EXPECT_EQ(lines, row.lines);
    }
    // WriteString stores bare code units, with no marker, length or terminator, unlike the <<
    // operator.
    const QByteArray written = StoredBytes([](CArchive& archive) { archive.WriteString("ab\n"); });
    EXPECT_EQ(Hex(written), Hex(HexBytes("6100 6200 0A00")));
}

TEST(ArchiveValuesTest, ReadingTooFarRaisesEndOfFile)
{
    // Three bytes are one short of an int.
    LoadBytes(HexBytes("010203"), [](CArchive& archive) {
        int value = 0;
        try {
            archive >> value;
            FAIL() << "no exception";
        } catch (const CArchiveException& error) {
            EXPECT_EQ(error.m_cause, CArchiveException::endOfFile);
        }
    });
    // A length that claims far more than the data holds is an error, not an allocation of that size.
    LoadBytes(HexBytes("FF FEFF FF FFFF FEFFFF7F 4100"), [](CArchive& archive) {
        // The dword claims 0x7FFFFFFE code units, and one, 4100, is there.
        CString text;
        EXPECT_THROW(archive >> text, CArchiveException);
    });
    // The same with the dword and eight further bytes all ones, and no text behind them.
    LoadBytes(HexBytes("FF FEFF FF FFFF FFFFFFFF FFFFFFFFFFFFFFFF"), [](CArchive& archive) {
        CString text;
        EXPECT_THROW(archive >> text, CArchiveException);
    });
}

TEST(ArchiveValuesTest, WrongDirectionAndCopyModeName)
{
    // The file comes before the archive that points to it, so it is destroyed after it.
    CMemFile file;
    CArchive storing(&file, CArchive::store);
    int value = 0;
    try {
        storing >> value;
        FAIL() << "no exception";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::writeOnly);
    }
    EXPECT_TRUE(storing.IsStoring());
    EXPECT_FALSE(storing.IsCopyArchive());
    // The name "." alone turns the archive into a copy archive; its direction plays no part in the
    // call.
    storing.SetFileName(".");
    EXPECT_TRUE(storing.IsCopyArchive());
    EXPECT_EQ(storing.m_strFileName, ".");
}

TEST(ArchiveValuesTest, KeepSchemaFlagIsProcessWide)
{
    // Relies on no earlier test in the process having left the flag set, which is why the last
    // step here clears it again.
    EXPECT_FALSE(GetKeepSchemaFlag());
    SetKeepSchemaFlag(true);
    EXPECT_TRUE(GetKeepSchemaFlag());
    SetKeepSchemaFlag(false);
    EXPECT_FALSE(GetKeepSchemaFlag());
}

namespace {
// Satisfied when the expression compiles, so a refused type shows up as false instead of breaking
// the build.
template <class T>
concept Storable = requires(CArchive& archive, T value)
{
    archive << value;
};
} // namespace

// A pointer that is no object would otherwise reach the archive as a bool.
static_assert(!Storable<const char*>);
static_assert(!Storable<int*>);
static_assert(Storable<CObject*>);
static_assert(Storable<CMemFile*>);
static_assert(Storable<const CString&>);
