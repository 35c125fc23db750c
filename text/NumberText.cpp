/*
 * Turns numbers into text and text back into numbers, independent of the C runtime's locale when
 * reading. Reading ends in ReadNumber, which takes its decimal and grouping characters as
 * arguments; _atof chooses them, and StringToDouble first brings German or English notation into
 * the form with a point. Writing builds on DoubleStr, whose text DoubleShortStr shortens and
 * DoubleStrPoint groups. DoubleStr itself reads its result back through StringToDouble to
 * recognise a negative zero, so the two directions depend on each other. The user's decimal
 * separator and locale name are kept in static variables once obtained.
 */
#include "text/NumberText.h"

#include "platform/AnsiCodePage.h"
#include "platform/CLocaleInfo.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>

namespace {

// A text already as long as the width, or longer, comes back unchanged and is not cut. The sign is
// not treated apart: IntStr(-5, 4) gives "00-5".
CString PadFront(CString text, int width)
{
    if (text.GetLength() < width)
        text = CString(QChar('0'), width - text.GetLength()) + text;
    return text;
}

// Reads the longest number at the start of the text with the given decimal point and grouping
// character: digits, groupings between digits of the integer part, one decimal point, an exponent.
double ReadNumber(const QString& text, QChar decimal, QChar group)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    std::string number;
    if (i < text.size() && (text.at(i) == '+' || text.at(i) == '-')) {
        // A plus sign is skipped but not copied, because std::from_chars accepts only a minus
        // sign.
        if (text.at(i) == '-')
            number += '-';
        ++i;
    }
    auto isDigit = [&](qsizetype at) { return at < text.size() && text.at(at) >= '0' && text.at(at) <= '9'; };
    bool digits = false;
    while (i < text.size()) {
        if (isDigit(i)) {
            number += static_cast<char>(text.at(i).unicode());
            digits = true;
            ++i;
        } else if (digits && text.at(i) == group && group != decimal && isDigit(i + 1)) {
            // A grouping character is passed over only between two digits, and the distance
            // between groups is not checked. When both separators are the same character, it is
            // left for the decimal point below.
            ++i;
        } else {
            break;
        }
    }
    if (i < text.size() && text.at(i) == decimal) {
        ++i;
        number += '.';
        while (isDigit(i)) {
            number += static_cast<char>(text.at(i).unicode());
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return 0.0;
    // The exponent is collected apart and added only once a digit is found, so "12e" and "12e+"
    // still read as 12.
    if (i < text.size() && (text.at(i) == 'e' || text.at(i) == 'E')) {
        qsizetype at = i + 1;
        std::string exponent = "e";
        if (at < text.size() && (text.at(at) == '+' || text.at(at) == '-'))
            exponent += static_cast<char>(text.at(at++).unicode());
        if (isDigit(at)) {
            while (isDigit(at))
                exponent += static_cast<char>(text.at(at++).unicode());
            number += exponent;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range)
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    if (error != std::errc())
        return 0.0;
    return value;
}

} // namespace

CString IntStr(int value, int width)
{
    return PadFront(IntToStr(value), width);
}

CString IntToStr(int value)
{
    return CString(QString::number(value));
}

CString HexStr(unsigned int value, int width)
{
    return PadFront(CString(QString::number(value, 16).toUpper()), width);
}

int HexStringToInt(CString text)
{
    if (text.IsEmpty())
        return 0;
    std::uint32_t result = 0;
    for (const QChar ch : text.q()) {
        const char16_t code = ch.unicode();
        if (code == ' ')
            continue;
        std::uint32_t digit = 0;
        if (code >= '0' && code <= '9')
            digit = code - '0';
        else if (code >= 'a' && code <= 'f')
            digit = code - 'a' + 10;
        else if (code >= 'A' && code <= 'F')
            digit = code - 'A' + 10;
        else
            return -1;
        // Unsigned arithmetic makes an overflow wrap instead of being undefined. Blanks were
        // skipped above, so "1 a 3" runs 1, 26, 419 like "1a3".
        result = result * 16 + digit;
    }
    return static_cast<int>(result);
}

CString ExcelColumnStr(int column)
{
    QString result;
    // There is no digit for zero in this numbering, hence the "- 1" after each division. Column 27
    // gives "B" (27 % 26 = 1), then 27 / 26 - 1 = 0 gives "A", then -1 ends the loop: "AB". A
    // negative column gives an empty text.
    while (column >= 0) {
        result.prepend(QChar('A' + column % 26));
        column = column / 26 - 1;
    }
    return CString(result);
}

bool IsNumber(CString text)
{
    if (text.IsEmpty() || text == "-")
        return false;
    const QString trimmed = text.q().trimmed();
    int separators = 0;
    for (const QChar ch : trimmed) {
        if (!QStringLiteral("0123456789+-.,").contains(ch))
            return false;
        if (ch == '.' || ch == ',')
            ++separators;
    }
    // Point and comma count together, so a number with grouping and decimals such as "1.234,56" is
    // refused.
    return separators < 2;
}

CString DoubleToTimeStr(double hours, int withSeconds)
{
    // Each part is cut, not rounded, so no part can reach 60: for 2.517 hours, 0.517 * 60 = 31.02
    // gives 31 minutes and 0.02 * 60 = 1.2 gives 1 second.
    const int h = static_cast<int>(hours);
    const double fraction = hours - h;
    const int m = static_cast<int>(fraction * 60);
    CString result = IntStr(h, 2) + ":" + IntStr(m, 2);
    if (withSeconds) {
        const int s = static_cast<int>((fraction * 60 - m) * 60);
        result += ":" + IntStr(s, 2);
    }
    return result;
}

CString DoubleStr(double value, unsigned int decimals, CString separator)
{
    if (separator.IsEmpty())
        separator = CString(QChar(DecimalSeparator()));
    CString text;
    text.Format("%.*f", static_cast<int>(decimals), value);
    // Whichever of the two marks the formatting wrote, the separator takes its place.
    text.Replace(".", separator);
    text.Replace(",", separator);
    // A small negative value can round to zero: -0.001 with two decimals is "-0.00" here and loses
    // its minus sign.
    if (text.GetLength() > 0 && text.GetAt(0) == '-' && StringToDouble(text) == 0.0)
        text.Delete(0);
    return text;
}

CString DoubleShortStr(double value, unsigned int decimals, CString separator)
{
    if (value == 0.0)
        return CString();
    if (separator.IsEmpty())
        separator = CString(QChar(DecimalSeparator()));
    CString text = DoubleStr(value, decimals, separator);
    // Zeros are cut only behind a separator, so "100" without decimals keeps its own. "123.000"
    // becomes "123." and then "123"; 0.001 with two decimals shrinks to "0" and ends up empty like
    // zero itself.
    if (text.Find(separator) > 0) {
        while (text.GetLength() > 0 && text.GetAt(text.GetLength() - 1) == '0')
            text.Delete(text.GetLength() - 1);
        if (text.q().endsWith(separator.q()))
            text = text.Left(text.GetLength() - separator.GetLength());
    }
    if (text == "0")
        return CString();
    return text;
}

CString DoubleStrPoint(double value, unsigned int decimals, CString separator)
{
    QChar decimal;
    QChar group;
    if (separator.IsEmpty()) {
        decimal = QChar(DecimalSeparator());
        group = QChar(GroupSeparator());
    } else if (separator == ",") {
        decimal = ',';
        group = '.';
    } else {
        decimal = '.';
        group = ',';
    }
    CString text = DoubleStr(value, decimals, CString(decimal));
    const int point = text.Find(decimal);
    if (point < 0)
        return text;
    const bool negative = text.GetLength() > 0 && text.GetAt(0) == '-';
    // Going from right to left leaves the positions still to come valid. The skipped position
    // keeps a separator from following the minus sign: "-123.46" has its point at 4, so i is 1.
    for (int i = point - 3; i > 0; i -= 3) {
        if (i == 1 && negative)
            continue;
        text.Insert(i, group);
    }
    return text;
}

double RoundDoubleByStr(double value, int decimals)
{
    return StringToDouble(DoubleStr(value, static_cast<unsigned int>(decimals < 0 ? 0 : decimals)));
}

double RoundDouble(double value, int decimals)
{
    const double factor = std::pow(10.0, decimals);
    const double scaled = value * factor;
    // Beyond 2^63 the integer part would not fit; such a value holds no fraction anyway.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9223372036854775808.0)
        return value;
    // The cast cuts toward zero, so half is added in the direction of the sign: -1234.5 becomes
    // -1235, not -1234.
    const auto whole = static_cast<std::int64_t>(value < 0 ? scaled - 0.5 : scaled + 0.5);
    return static_cast<double>(whole) / factor;
}

char DecimalSeparator()
{
    // Initialised on the first call, so a later change of the user's settings has no effect until
    // the program restarts.
    static const char separator = [] {
        const QByteArray ansi = UnicodeToAnsi(QString(UserLocaleInfo().decimalSeparator));
        return ansi.isEmpty() || ansi.at(0) == '\0' ? '.' : ansi.at(0);
    }();
    return separator;
}

char GroupSeparator()
{
    // Derived from the decimal separator and not from the settings, so the two can never be the
    // same character.
    return DecimalSeparator() == ',' ? '.' : ',';
}

CString UserLocaleName()
{
    static std::mutex mutex;
    static CString name;
    // The lock covers the first fill as well as the copy that is returned. An empty name is asked
    // for again on the next call.
    std::lock_guard lock(mutex);
    if (name.IsEmpty())
        name = UserLocaleInfo().name;
    return name;
}

double _atof(CString text, bool userLocale)
{
    if (!userLocale)
        return ReadNumber(text.q(), '.', ',');
    const CLocaleInfo locale = LocaleInfoFor(UserLocaleName());
    return ReadNumber(text.q(), locale.decimalSeparator, locale.groupSeparator);
}

double StringToDouble(CString text)
{
    const int point = text.Find('.');
    const int comma = text.Find(',');
    // With both marks present the first one must be the grouping and is removed: "1.234,56"
    // becomes "1234,56" and then "1234.56". A single mark is taken as the decimal point, so
    // "1,234" reads as 1.234.
    if (point > 0 && comma > 0)
        text.Remove(point < comma ? QChar('.') : QChar(','));
    text.Replace(',', '.');
    return _atof(text, false);
}
