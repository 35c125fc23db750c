// The OLE text-to-date reading. The system's conversion has no counterpart on Linux, so this is the
// program's own lenient reader of the forms users and files write:
// - day, month and year as numbers in the locale's order, separated by ".", "/", "-" or blanks
//   ("22.01.1999", "1/22/1999" in US settings); a year of four digits first reads year-month-day
//   ("1999-01-22"); when the month of a day-and-month form would be beyond 12 and the day is not,
//   the two change places ("01/22/1999" in German settings);
// - two numbers are day and month of the current year, or month and year when one of them is a year;
// - a month by its German, English or French name or a three-letter start of it ("22. Januar 1999",
//   "Jan 22 1999"); weekday names are passed over;
// - a two-digit year is 2000 to 2029 for 00 to 29 and 1930 to 1999 otherwise;
// - a time of day "13:05" or "13:05:30", with "AM"/"PM" (or the locale's designators) for 12-hour
//   times; a time alone is a time on day 0.
// A lone number, an unknown word or character, or more than three date numbers are no date (type
// mismatch); readable parts that name no real day or time are out of range (overflow).

#include "platform/COleDateTime.h"
#include "platform/COleDateTimeLocale.h"
#include "platform/LocalClock.h"

#include <QDate>
#include <QList>

namespace {

enum class TokenKind
{
    Number,
    Word,
    Separator,
    Colon
};

struct Token
{
    TokenKind kind;
    QString text;
};

bool Tokenise(const QString& text, QList<Token>& tokens)
{
    int i = 0;
    while (i < text.size()) {
        const QChar ch = text.at(i);
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            int end = i;
            while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
                ++end;
            tokens.append({TokenKind::Number, text.mid(i, end - i)});
            i = end;
            continue;
        }
        if (ch.isLetter()) {
            int end = i;
            while (end < text.size() && text.at(end).isLetter())
                ++end;
            tokens.append({TokenKind::Word, text.mid(i, end - i)});
            i = end;
            continue;
        }
        if (ch == QLatin1Char(':')) {
            tokens.append({TokenKind::Colon, QString(ch)});
        } else if (ch == QLatin1Char('.') || ch == QLatin1Char('/') || ch == QLatin1Char('-') ||
                   ch == QLatin1Char(',') || ch.isSpace()) {
            tokens.append({TokenKind::Separator, QString(ch)});
        } else {
            return false;
        }
        ++i;
    }
    return true;
}

const char* const MonthNames[] = {
    // German
    "januar", "februar", "märz", "april", "mai", "juni", "juli", "august", "september", "oktober", "november",
    "dezember",
    // English
    "january", "february", "march", "april", "may", "june", "july", "august", "september", "october",
    "november", "december",
    // French
    "janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
    "novembre", "décembre"};

// 1 to 12 for a month name or a start of one of at least three letters; 0 otherwise.
int MonthOfWord(const QString& word)
{
    const QString lower = word.toLower();
    if (lower == QLatin1String("mrz"))
        return 3;
    if (lower.size() < 3)
        return 0;
    for (int i = 0; i < 36; ++i) {
        if (QString::fromUtf8(MonthNames[i]).startsWith(lower))
            return i % 12 + 1;
    }
    return 0;
}

bool IsWeekdayWord(const QString& word)
{
    static const char* const Names[] = {"sunday",   "monday",     "tuesday", "wednesday", "thursday",
                                        "friday",   "saturday",   "sonntag", "montag",    "dienstag",
                                        "mittwoch", "donnerstag", "freitag", "samstag",   "sonnabend"};
    static const char* const Short[] = {"so", "mo", "di", "mi", "do", "fr", "sa"};
    const QString lower = word.toLower();
    for (const char* shortName : Short) {
        if (lower == QLatin1String(shortName))
            return true;
    }
    if (lower.size() < 3)
        return false;
    for (const char* name : Names) {
        if (QLatin1String(name).startsWith(lower))
            return true;
    }
    return false;
}

struct Number
{
    int value;
    int digits;
};

int YearOf(const Number& number)
{
    if (number.digits <= 2)
        return number.value < 30 ? 2000 + number.value : 1900 + number.value;
    return number.value;
}

bool IsYearLike(const Number& number)
{
    return number.digits >= 3 || number.value > 31;
}

} // namespace

OleDateTextResult ReadOleDateText(const CString& text, DWORD flags, DWORD lcid, DATE& value)
{
    QList<Token> tokens;
    if (!Tokenise(text.q().trimmed(), tokens))
        return OleDateTextResult::TypeMismatch;
    const OleDateLocale locale = OleDateLocaleFor(lcid);

    QList<Number> numbers;
    int namedMonth = 0;
    bool hasTime = false;
    int hour = 0, minute = 0, second = 0;
    int designator = 0; // 1 AM, 2 PM
    const auto isColon = [&](int index) {
        return index < tokens.size() && tokens[index].kind == TokenKind::Colon;
    };
    const auto isNumber = [&](int index) {
        return index < tokens.size() && tokens[index].kind == TokenKind::Number;
    };

    for (int i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        switch (token.kind) {
        case TokenKind::Separator:
            break;
        case TokenKind::Colon:
            return OleDateTextResult::TypeMismatch;
        case TokenKind::Number:
            if (token.text.size() > 9)
                return OleDateTextResult::Overflow;
            if (isColon(i + 1)) {
                if (hasTime || !isNumber(i + 2))
                    return OleDateTextResult::TypeMismatch;
                hasTime = true;
                hour = token.text.toInt();
                minute = tokens[i + 2].text.toInt();
                i += 2;
                if (isColon(i + 1)) {
                    if (!isNumber(i + 2))
                        return OleDateTextResult::TypeMismatch;
                    second = tokens[i + 2].text.toInt();
                    i += 2;
                }
                if (tokens[i].text.size() > 2)
                    return OleDateTextResult::Overflow;
                break;
            }
            numbers.append({token.text.toInt(), static_cast<int>(token.text.size())});
            break;
        case TokenKind::Word: {
            const QString upper = token.text.toUpper();
            if (hasTime && designator == 0 &&
                (upper == QLatin1String("AM") || upper == QLatin1String("A") ||
                 (!locale.am.IsEmpty() && upper == locale.am.q().toUpper()))) {
                designator = 1;
                break;
            }
            if (hasTime && designator == 0 &&
                (upper == QLatin1String("PM") || upper == QLatin1String("P") ||
                 (!locale.pm.IsEmpty() && upper == locale.pm.q().toUpper()))) {
                designator = 2;
                break;
            }
            const int month = MonthOfWord(token.text);
            if (month > 0 && namedMonth == 0) {
                namedMonth = month;
                break;
            }
            if (IsWeekdayWord(token.text))
                break;
            return OleDateTextResult::TypeMismatch;
        }
        }
    }

    int year = 0, month = 0, day = 0;
    bool hasDate = true;
    bool mayChangePlaces = false;
    const int currentYear = LocalClockNow().date().year();
    if (namedMonth > 0) {
        month = namedMonth;
        if (numbers.size() == 1) {
            if (IsYearLike(numbers[0])) {
                year = YearOf(numbers[0]);
                day = 1;
            } else {
                day = numbers[0].value;
                year = currentYear;
            }
        } else if (numbers.size() == 2) {
            const bool yearFirst = IsYearLike(numbers[0]) && !IsYearLike(numbers[1]);
            day = numbers[yearFirst ? 1 : 0].value;
            year = YearOf(numbers[yearFirst ? 0 : 1]);
        } else {
            return OleDateTextResult::TypeMismatch;
        }
    } else if (numbers.isEmpty()) {
        if (!hasTime)
            return OleDateTextResult::TypeMismatch;
        hasDate = false;
    } else if (numbers.size() == 1 || numbers.size() > 3) {
        return OleDateTextResult::TypeMismatch;
    } else if (numbers.size() == 2) {
        if (IsYearLike(numbers[1]) || IsYearLike(numbers[0])) {
            const bool yearFirst = IsYearLike(numbers[0]);
            month = numbers[yearFirst ? 1 : 0].value;
            year = YearOf(numbers[yearFirst ? 0 : 1]);
            day = 1;
        } else {
            day = numbers[locale.monthFirst ? 1 : 0].value;
            month = numbers[locale.monthFirst ? 0 : 1].value;
            year = currentYear;
            mayChangePlaces = true;
        }
    } else {
        if (IsYearLike(numbers[0]) || locale.yearFirst) {
            year = YearOf(numbers[0]);
            month = numbers[1].value;
            day = numbers[2].value;
        } else {
            day = numbers[locale.monthFirst ? 1 : 0].value;
            month = numbers[locale.monthFirst ? 0 : 1].value;
            year = YearOf(numbers[2]);
            mayChangePlaces = true;
        }
    }
    if (mayChangePlaces && month > 12 && day >= 1 && day <= 12)
        std::swap(day, month);

    if (designator != 0) {
        if (hour < 1 || hour > 12)
            return OleDateTextResult::Overflow;
        hour = hour % 12 + (designator == 2 ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return OleDateTextResult::Overflow;

    if (flags & VAR_TIMEVALUEONLY)
        hasDate = false;
    if (flags & VAR_DATEVALUEONLY)
        hour = minute = second = 0;

    if (!hasDate) {
        if (!hasTime)
            return OleDateTextResult::TypeMismatch;
        value = (hour * 3600 + minute * 60 + second) / 86400.0;
        return OleDateTextResult::Ok;
    }
    DATE result = 0.0;
    if (!OleDateFromParts(year, month, day, hour, minute, second, result))
        return OleDateTextResult::Overflow;
    value = result;
    return OleDateTextResult::Ok;
}
