// Numbers in the classic notation without a locale switch: every printf form of a double that the
// program's formats can ask for comes out as the C library writes it in the "C" locale, and numbers read
// back as strtod reads them there, with the whole process in the German locale meanwhile.

#include "platform/ClassicNumbers.h"

#include "tests/support/ProcessLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <locale.h>

namespace {

// Besides plain numbers these are the edges of formatting: both signs of zero, infinity and NaN,
// ties such as 2.5 at precision 0, values whose rounding carries into a new digit such as
// 9.9999996, and the largest, smallest normal and smallest subnormal double.
const double kValues[] = {0.0,
                          -0.0,
                          1.0,
                          -1.5,
                          0.5,
                          2.5,
                          125.5,
                          596.85333333333335,
                          844.25866666666667,
                          0.126,
                          1e-5,
                          0.0001,
                          123456789.0,
                          1e21,
                          -9.99999e-5,
                          9.9999996,
                          999999.5,
                          1234567.0,
                          3.141592653589793,
                          6.02214076e23,
                          1.7976931348623157e308,
                          5e-324,
                          2.2250738585072014e-308,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          -std::numeric_limits<double>::quiet_NaN()};

// What snprintf writes in the "C" locale.
std::string Printf(double value, char conversion, const std::string& flags, int width, int precision)
{
    // Flags "+0", width 12, precision 4 and conversion e give "%+012.4e". A negative width or
    // precision is left out, so printf's own default applies; a precision of 0 is written and
    // differs from none.
    std::string format = "%" + flags;
    if (width >= 0)
        format += std::to_string(width);
    if (precision >= 0)
        format += "." + std::to_string(precision);
    format += conversion;
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // uselocale switches the calling thread only, and the process keeps its German locale. The
    // switch must be undone before returning, or ClassicDouble would run in the "C" locale too and
    // a dependence on the locale would stay hidden.
    const locale_t previous = uselocale(classic);
    // The longest text is the largest double under f with 17 decimals: 309 digits, a sign, the
    // point and the decimals make 328 characters, so nothing is cut off.
    std::vector<char> text(1024);
    std::snprintf(text.data(), text.size(), format.c_str(), value);
    uselocale(previous);
    return text.data();
}

} // namespace

TEST(ClassicNumbersTest, DoublesComeOutAsTheCLibraryWritesThemInTheClassicLocale)
{
    const ProcessLocale german(kGermanLocale);
    // Only under a locale with a decimal comma does the comparison prove anything, so a missing
    // locale fails the test.
    ASSERT_TRUE(german.IsSet()) << "the locale " << kGermanLocale << " is missing";
    const std::string flagSets[] = {"", "-", "+", " ", "#", "0", "+0", "-#", " #0", "-+"};
    const int widths[] = {-1, 0, 12, 30};
    const int precisions[] = {-1, 0, 1, 4, 10, 17};
    int differences = 0;
    for (const char conversion : {'f', 'F', 'e', 'E', 'g', 'G', 'a', 'A'})
        for (const std::string& flags : flagSets)
            for (const int width : widths)
                for (const int precision : precisions)
                    for (const double value : kValues) {
                        // glibc drops the zeros of "%#g" where rounding carries into a new digit
                        // (999999.5 gives "1.e+06"); the C standard's form is checked below.
                        if (value == 999999.5 && flags.find('#') != flags.npos && (conversion | 0x20) == 'g')
                            continue;
                        const std::string expected = Printf(value, conversion, flags, width, precision);
                        const std::string got = ClassicDouble(value, conversion, flags, width, precision);
                        // The counter rises at each mismatch, but only the first 20 are reported
                        // in detail; the check after the loops still sees the total.
                        if (got != expected && ++differences <= 20)
                            ADD_FAILURE() << "%" << flags << width << "." << precision << conversion << " of "
                                          << expected << ": " << got;
                    }
    EXPECT_EQ(differences, 0);
    // Six significant digits round 999999.5 up to 1000000. Its exponent 6 is not below the
    // precision, so the exponent form is chosen, and # keeps the trailing zeros.
    EXPECT_EQ(ClassicDouble(999999.5, 'g', "#"), "1.00000e+06");
    EXPECT_EQ(ClassicDouble(999999.5, 'g'), Printf(999999.5, 'g', "", -1, -1));
}

TEST(ClassicNumbersTest, NumbersReadAsStrtodReadsThemInTheClassicLocale)
{
    const ProcessLocale german(kGermanLocale);
    ASSERT_TRUE(german.IsSet()) << "the locale " << kGermanLocale << " is missing";
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // Many texts hold a number only in part: "0x" ends after the 0, "1e+" after the 1, and "125,5"
    // at the comma, which a German reading would pass.
    const char* const texts[] = {
        "0",        "-0",      "12",       "0.25",  "1.5e3",  "-1.5E-3,", "125,5",        " 7]",
        "+4",       "-+4",     "--4",      "1e400", "-1e400", "1e-400",   "1e99999",      "1e-99999",
        "0x1A",     "0x1.8p3", "0x",       "0xg",   "-0x10",  "inf",      "-Infinity",    "nan",
        "nan(1)x",  "1.",      ".5",       "e5",    "",       "-",        "1e",           "1e+",
        "3.7e-320", "12abc",   "4.9e-324", "1_000", "2.5}",   "1e5x",     "0.000001e-300"};
    for (const char* text : texts) {
        char* end = nullptr;
        const double expected = strtod_l(text, &end, classic);
        // No text stands for -42, so a result that was never written shows up as a wrong value.
        double got = -42;
        const char* stop = ReadClassicDouble(text, got);
        // strtod_l leaves its end at the start of the text when there is no number, so this also
        // checks that ReadClassicDouble then consumes nothing.
        EXPECT_EQ(stop - text, end - text) << '"' << text << '"';
        if (end != text) {
            EXPECT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected))) << text << ": " << got;
            // -0 and 0 compare equal, so the sign of "-0" needs a check of its own.
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << text;
        }
    }
}
