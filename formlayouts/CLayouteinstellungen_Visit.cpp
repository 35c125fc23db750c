/*
 * Answers visitors that reach the page settings. The class id picks the case: the XML export is
 * served and ends the visit, the page-settings visitor receives the seven values, and then, as for
 * other visitors, the general entry visit follows.
 */
#include "formlayouts/CLayouteinstellungen.h"

#include "formlayouts/CspSeiteneinstellungen.h"
#include "formlayouts/FormLayoutLists.h"
#include "formlayouts/FormLayoutPaste.h"
#include "tree/CXMLExport.h"

int CLayouteinstellungen::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 1;
    // A null visitor gets id 0, which the tests below exclude, so neither cast is reached with
    // null.
    const int id = visitor ? visitor->GetClassId() : 0;
    if (id != 0 && id == CXMLExport::StaticClassId()) {
        ExportEntryXml(this, static_cast<CXMLExport*>(visitor),
                       {"Start Y", "Abstand unten", "Abstand links", "Abstand rechts", "Spalteneinzug links",
                        "Spalteneinzug rechts", "Zeilenabstand", "DataNoteId"});
        return 1;
    }
    if (id != 0 && id == CspSeiteneinstellungen::StaticClassId()) {
        auto* settings = static_cast<CspSeiteneinstellungen*>(visitor);
        settings->SetStartY(m_StartY);
        settings->SetAbstandUnten(m_AbstandUnten);
        settings->SetAbstandLinks(m_AbstandLinks);
        settings->SetAbstandRechts(m_AbstandRechts);
        settings->SetSpalteneinzugLinks(m_SpalteneinzugLinks);
        settings->SetSpalteneinzugRechts(m_SpalteneinzugRechts);
        settings->SetZeilenabstand(m_Zeilenabstand);
    }
    // Calls CTreeEntry directly, because the frame element's Accept would run the pre-visit a
    // second time.
    return CTreeEntry::Accept(visitor);
}

int CLayouteinstellungen::CanPaste(const QMimeData* data)
{
    return CanPasteDrawingElement(this, data);
}
