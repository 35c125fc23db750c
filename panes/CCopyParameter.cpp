/*
 * Moves the copy settings between the object's fields and the settings section: Load expands the
 * directory's placeholders on the way in, and Save writes the current values back.
 */
#include "panes/CCopyParameter.h"

#include "files/ProgramFolder.h"
#include "options/AppProfile.h"

IMPLEMENT_SERIAL(CCopyParameter, CObject, 1)

namespace {

const char* const kSection = "CCopyParameter";

} // namespace

void CCopyParameter::Serialize(CArchive& /*archive*/) {}

void CCopyParameter::Reset()
{
    m_Directory = CDirectory();
    m_CopyRelatedDocumentsCompletely = 0;
}

CCopyParameter* CCopyParameter::Clone()
{
    return new CCopyParameter;
}

CString ExpandCopyDirectory(CString text, const CString& programFolder)
{
    // Both placeholders include the double quotes at their ends.
    text.Replace("\" + pp + \"", programFolder);
    text.Replace("\"+TARGETDIR+\"", programFolder);
    return text;
}

void CCopyParameter::Load()
{
    m_Directory =
        CDirectory(ExpandCopyDirectory(GetProfileString(kSection, "Verzeichnis", ""), GetProgramFolder()));
    // A missing setting reads as N and gives 0; text other than exactly N gives 1.
    m_CopyRelatedDocumentsCompletely =
        GetProfileString(kSection, "CopyRelatedDocumentsCompletely", "N") == CString("N") ? 0 : 1;
}

void CCopyParameter::Save()
{
    // After a Load the placeholders are already replaced, so the stored text is then the expanded
    // path.
    WriteProfileString(kSection, "Verzeichnis", m_Directory);
    WriteProfileString(kSection, "CopyRelatedDocumentsCompletely",
                       m_CopyRelatedDocumentsCompletely ? "Y" : "N");
}
