// Colours, integers and yes/no read from text, address keys, month names and text extents.

#include "text/ValueText.h"

#include <gtest/gtest.h>

TEST(ValueTextTest, ColoursFromHexText)
{
    // The text has red first, but the number holds red in its lowest byte, so FF0000 gives
    // 0x0000FF.
    EXPECT_EQ(HexToColor("FF0000"), 0x0000FFu);
    EXPECT_EQ(HexToColor("00FFFF"), 0xFFFF00u);
    EXPECT_EQ(HexToColor("1E90FF"), 0xFF901Eu);
    EXPECT_EQ(HexToColor("d0d0d0"), 0xD0D0D0u);
    // Red is read from the start and blue from the end, so a single F counts for both, and green
    // finds nothing and is 0.
    EXPECT_EQ(HexToColor("F"), RGB(15, 0, 15));
    // The invalid pair ZZ gives 255, not 0.
    EXPECT_EQ(HexToColor("ZZ0000"), RGB(255, 0, 0));
    EXPECT_EQ(HexToColor(""), 0u);
    // Blue comes from the end of a longer text.
    EXPECT_EQ(HexToColor("102030AB"), RGB(0x10, 0x20, 0xAB));
}

TEST(ValueTextTest, IntegersAndYesNo)
{
    // Leading blanks and tabs are skipped, and reading stops at the first character that is not a
    // digit. The sign must stand directly before the digits, so "- 5" is 0. Values out of range
    // stop at the limits of int. The minimum is written as a difference because 2147483648 does
    // not fit into an int.
    const std::pair<const char*, int> integers[] = {{"42abc", 42},
                                                    {" -7", -7},
                                                    {"x1", 0},
                                                    {"", 0},
                                                    {"+5", 5},
                                                    {"- 5", 0},
                                                    {"\t12", 12},
                                                    {"99999999999", 2147483647},
                                                    {"-99999999999", -2147483647 - 1},
                                                    {"-2147483648", -2147483647 - 1}};
    for (const auto& [text, value] : integers)
        EXPECT_EQ(StringToInt(text), value) << text;

    // The whole text is compared without regard to case. Everything else is false, including
    // "true" and a "Y" with a blank beside it.
    for (const char* yes : {"ja", "Yes", "y", "1", "J", "JA", "YES"})
        EXPECT_TRUE(StringToBool(yes)) << yes;
    for (const char* no : {"N", "true", "2", " Y", "", "Y ", "nein"})
        EXPECT_FALSE(StringToBool(no)) << no;
}

TEST(ValueTextTest, AddressKeysAndMonthNames)
{
    // 12 digits is a minimum width: short values get leading zeros, and longer ones, such as the
    // 13 and 16 digits below, are not cut.
    EXPECT_EQ(PtrToHexStr(0x1A2B), "000000001A2B");
    EXPECT_EQ(PtrToHexStr(0), "000000000000");
    EXPECT_EQ(PtrToHexStr(0xFFFFFFFFFFFFFFFFull), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(PtrToHexStr(0x1234567890ABCull), "1234567890ABC");

    const char16_t* names[] = {u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
                               u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(MonthName(month), CString(names[month - 1])) << month;
    // Months run from 1 to 12, and a number just outside gives "-" instead of an empty text.
    EXPECT_EQ(MonthName(0), "-");
    EXPECT_EQ(MonthName(13), "-");
}

TEST(ValueTextTest, TextExtentOnTheScreen)
{
    // An empty text has no width but still has the height of a line.
    const QSize empty = MeasureTextExtent("", "Arial", 10);
    EXPECT_EQ(empty.width(), 0);
    EXPECT_GT(empty.height(), 0);
    const QSize ten = MeasureTextExtent("AAAAAAAAAA", "Arial", 10);
    const QSize forty = MeasureTextExtent(QString(40, QChar('A')), "Arial", 10);
    EXPECT_GT(ten.width(), 0);
    // Pixel sizes depend on the installed fonts, so only relations are checked. Four times the
    // letters must give more than three times the width, which leaves room for rounding.
    EXPECT_GT(forty.width(), ten.width() * 3);
    EXPECT_EQ(forty.height(), ten.height());
    EXPECT_GT(MeasureTextExtent("Abbrechen", "Segoe UI", 20).height(),
              MeasureTextExtent("Abbrechen", "Segoe UI", 8).height());
}
