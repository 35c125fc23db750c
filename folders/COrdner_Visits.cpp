// The visits a folder answers itself on the way down: unmarking, the two search walks and the check
// after a project was opened.

#include "folders/COrdner.h"

#include "folders/FolderHost.h"
#include "options/COptions.h"
#include "resources/StringTable.h"
#include "text/SmallText.h"
#include "tree/CEditEntryScope.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <QRegularExpression>

namespace {

constexpr int ControlSearchMode = 2;

} // namespace

bool COrdner::IsExcludedFromSearch()
{
    return (theOptions.nur_aktuelle_Ordner_anzeigen && m_aktuell == 0) || m_Nicht_bei_der_Suche_einbeziehen;
}

bool COrdner::AnswerOwnVisit(CSpider* visitor)
{
    if (!visitor || !visitor->IsActive())
        return false;
    const int id = visitor->GetClassId();
    int goOn = 1;
    if (id == CspUnselectAll::StaticClassId()) {
        {
            CEditEntryScope edit(this);
            m_markiert = 0;
        }
        if (CTreeDocument* document = FindTreeDocument(this))
            document->SendModifyHint(this, nullptr);
    } else if (id == CspUpdateSearchInfo::StaticClassId()) {
        OnUpdateSearchInfo(static_cast<CspUpdateSearchInfo*>(visitor), goOn);
    } else if (id == CCheckChildren::StaticClassId()) {
        ScanOnCheckChildren();
    } else if (id == CspUpdateSearchInfoFolder::StaticClassId()) {
        OnUpdateSearchInfoFolder(static_cast<CspUpdateSearchInfoFolder*>(visitor), goOn);
    }
    return goOn == 0;
}

int COrdner::OnUpdateSearchInfo(CspUpdateSearchInfo* visitor, int& goOn)
{
    if (IsExcludedFromSearch()) {
        goOn = 0;
        return 1;
    }
    if (visitor->GetMode() == ControlSearchMode && m_Pfad.q().contains(QRegularExpression("[äöüÄÖÜß]")))
        AddSearchHit(CString(), StringTableText(12010), m_Pfad, CString(), this);
    goOn = 1;
    return 1;
}

int COrdner::OnUpdateSearchInfoFolder(CspUpdateSearchInfoFolder* visitor, int& goOn)
{
    if (IsExcludedFromSearch()) {
        goOn = 0;
        return 1;
    }
    CttOrdnername request;
    AcceptToTop(&request);
    const CString names = request.GetResult();
    const CString filter = visitor->GetText();
    if (ContainsNoCase(names, filter) || ContainsNoCase(m_Bezeichner, filter)) {
        // Both parts are put in once, so that a "%1" or "%2" in a name stays as it is.
        AddFolderListEntry(CString(), GetBezeichnung() + " (" + names + ")", this);
    }
    goOn = 1;
    return 1;
}
