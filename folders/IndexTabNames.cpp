#include "folders/IndexTabNames.h"

#include "text/NumberText.h"
#include "text/ValueText.h"

QStringList LetterTabNames()
{
    QStringList names;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        names << QString(QChar(letter));
    return names;
}

QStringList MonthTabNames()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << MonthName(month).q();
    return names;
}

QStringList NumberTabNames(int from, int to, const CString& before, const CString& after)
{
    QStringList names;
    if (from >= to)
        return names;
    const int width = static_cast<int>(QString::number(to).size());
    // Counted in 64 bits, so that a run up to the largest int ends instead of wrapping.
    for (long long number = from; number <= to; ++number)
        names << (before + IntStr(static_cast<int>(number), width) + after).q();
    return names;
}
