/*
 * Contributes one further column of the row, with a prefix in front, as a piece of text. PartOf
 * computes that piece, while the rest makes the entry a member of the definition tree: storing and
 * loading, visiting, deleting and creating from the clipboard. Fields is the one list of stored
 * settings, and Serialize works through it after the element head.
 */
#include "exchange/CZusatzspalte.h"

#include "exchange/ExchangeArchive.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CZusatzspalte, CTreeEntry, 1)

ElementFields CZusatzspalte::Fields()
{
    return ElementFields(
        this,
        {
            TextField("Spaltenname in Textdatei", &m_SpaltennameInTextdatei, "Spaltenname_in_Textdatei", 1),
            IntegerField("Spalte in Textdatei", &m_SpalteInTextdatei, "Spalte_in_Textdatei", 1),
            TextField("Prefix", &m_Prefix, "Prefix", 1),
        });
}

// The head comes first in both directions. Loading depends on this order, because the head yields
// the schema number by which the fields are then read.
void CZusatzspalte::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        StoreElementHead(this, archive, m_StoreVersion);
        Fields().Store(archive, m_StoreVersion);
        return;
    }
    const int schema = LoadElementHead(this, archive, CurrentSchema, m_StoreVersion);
    Fields().Load(archive, schema);
}

UINT CZusatzspalte::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Zusatzspalte_xml");
}

CString CZusatzspalte::GetBezeichnung()
{
    return "Zusatzspalte";
}

int CZusatzspalte::GetImageIndex()
{
    return g_nImage1094;
}

// A refusal by PreAccept ends the visit with 0, and the base class's Accept is not called.
int CZusatzspalte::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    return CTreeEntry::Accept(visitor);
}

// Accepts this class and classes derived from it; a null object gives 0.
int CZusatzspalte::IsChildClass(CObject* object)
{
    return object && object->IsKindOf(RUNTIME_CLASS(CZusatzspalte)) ? 1 : 0;
}

// With prefix "-" and column 2, the row "A", "17" gives "-17". Without a chosen column the result
// is empty and the prefix is dropped too.
CString CZusatzspalte::PartOf(const CStringArray& row) const
{
    if (m_SpalteInTextdatei < 1)
        return CString();
    // Column numbers start at 1 and the array at 0. A row that is too short counts as an empty
    // column, so column 5 of a row with three gives the prefix alone.
    const CString column =
        m_SpalteInTextdatei <= row.GetSize() ? row.GetAt(m_SpalteInTextdatei - 1) : CString();
    return m_Prefix + column;
}

int CZusatzspalte::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}

CZusatzspalte* CZusatzspalte::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                        const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CZusatzspalte>(data, format, elementName, parent);
}

CZusatzspalte* CZusatzspalte::CreateFromXmlText(const CString& text, const CString& elementName,
                                                CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CZusatzspalte>(text, elementName, parent);
}

// Uses the same format name as GetXmlClipboardFormat; the two literals must stay equal for copied
// entries to be found when pasting.
CZusatzspalte* CZusatzspalte::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Zusatzspalte_xml"), "Zusatzspalte",
                                     parent);
}
