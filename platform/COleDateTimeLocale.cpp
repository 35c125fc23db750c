/*
 * Builds the picture, designator and reading-order record that date formatting works from. An
 * identifier is looked up in a small table, with the user's locale as the fallback; time pictures
 * of locales outside the table are then translated from Qt's notation, and the field order is
 * derived from the short date picture.
 */
#include "platform/COleDateTimeLocale.h"

#include "platform/CLocaleInfo.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

struct LocaleId
{
    DWORD lcid;
    const char* name;
};

const LocaleId Ids[] = {{1031, "de-DE"}, {1033, "en-US"}, {2057, "en-GB"}, {1036, "fr-FR"}};

bool IsTableLocale(const CString& name)
{
    for (const LocaleId& id : Ids) {
        if (name.q().compare(QLatin1String(id.name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Qt's pictures of other locales name AM/PM "AP" and the time zone "t"; the system's name the
// designator "tt" and show no time zone.
CString SystemTimePicture(const CString& qtPicture)
{
    QString picture = qtPicture.q();
    picture.replace(QLatin1String("AP"), QLatin1String("tt"));
    picture.replace(QLatin1String("ap"), QLatin1String("tt"));
    // Removes only a t with no t beside it, so the "tt" just put in survives. "h:mm:ss AP t"
    // becomes "h:mm:ss tt t", and after this and the trim "h:mm:ss tt".
    picture.replace(QRegularExpression(QStringLiteral("(?<!t)t(?!t)")), QString());
    return CString(picture.trimmed());
}

} // namespace

OleDateLocale OleDateLocaleFor(DWORD lcid)
{
    CLocaleInfo info;
    bool found = false;
    for (const LocaleId& id : Ids) {
        if (id.lcid == lcid) {
            info = LocaleInfoFor(id.name);
            found = true;
        }
    }
    if (!found)
        info = UserLocaleInfo();

    OleDateLocale locale;
    locale.shortDate = info.shortDate;
    // Decided by the locale's name, not the identifier, so a user locale that is in the table also
    // keeps its picture unchanged.
    locale.timeFormat = IsTableLocale(info.name) ? info.timeFormat : SystemTimePicture(info.timeFormat);
    locale.firstDayOfWeek = info.firstDayOfWeek;
    locale.firstWeekOfYear = info.firstWeekOfYear;
    // Runs on the translated picture; without a designator in it am and pm stay empty.
    if (locale.timeFormat.Find('t') >= 0) {
        const QLocale qtLocale(info.name.q());
        locale.am = qtLocale.amText();
        locale.pm = qtLocale.pmText();
    }
    const QString& picture = locale.shortDate.q();
    const qsizetype day = picture.indexOf(QLatin1Char('d'));
    const qsizetype month = picture.indexOf(QLatin1Char('M'));
    const qsizetype year = picture.indexOf(QLatin1Char('y'));
    // A missing letter has index -1 and must not count as first. "M/d/yyyy" has month 0 before day
    // 2; "yyyy-MM-dd" sets both flags.
    locale.monthFirst = month >= 0 && day >= 0 && month < day;
    locale.yearFirst = year >= 0 && (day < 0 || year < day) && (month < 0 || year < month);
    return locale;
}
