/*
 * Finds the regional settings for a locale name, or for the one the environment gives. A name is
 * first brought into the form "de-DE", then looked up in the fixed table, and only then handed to
 * Qt; a name that leads nowhere ends at the first table row. Nothing is cached, so UserLocaleInfo
 * reads the environment again at each call.
 */
#include "platform/CLocaleInfo.h"

#include <QByteArray>
#include <QLocale>

namespace {

struct LocaleRow
{
    const char* name;
    char16_t decimal;
    char16_t group;
    const char* shortDate;
    const char* timeFormat;
    int firstDayOfWeek;
    int firstWeekOfYear;
};

// The values the system gives for the locales the program is used in.
const LocaleRow Rows[] = {
    {"de-DE", u',', u'.', "dd.MM.yyyy", "HH:mm:ss", 0, 2},
    {"en-US", u'.', u',', "M/d/yyyy", "h:mm:ss tt", 6, 0},
    {"en-GB", u'.', u',', "dd/MM/yyyy", "HH:mm:ss", 0, 2},
    {"fr-FR", u',', u'\u00A0', "dd/MM/yyyy", "HH:mm:ss", 0, 2},
};

// Cuts the encoding and the modifier and uses a hyphen: "de_DE.UTF-8" and "de_DE@euro" both become
// "de-DE". A value such as ".UTF-8" becomes empty, which the callers treat as no locale.
QString NormalisedName(const QString& value)
{
    QString name = value.trimmed();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    if (at >= 0)
        name.truncate(at);
    name.replace(QLatin1Char('_'), QLatin1Char('-'));
    return name;
}

CLocaleInfo FromRow(const LocaleRow& row)
{
    CLocaleInfo info;
    info.name = row.name;
    info.decimalSeparator = QChar(row.decimal);
    info.groupSeparator = QChar(row.group);
    info.shortDate = row.shortDate;
    info.timeFormat = row.timeFormat;
    info.firstDayOfWeek = row.firstDayOfWeek;
    info.firstWeekOfYear = row.firstWeekOfYear;
    return info;
}

CLocaleInfo FromQt(const QString& name)
{
    const QLocale locale(name);
    CLocaleInfo info;
    info.name = name;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Qt gives the separators as strings, while the record holds one character each; an empty
    // string would have no character to take.
    info.decimalSeparator = decimal.isEmpty() ? QChar('.') : decimal.at(0);
    info.groupSeparator = group.isEmpty() ? QChar(',') : group.at(0);
    info.shortDate = locale.dateFormat(QLocale::ShortFormat);
    info.timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Qt counts Monday as 1 and Sunday as 7, the record 0 to 6: Monday gives (1 + 6) % 7 = 0,
    // Sunday (7 + 6) % 7 = 6.
    info.firstDayOfWeek = (static_cast<int>(locale.firstDayOfWeek()) + 6) % 7;
    // The United States rule where the week starts on Sunday, the ISO rule elsewhere.
    info.firstWeekOfYear = locale.firstDayOfWeek() == Qt::Sunday ? 0 : 2;
    return info;
}

} // namespace

CLocaleInfo LocaleInfoFor(const CString& localeName)
{
    const QString name = NormalisedName(localeName.q());
    // The comparison ignores case and the record takes its name from the row, so "DE-de" comes
    // back as "de-DE".
    for (const LocaleRow& row : Rows) {
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return FromRow(row);
    }
    // The fallback is the first row by position, so de-DE has to stay at the head of the table.
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return FromRow(Rows[0]);
    const QLocale locale(name);
    // QLocale falls back to the C locale for a name it does not know, which is how an unknown name
    // is noticed here.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return FromRow(Rows[0]);
    return FromQt(name);
}

CString UserLocaleTagFromEnvironment()
{
    // The first variable with a value decides, and the later ones are not asked: LC_ALL "C" with
    // LANG "fr_FR.UTF-8" gives de-DE. An unset and an empty variable are both passed over.
    for (const char* variable : {"VELK_LOCALE", "LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (value.isEmpty())
            continue;
        const QString name = NormalisedName(QString::fromLocal8Bit(value));
        if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return CString("de-DE");
        return CString(name);
    }
    return CString("de-DE");
}

CLocaleInfo UserLocaleInfo()
{
    return LocaleInfoFor(UserLocaleTagFromEnvironment());
}
