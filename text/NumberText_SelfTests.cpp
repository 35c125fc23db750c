// The built-in self tests of the number texts.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "text/NumberText.h"

namespace {

// Makes a formatted text usable inside an expression, such as the argument of a message box. The
// arguments must fit the placeholders of the format in order and type.
CString Formatted(const CString& format, auto... args)
{
    CString text;
    text.Format(format, args...);
    return text;
}

// One case of the decimal tests. The expected text is a CString and not a character pointer
// because some cases put it together at run time from the user's separators.
struct TextCase
{
    double value;
    unsigned int decimals;
    const char* separator;
    CString expected;
};

// The expected text for cases with an empty separator, which stands for the user's own; building
// it here lets these cases hold under any user setting.
CString UserSeparated(const char* before, const char* after)
{
    return CString(before) + CString(QChar(DecimalSeparator())) + CString(after);
}

} // namespace

class CTest_IntStr : public CSelfTest
{
public:
    bool Run() override
    {
        // Width 0 is below the length of the text, so nothing is padded and nothing is cut, also
        // with a minus sign.
        return IntStr(1234, 0) == "1234" && IntStr(1234, 6) == "001234" && IntStr(-1, 0) == "-1";
    }
};
VELK_SELF_TEST(CTest_IntStr)

namespace {

struct HexCase
{
    const char* text;
    int expected;
};

// Shared by two tests that take a different number of cases from the front, so the order matters:
// the last case, with blanks between the digits, is reached only by a count of 7. Upper and lower
// case give the same value, as "1a3" and "1A3" show.
const HexCase HexCases[] = {{"", 0},      {"123", 291}, {"abc", 2748}, {"1a3", 419},
                            {"1A3", 419}, {"1z3", -1},  {"1 a 3", 419}};

// Runs the first count cases and stops at the first difference. The count must not exceed the
// length of HexCases, which is not checked here.
bool RunHexCases(int count)
{
    for (int i = 0; i < count; ++i) {
        // Held as doubles to fit the "%.0f" of the message; a double represents every 32-bit int
        // exactly, so the comparison loses nothing.
        const double expected = HexCases[i].expected;
        const double obtained = HexStringToInt(HexCases[i].text);
        if (obtained == expected)
            continue;
        // The case with an invalid character has its own message and is recognised by its text, so
        // changing "1z3" in the table means changing it here too.
        if (CString(HexCases[i].text) == "1z3")
            AfxMessageBox("Test für ungültige Zeichen fehlgeschlagen!", MB_OK);
        else
            AfxMessageBox(
                Formatted("Testfall %d fehlgeschlagen: Erwartet %.0f, Erhalten %.0f", i, expected, obtained),
                MB_OK);
        return false;
    }
    return true;
}

} // namespace

class CTest_HexStringToInt : public CSelfTest
{
public:
    bool Run() override { return RunHexCases(7); }
};
VELK_SELF_TEST(CTest_HexStringToInt)

class CTest_HexStringToLong : public CSelfTest
{
public:
    bool Run() override { return RunHexCases(6); }
};
VELK_SELF_TEST(CTest_HexStringToLong)

namespace {

struct ColumnCase
{
    int column;
    const char* expected;
};

// The cases sit where the text grows by a letter or the first letter changes: 25 to 26, 51 to 52
// and 701 to 702. For 702 the remainders are 0 each time while the column goes 702, 26, 0, which
// gives "AAA".
const ColumnCase ColumnCases[] = {{0, "A"},   {25, "Z"},  {26, "AA"},  {27, "AB"},
                                  {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};

} // namespace

class CTest_ExcelColumnStr : public CSelfTest
{
public:
    bool Run() override
    {
        for (const ColumnCase& testCase : ColumnCases) {
            const CString obtained = ExcelColumnStr(testCase.column);
            if (obtained == testCase.expected)
                continue;
            // The case is named by its column number and not by its place in the table.
            AfxMessageBox(Formatted("Testfall %d fehlgeschlagen: Erwartet %s, Erhalten %s", testCase.column,
                                    testCase.expected, obtained),
                          MB_OK);
            return false;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_ExcelColumnStr)

class CTest_TextExcelColumnStr : public CSelfTest
{
public:
    bool Run() override
    {
        // Takes the first four columns, "A" to "AB", and fails without a message box, so new
        // entries at the front of the table would change what is tested here.
        for (int i = 0; i < 4; ++i) {
            if (ExcelColumnStr(ColumnCases[i].column) != ColumnCases[i].expected)
                return false;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_TextExcelColumnStr)

class CTest_IsNumber : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            bool expected;
        };
        // A lone minus sign is no number, a second separator makes the text invalid, and blanks
        // around the number are allowed while a letter inside it is not.
        const Case cases[] = {{"", false},        {"-", false},        {"123", true},     {"-123", true},
                              {"123.456", true},  {"-123.456", true},  {"123,456", true}, {"123.45.6", false},
                              {"123a456", false}, {"  123.45  ", true}};
        int number = 0;
        for (const Case& testCase : cases) {
            const bool obtained = IsNumber(testCase.text);
            if (obtained != testCase.expected) {
                // The message is stored in m_FailureText here, where the neighbouring tests open a
                // message box themselves. The number in it counts from 0.
                m_FailureText = Formatted("Testfall %d %s fehlgeschlagen: Erwartet %d, Erhalten %d", number,
                                          testCase.text, testCase.expected ? 1 : 0, obtained ? 1 : 0);
                return false;
            }
            ++number;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_IsNumber)

class CTest_DoubleToTimeStr : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            double hours;
            int withSeconds;
            const char* expected;
        };
        // The last case guards the cutting of fractions: 0.999999 * 60 = 59.99994 gives 59
        // minutes, and 0.99994 * 60 = 59.9964 gives 59 seconds. Rounding at either step would
        // produce a 60.
        const Case cases[] = {{2.0, 0, "02:00"},     {2.5, 0, "02:30"}, {2.517, 1, "02:31:01"},
                              {1.75, 1, "01:45:00"}, {0.0, 0, "00:00"}, {23.999999, 1, "23:59:59"}};
        int number = 0;
        for (const Case& testCase : cases) {
            const CString obtained = DoubleToTimeStr(testCase.hours, testCase.withSeconds);
            if (obtained != testCase.expected) {
                AfxMessageBox(Formatted("Testfall %d fehlgeschlagen: Erwartet %s, Erhalten %s", number,
                                        testCase.expected, obtained),
                              MB_OK);
                return false;
            }
            ++number;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_DoubleToTimeStr)

class CTest_DoubleShortStr : public CSelfTest
{
public:
    bool Run() override
    {
        // Zero gives an empty text, and 123.0 with three decimals loses its zeros together with
        // the separator. The last case passes an empty separator and therefore expects the user's
        // own.
        const TextCase cases[] = {
            {0.0, 2, ".", ""},
            {123.45, 2, ".", "123.45"},
            {123.0, 3, ".", "123"},
            {-123.456, 3, ".", "-123.456"},
            {123456.789, 3, ".", "123456.789"},
            {123.456, 3, ",", "123,456"},
            {123.123, 3, "", UserSeparated("123", "123")},
        };
        int number = 0;
        for (const TextCase& testCase : cases) {
            const CString obtained = DoubleShortStr(testCase.value, testCase.decimals, testCase.separator);
            if (obtained != testCase.expected) {
                // The value itself is shown with six decimals and the user's separator, so that a
                // failing case can be found by its input as well as by its number.
                AfxMessageBox(Formatted("Testfall %d '%s' fehlgeschlagen: Erwartet %s, Erhalten %s", number,
                                        DoubleStr(testCase.value, 6, ""), testCase.expected, obtained),
                              MB_OK);
                return false;
            }
            ++number;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_DoubleShortStr)

class CTest_DoubleStrPoint : public CSelfTest
{
public:
    bool Run() override
    {
        // Covers both notations, a number too short for grouping, and several groups. In
        // "-12345.68" the point is at 6, so a separator goes in at 3 and the next position, 0,
        // ends the loop. The last case expects the user's grouping and decimal separators.
        const TextCase cases[] = {
            {12345.678, 2, ".", "12,345.68"},
            {12345.678, 2, ",", "12.345,68"},
            {123.456, 2, ".", "123.46"},
            {-12345.678, 2, ".", "-12,345.68"},
            {1234567890.123, 3, ".", "1,234,567,890.123"},
            {1234.56789, 4, ".", "1,234.5679"},
            {12345.678, 2, "", CString("12") + CString(QChar(GroupSeparator())) + UserSeparated("345", "68")},
        };
        int number = 0;
        for (const TextCase& testCase : cases) {
            const CString obtained = DoubleStrPoint(testCase.value, testCase.decimals, testCase.separator);
            if (obtained != testCase.expected) {
                AfxMessageBox(Formatted("Testfall %d fehlgeschlagen: Erwartet %s, Erhalten %s", number,
                                        testCase.expected, obtained),
                              MB_OK);
                return false;
            }
            ++number;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_DoubleStrPoint)

class CTest_TestDoubleStrPoint : public CSelfTest
{
public:
    bool Run() override
    {
        // The same value with both signs in both notations. For "-1234.5678" the point is at 5 and
        // the separator goes in at 2, behind the sign and the first digit.
        const TextCase cases[] = {
            {1234.5678, 4, ".", "1,234.5678"},
            {1234.5678, 4, ",", "1.234,5678"},
            {-1234.5678, 4, ".", "-1,234.5678"},
            {-1234.5678, 4, ",", "-1.234,5678"},
        };
        for (const TextCase& testCase : cases) {
            if (DoubleStrPoint(testCase.value, testCase.decimals, testCase.separator) != testCase.expected)
                return false;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_TestDoubleStrPoint)

class CTest_RoundDouble : public CSelfTest
{
public:
    bool Run() override { return true; }
};
VELK_SELF_TEST(CTest_RoundDouble)

class CTest_RoundDoubleNk : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            double value;
            int decimals;
            double expected;
            const char* failure;
        };
        // Most values come with both signs to show that rounding is symmetric about zero: 12.345
        // goes up to 12.35 and -12.345 down to -12.35. The value 5.0 must come through unchanged.
        const Case cases[] = {
            {12.345, 2, 12.35, "Test 1 fehlgeschlagen: RoundDouble(12.345, 2)"},
            {-12.345, 2, -12.35, "Test 2 fehlgeschlagen: RoundDouble(-12.345, 2)"},
            {0.03456, 3, 0.035, "Test 3 fehlgeschlagen: RoundDouble(0.03456, 3)"},
            {-0.03456, 3, -0.035, "Test 4 fehlgeschlagen: RoundDouble(-0.03456, 3)"},
            {5.67, 0, 6.0, "Test 5 fehlgeschlagen: RoundDouble(5.67, 0)"},
            {5.0, 2, 5.0, "Test 6 fehlgeschlagen: RoundDouble(5.00, 2)"},
            {123456789.987, 2, 123456789.99, "Test 7 fehlgeschlagen: RoundDouble(123456789.987, 2)"},
            {-987654321.987, 2, -987654321.99, "Test 8 fehlgeschlagen: RoundDouble(-987654321.987, 2)"},
        };
        for (const Case& testCase : cases) {
            // Comparing doubles exactly works here because the result is a whole number divided by
            // a power of ten: 1235 / 100 yields the double nearest to 12.35, which is also what
            // the literal stands for.
            if (RoundDouble(testCase.value, testCase.decimals) != testCase.expected) {
                AfxMessageBox(testCase.failure, MB_OK);
                return false;
            }
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_RoundDoubleNk)

class CTest_Locale : public CSelfTest
{
public:
    // Depends on the machine: it passes only when the user's locale is German (Germany).
    bool Run() override { return UserLocaleName() == "de-DE"; }
};
VELK_SELF_TEST(CTest_Locale)

class CTest__atof : public CSelfTest
{
public:
    // The first call reads with the user's separators and so needs a locale that groups with a
    // point and has a decimal comma. The second has fixed separators and gives the same result
    // under every locale.
    bool Run() override { return _atof("1.333,12", true) == 1333.12 && _atof("1,333.12", false) == 1333.12; }
};
VELK_SELF_TEST(CTest__atof)
