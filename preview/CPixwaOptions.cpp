/*
 * Sorts file names by their last extension into office documents and Outlook messages, and finds
 * the LibreOffice program. The three tests share one comparison in lower case, while the program's
 * path comes from the settings first and from the search path second.
 */
#include "preview/CPixwaOptions.h"

#include "files/CFileSystem.h"
#include "options/COptions.h"

#include <QStandardPaths>
#include <initializer_list>

namespace {

// The last extension of the name in lower case, without any ".".
CString PlainExtension(const CString& fileName)
{
    CFileSystem fileSystem;
    CString extension = fileSystem.GetExtension(fileName);
    extension.MakeLower();
    // The candidate lists hold bare extensions, so a dot left in would make every comparison fail:
    // "Brief.DOCX" has to arrive as "docx".
    extension.Replace(".", "");
    return extension;
}

bool ExtensionIsOneOf(const CString& fileName, std::initializer_list<const char*> extensions)
{
    const CString extension = PlainExtension(fileName);
    for (const char* candidate : extensions) {
        if (extension == candidate)
            return true;
    }
    return false;
}

} // namespace

bool CPixwaOptions::IsOfficeDocument(const CString& fileName)
{
    return ExtensionIsOneOf(fileName, {"ods", "odt", "doc", "docx", "xls", "xlsx"});
}

bool CPixwaOptions::IsMicrosoftOfficeDocument(const CString& fileName)
{
    return ExtensionIsOneOf(fileName, {"doc", "docx", "xls", "xlsx"});
}

bool CPixwaOptions::IsOutlookMessage(const CString& fileName)
{
    return ExtensionIsOneOf(fileName, {"msg"});
}

CFilename CPixwaOptions::GetDefaultLibreOfficePath()
{
    // A configured value is returned without a check that the file exists; the search runs only
    // when the setting is empty.
    const CString configured = theOptions.GetLibreOffice();
    if (!configured.IsEmpty())
        return CFilename(configured);
    return CFilename(CString(QStandardPaths::findExecutable("soffice")));
}
