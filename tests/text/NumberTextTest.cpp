// Numbers written as text and read back, with the German locale the test environment sets.

#include "text/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>

// The second argument is a minimum width, so longer numbers are not cut. The minus counts towards
// it and the zeros go in front of it: -1 with width 3 gives "0-1".
TEST(NumberTextTest, IntegersWithLeadingZerosAndHexadecimal)
{
    EXPECT_EQ(IntStr(1234, 0), "1234");
    EXPECT_EQ(IntStr(1234, 6), "001234");
    EXPECT_EQ(IntStr(-1, 0), "-1");
    EXPECT_EQ(IntStr(-1, 3), "0-1");
    EXPECT_EQ(IntStr(7, 2), "07");
    EXPECT_EQ(IntStr(123, 2), "123");
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
    // an int constant.
    EXPECT_EQ(IntStr(-2147483647 - 1, 0), "-2147483648");
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(HexStr(255, 4), "00FF");
    EXPECT_EQ(HexStr(0, 0), "0");
    EXPECT_EQ(HexStr(0x1A2B, 2), "1A2B");
    EXPECT_EQ(HexStr(0xFFFFFFFFu, 0), "FFFFFFFF");
}

TEST(NumberTextTest, HexStringToIntSkipsBlanksAndWraps)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Blanks between digits are skipped, so "1 a 3" is 0x1A3, or 419, but a tab or a letter beyond
    // F gives -1. "FFFFFFFF" gives -1 as well, so that result alone does not prove bad input. A
    // ninth digit pushes the first out of the 32 bits.
    const Case cases[] = {{"", 0},          {"123", 291},     {"abc", 2748},  {"1a3", 419},
                          {"1A3", 419},     {"1z3", -1},      {"1 a 3", 419}, {"1\ta", -1},
                          {"FFFFFFFF", -1}, {"100000000", 0}, {"   ", 0},     {"7FFFFFFF", 2147483647}};
    for (const Case& testCase : cases)
        EXPECT_EQ(HexStringToInt(testCase.text), testCase.expected) << testCase.text;
}

TEST(NumberTextTest, ColumnsNumbersAndClockTimes)
{
    // Columns count from 0 and the letters have no zero digit: after the 26 single letters come 26
    // * 26 pairs, so "ZZ" is 26 + 676 - 1 = 701 and 702 starts "AAA".
    const std::pair<int, const char*> columns[] = {{0, "A"},    {25, "Z"},    {26, "AA"},
                                                   {27, "AB"},  {51, "AZ"},   {52, "BA"},
                                                   {701, "ZZ"}, {702, "AAA"}, {-1, ""}};
    for (const auto& [column, expected] : columns)
        EXPECT_EQ(ExcelColumnStr(column), expected) << column;

    // One decimal separator is allowed, point or comma, so a number with grouping such as
    // "1.234,5" is refused. True does not promise a digit: "+-" and blanks alone pass, while a
    // bare "-" does not.
    const std::pair<const char*, bool> numbers[] = {
        {"", false},        {"-", false},      {"123", true},       {"-123", true},     {"123.456", true},
        {"-123.456", true}, {"123,456", true}, {"123.45.6", false}, {"123a456", false}, {"  123.45  ", true},
        {"1.234,5", false}, {"+-", true},      {"   ", true},       {" - ", true},      {"\t12\n", true}};
    for (const auto& [text, expected] : numbers)
        EXPECT_EQ(IsNumber(text), expected) << text;

    // The value is in hours and is cut, not rounded: 2.517 leaves 0.517 * 60 = 31.02 minutes, then
    // 0.02 * 60 = 1.2 seconds, giving "02:31:01". Cutting also keeps 23.999999 from becoming
    // 24:00:00. A negative value puts the sign on hours and minutes alike, and hours do not wrap
    // at 24.
    EXPECT_EQ(DoubleToTimeStr(2.0, 0), "02:00");
    EXPECT_EQ(DoubleToTimeStr(2.5, 0), "02:30");
    EXPECT_EQ(DoubleToTimeStr(2.517, 1), "02:31:01");
    EXPECT_EQ(DoubleToTimeStr(1.75, 1), "01:45:00");
    EXPECT_EQ(DoubleToTimeStr(23.999999, 1), "23:59:59");
    EXPECT_EQ(DoubleToTimeStr(-2.5, 0), "-2:-30");
    EXPECT_EQ(DoubleToTimeStr(25.0, 0), "25:00");
}

// DoubleStr shows no minus when the value rounds to zero. DoubleShortStr drops zeros at the end of
// the decimals, yet 120 with no decimals keeps its zero because that belongs to the integer part.
TEST(NumberTextTest, DecimalTexts)
{
    struct Case
    {
        CString expected;
        CString actual;
    };
    // DoubleStrPoint takes the decimal separator and groups with the other one of point and comma.
    // An unknown separator such as ";" is treated like a point. With 0 decimals no grouping takes
    // place, so 1234567 stays ungrouped.
    const Case cases[] = {
        {"1,50", DoubleStr(1.5, 2, ",")},
        {"0.00", DoubleStr(-0.001, 2, ".")},
        {"0", DoubleStr(-0.4, 0, ".")},
        {"1234.5", DoubleStr(1234.5, 1, ".")},
        {"3,14", DoubleStr(3.14159, 2, "")},
        // The exact binary value is rounded: 2.675 is stored below 2.675.
        {"2.67", DoubleStr(2.675, 2, ".")},
        // An exact tie goes to the even digit, as the C library rounds.
        {"0.12", DoubleStr(0.125, 2, ".")},
        {"", DoubleShortStr(0.0, 2, ".")},
        {"123.45", DoubleShortStr(123.45, 2, ".")},
        {"123", DoubleShortStr(123.0, 3, ".")},
        {"-123.456", DoubleShortStr(-123.456, 3, ".")},
        {"123,456", DoubleShortStr(123.456, 3, ",")},
        {"123,123", DoubleShortStr(123.123, 3, "")},
        {"", DoubleShortStr(0.001, 2, ".")},
        {"120", DoubleShortStr(120.0, 0, ".")},
        {"12,345.68", DoubleStrPoint(12345.678, 2, ".")},
        {"12.345,68", DoubleStrPoint(12345.678, 2, ",")},
        {"123.46", DoubleStrPoint(123.456, 2, ".")},
        {"-12,345.68", DoubleStrPoint(-12345.678, 2, ".")},
        {"1,234,567,890.123", DoubleStrPoint(1234567890.123, 3, ".")},
        {"1,234.5679", DoubleStrPoint(1234.56789, 4, ".")},
        {"12.345,68", DoubleStrPoint(12345.678, 2, "")},
        {"-1.234,5678", DoubleStrPoint(-1234.5678, 4, ",")},
        {"-123,456.00", DoubleStrPoint(-123456.0, 2, ".")},
        {"-123.456,00", DoubleStrPoint(-123456.0, 2, ",")},
        {"1234567", DoubleStrPoint(1234567.0, 0, ".")},
        {"1,234.50", DoubleStrPoint(1234.5, 2, ";")},
        {"999.00", DoubleStrPoint(999.0, 2, ".")},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(testCase.actual, testCase.expected);
}

TEST(NumberTextTest, Rounding)
{
    struct Case
    {
        double value;
        int decimals;
        double expected;
    };
    // Halves go away from zero for both signs, so -12.345 becomes -12.35. Negative decimals round
    // before the decimal point: with -2, 1250 is 12.5 hundreds and becomes 1300. The comparison is
    // exact, so each result must be the very double that the literal gives.
    const Case cases[] = {{12.345, 2, 12.35},
                          {-12.345, 2, -12.35},
                          {0.03456, 3, 0.035},
                          {-0.03456, 3, -0.035},
                          {5.67, 0, 6.0},
                          {5.0, 2, 5.0},
                          {123456789.987, 2, 123456789.99},
                          {-987654321.987, 2, -987654321.99},
                          {-0.4, 0, 0.0},
                          {1250.0, -2, 1300.0}};
    for (const Case& testCase : cases)
        EXPECT_EQ(RoundDouble(testCase.value, testCase.decimals), testCase.expected) << testCase.value;
    // Values too large for a 64-bit integer part stay as they are.
    EXPECT_EQ(RoundDouble(1e300, 2), 1e300);
    // A signed 64-bit integer ends near 9.2e18, so -1e20 is beyond it even with no decimals to
    // scale by.
    EXPECT_EQ(RoundDouble(-1e20, 0), -1e20);
    EXPECT_EQ(RoundDouble(HUGE_VAL, 2), HUGE_VAL);
    // Through the text the exact binary value decides: 2.675 is stored below 2.675.
    EXPECT_EQ(RoundDoubleByStr(2.675, 2), 2.67);
    EXPECT_EQ(RoundDoubleByStr(1.005, 1), 1.0);
    EXPECT_EQ(RoundDoubleByStr(-3.14159, 3), -3.142);
}

TEST(NumberTextTest, UserLocaleSettings)
{
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(GroupSeparator(), '.');
    EXPECT_EQ(UserLocaleName(), "de-DE");
}

TEST(NumberTextTest, ReadingNumbersInBothNotations)
{
    // The flag selects the notation: true means points group and a comma starts the decimals,
    // false the reverse. Reading stops at the first character that does not fit, so "1e" without
    // exponent digits gives 1. Text without a number gives 0, which cannot be told from a real
    // zero.
    EXPECT_EQ(_atof("1.333,12", true), 1333.12);
    EXPECT_EQ(_atof("1,333.12", false), 1333.12);
    EXPECT_EQ(_atof("12abc", false), 12.0);
    EXPECT_EQ(_atof("abc", false), 0.0);
    EXPECT_EQ(_atof("", true), 0.0);
    EXPECT_EQ(_atof("  -2.5e3x", false), -2500.0);
    EXPECT_EQ(_atof("3.", false), 3.0);
    EXPECT_EQ(_atof(".5", false), 0.5);
    EXPECT_EQ(_atof("-", false), 0.0);
    EXPECT_EQ(_atof("1e", false), 1.0);

    struct Case
    {
        const char* text;
        double expected;
    };
    // Here the notation is taken from the text. In "1.234,56" and "1,234.56" the later separator
    // starts the decimals. With commas alone the first one does, so "1,234,567" is read up to the
    // second comma as 1.234. In ".5,3" the leading point starts the decimals and the comma ends
    // the number.
    const Case cases[] = {
        {"1.234,56", 1234.56}, {"1,234.56", 1234.56},
        {"3,5", 3.5},          {"3.5", 3.5},
        {"1,234,567", 1.234},  {".5,3", 0.5},
        {"abc", 0.0},          {"", 0.0},
        {"-1.234,5", -1234.5}, {"1.234.567,8", 1234567.8},
        {" 42 ", 42.0},        {"0,1", 0.1},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(StringToDouble(testCase.text), testCase.expected) << testCase.text;
}
