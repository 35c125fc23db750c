// The locale record: the program's own table, names from the environment, and Qt's data elsewhere.

#include "platform/CLocaleInfo.h"

#include <gtest/gtest.h>

TEST(CLocaleInfoTest, TableOfTheProgramsLocales)
{
    struct Case
    {
        const char* name;
        const char* expectedName;
        // A char16_t because the French group separator is the no-break space U+00A0, which is no
        // single char in UTF-8.
        char16_t decimal;
        char16_t group;
        const char* shortDate;
        int firstDay;
        int firstWeek;
    };
    // An encoding such as .UTF-8 or a modifier such as @euro is cut off and the underscore becomes
    // a hyphen. "C" and the empty name lead to de-DE.
    const Case cases[] = {
        {"de-DE", "de-DE", u',', u'.', "dd.MM.yyyy", 0, 2},
        {"de_DE.UTF-8", "de-DE", u',', u'.', "dd.MM.yyyy", 0, 2},
        {"en_US.UTF-8", "en-US", u'.', u',', "M/d/yyyy", 6, 0},
        {"en-GB", "en-GB", u'.', u',', "dd/MM/yyyy", 0, 2},
        {"fr_FR@euro", "fr-FR", u',', u'\u00A0', "dd/MM/yyyy", 0, 2},
        {"C", "de-DE", u',', u'.', "dd.MM.yyyy", 0, 2},
        {"", "de-DE", u',', u'.', "dd.MM.yyyy", 0, 2},
    };
    for (const Case& testCase : cases) {
        const CLocaleInfo info = LocaleInfoFor(testCase.name);
        EXPECT_EQ(info.name, testCase.expectedName) << testCase.name;
        EXPECT_EQ(info.decimalSeparator, QChar(testCase.decimal)) << testCase.name;
        EXPECT_EQ(info.groupSeparator, QChar(testCase.group)) << testCase.name;
        EXPECT_EQ(info.shortDate, testCase.shortDate) << testCase.name;
        EXPECT_EQ(info.firstDayOfWeek, testCase.firstDay) << testCase.name;
        EXPECT_EQ(info.firstWeekOfYear, testCase.firstWeek) << testCase.name;
    }
    // The decimal point shows that the region counts: falling back to the language alone would
    // give the comma of de-DE.
    const CLocaleInfo swiss = LocaleInfoFor("de_CH.UTF-8");
    EXPECT_EQ(swiss.name, "de-CH");
    EXPECT_EQ(swiss.decimalSeparator, QChar('.'));
}

TEST(CLocaleInfoTest, EnvironmentNamesTheUserLocale)
{
    const QByteArray saved = qgetenv("VELK_LOCALE");
    qputenv("VELK_LOCALE", "en_GB.UTF-8");
    EXPECT_EQ(UserLocaleTagFromEnvironment(), "en-GB");
    EXPECT_EQ(UserLocaleInfo().shortDate, "dd/MM/yyyy");
    qunsetenv("VELK_LOCALE");
    const QByteArray lcAll = qgetenv("LC_ALL");
    const QByteArray lcTime = qgetenv("LC_TIME");
    const QByteArray lang = qgetenv("LANG");
    // By POSIX rules LC_ALL goes before LC_TIME, so it must be gone before the next variables can
    // be tested one after the other.
    qunsetenv("LC_ALL");
    qputenv("LC_TIME", "fr_FR.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    EXPECT_EQ(UserLocaleTagFromEnvironment(), "fr-FR");
    qunsetenv("LC_TIME");
    EXPECT_EQ(UserLocaleTagFromEnvironment(), "en-US");
    qunsetenv("LANG");
    // With none of the four variables set, German is the default.
    EXPECT_EQ(UserLocaleTagFromEnvironment(), "de-DE");
    auto restore = [](const char* name, const QByteArray& value) {
        // qgetenv returns a null array for an unset variable, so a variable that was set but empty
        // stays distinct from one that was not there.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("LC_ALL", lcAll);
    restore("LC_TIME", lcTime);
    restore("LANG", lang);
    restore("VELK_LOCALE", saved);
    // Reads the restored environment, so it passes only where the settings of the test run itself
    // lead to de-DE.
    EXPECT_EQ(UserLocaleInfo().name, "de-DE");
}
