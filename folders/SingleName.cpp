/*
 * Decides whether a text can stand as a single name and, where it cannot, puts the result of
 * MakeSafeName in its place and logs both forms.
 */
#include "folders/SingleName.h"

#include "files/LogFile.h"
#include "files/PathFunctions.h"

bool IsOneName(const CString& name)
{
    // Asked for every document an info file holds: one look at each unit.
    const QString& text = name.q();
    const qsizetype size = text.size();
    const QChar* units = text.constData();
    for (qsizetype index = 0; index < size; ++index) {
        const char16_t unit = units[index].unicode();
        if (unit == u'/' || unit == u'\\' || unit == 0)
            return false;
    }
    // An empty name has size 0, so no unit is read here and it counts as one name; "..." does too.
    const bool dots = (size == 1 || size == 2) && units[0] == u'.' && units[size - 1] == u'.';
    return !dots;
}

CString AsOneName(const CString& name, const CString& readerText)
{
    if (IsOneName(name))
        return name;
    const CString safe = MakeSafeName(name);
    WriteLogLine(readerText + " '" + name + "' ist kein einzelner Name; verwendet wird '" + safe + "'.");
    return safe;
}
