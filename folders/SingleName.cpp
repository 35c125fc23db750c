#include "folders/SingleName.h"

#include "files/LogFile.h"
#include "files/PathFunctions.h"

bool IsOneName(const CString& name)
{
    const QString text = name.q();
    return !text.contains('/') && !text.contains('\\') && !text.contains(QChar(0)) && text != "." &&
           text != "..";
}

CString AsOneName(const CString& name, const CString& readerText)
{
    if (IsOneName(name))
        return name;
    const CString safe = MakeSafeName(name);
    WriteLogLine(readerText + " '" + name + "' ist kein einzelner Name; verwendet wird '" + safe + "'.");
    return safe;
}
