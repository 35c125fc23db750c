/*
 * Builds printf's and strtod's results on std::to_chars and std::from_chars, which know no locale,
 * and adds by hand what those two leave out. Writing goes from the magnitude's digits to letter
 * case, sign and padding, in that order. Reading takes blanks and sign first, then tries hex, then
 * decimal, and settles values beyond double's range last. Neither direction depends on the numeric
 * locale that the last function sets.
 */
#include "platform/ClassicNumbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

std::string ToChars(double value, std::chars_format format, int precision)
{
    // The largest double has 309 digits before the point, so 400 plus the precision normally
    // suffices; otherwise the loop doubles the buffer and tries again.
    std::string text(size_t(400 + std::max(precision, 0)), '\0');
    for (;;) {
        char* const first = text.data();
        char* const last = first + text.size();
        const std::to_chars_result result = precision < 0
                                                ? std::to_chars(first, last, value, format)
                                                : std::to_chars(first, last, value, format, precision);
        if (result.ec == std::errc()) {
            text.resize(size_t(result.ptr - first));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// The alternate form ("#") always has a decimal point, before the exponent where there is one.
void KeepPoint(std::string& text, char exponent)
{
    // Without an exponent the point goes at the end: "100" becomes "100.", while "1e+05" becomes
    // "1.e+05".
    if (text.find('.') != std::string::npos)
        return;
    const size_t at = text.find(exponent);
    text.insert(at == std::string::npos ? text.size() : at, 1, '.');
}

std::string FiniteBody(double magnitude, char conversion, bool alternate, int precision)
{
    std::string body;
    switch (conversion) {
    case 'f':
        body = ToChars(magnitude, std::chars_format::fixed, precision < 0 ? 6 : precision);
        break;
    case 'e':
        body = ToChars(magnitude, std::chars_format::scientific, precision < 0 ? 6 : precision);
        break;
    case 'g': {
        // For %g the precision counts significant digits, and 0 is taken as 1.
        const int digits = precision < 0 ? 6 : std::max(precision, 1);
        if (!alternate)
            return ToChars(magnitude, std::chars_format::general, digits);
        // Trailing zeros stay: the form %e or %f would take, each with all its digits.
        body = ToChars(magnitude, std::chars_format::scientific, digits - 1);
        // The exponent is read after rounding, since rounding can raise it: 999999.5 with 6 digits
        // gives 1.00000e+06 and stays in this form. 100 gives exponent 2, hence fixed with 6 - 1 -
        // 2 = 3 decimals: "100.000".
        const int exponent = std::atoi(body.c_str() + body.find('e') + 1);
        if (exponent < digits && exponent >= -4)
            body = ToChars(magnitude, std::chars_format::fixed, digits - 1 - exponent);
        break;
    }
    default:
        // std::to_chars writes hex without the "0x"; a negative precision gives the shortest exact
        // digits.
        body = "0x" + ToChars(magnitude, std::chars_format::hex, precision);
        break;
    }
    if (alternate)
        KeepPoint(body, conversion == 'a' ? 'p' : 'e');
    return body;
}

bool IsNumberCharacter(char c)
{
    // Letters cover hex digits, exponents, "inf" and "nan"; brackets and underscore belong to the
    // form "nan(...)". This only bounds the text, std::from_chars finds the real end.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == '(' ||
           c == ')' || c == '_';
}

// A number beyond double's range: infinity when its magnitude is large, zero when it is tiny.
double OutOfRange(const char* first, const char* last, bool hex)
{
    // The range error does not tell too large from too small, so the number is read again in a
    // type that may have a wider range.
    long double wide = 0;
    const std::from_chars_result result =
        std::from_chars(first, last, wide, hex ? std::chars_format::hex : std::chars_format::general);
    bool large = false;
    if (result.ec == std::errc()) {
        large = std::fabs(wide) > 1;
    } else {
        // Too extreme for long double as well: the exponent's sign decides, so 1e-5000 is tiny. In
        // hex "e" is a digit, therefore "p" is sought.
        const char* exponent = std::find_if(
            first, last, [hex](char c) { return hex ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E'); });
        large = exponent == last || exponent + 1 == last || exponent[1] != '-';
    }
    return large ? std::numeric_limits<double>::infinity() : 0.0;
}

} // namespace

std::string ClassicDouble(double value, char conversion, std::string_view flags, int width, int precision)
{
    const bool upper = std::isupper(static_cast<unsigned char>(conversion));
    const char lower = char(std::tolower(static_cast<unsigned char>(conversion)));
    const bool finite = std::isfinite(value);
    std::string body = finite ? FiniteBody(std::fabs(value), lower, flags.find('#') != flags.npos, precision)
                              : (std::isnan(value) ? "nan" : "inf");
    if (upper)
        std::transform(body.begin(), body.end(), body.begin(),
                       [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); });
    std::string sign;
    // signbit also finds the minus of -0.0, which a comparison with zero would miss.
    if (std::signbit(value))
        sign = "-";
    else if (flags.find('+') != flags.npos)
        sign = "+";
    else if (flags.find(' ') != flags.npos)
        sign = " ";
    const size_t length = sign.size() + body.size();
    if (width < 0 || size_t(width) <= length)
        return sign + body;
    const size_t padding = size_t(width) - length;
    // Tested before "0" because left alignment overrides zero padding.
    if (flags.find('-') != flags.npos)
        return sign + body + std::string(padding, ' ');
    if (flags.find('0') != flags.npos && finite) {
        // Zeros go behind the sign and any "0x": -1.5 as 'f' with flag "0", width 8 and precision
        // 2 gives "-0001.50". Infinity and NaN are padded with blanks instead.
        const size_t prefix = lower == 'a' ? 2 : 0;
        return sign + body.substr(0, prefix) + std::string(padding, '0') + body.substr(prefix);
    }
    return std::string(padding, ' ') + sign + body;
}

const char* ReadClassicDouble(const char* text, double& value)
{
    const char* at = text;
    while (std::isspace(static_cast<unsigned char>(*at)))
        ++at;
    bool negative = false;
    if (*at == '+' || *at == '-')
        negative = *at++ == '-';
    // std::from_chars accepts a minus of its own, so "+-5" would otherwise pass as a number.
    if (*at == '+' || *at == '-')
        return text;
    const char* last = at;
    while (IsNumberCharacter(*last))
        ++last;
    const bool hex = at[0] == '0' && (at[1] == 'x' || at[1] == 'X');
    const char* digits = hex ? at + 2 : at;
    // Starts as a failure so that the decimal attempt below also runs when the hex one is skipped.
    std::from_chars_result result{digits, std::errc::invalid_argument};
    double number = 0;
    if (hex && digits < last && *digits != '+' && *digits != '-')
        result = std::from_chars(digits, last, number, std::chars_format::hex);
    if (result.ec == std::errc::invalid_argument) {
        // "0x" without hex digits after it reads as the zero before the "x".
        digits = at;
        result = std::from_chars(at, last, number, std::chars_format::general);
    }
    // On this path value keeps what the caller had in it.
    if (result.ec == std::errc::invalid_argument)
        return text;
    // digits differs from at only if the hex reading was kept, so both attempts are judged in
    // their own notation.
    if (result.ec == std::errc::result_out_of_range)
        number = OutOfRange(digits, result.ptr, hex && digits != at);
    value = negative ? -number : number;
    return result.ptr;
}

void UseClassicNumberFormat()
{
    // Acts on the whole process; a later setlocale for this category would undo it.
    std::setlocale(LC_NUMERIC, "C");
}
