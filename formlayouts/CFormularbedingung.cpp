/*
 * Compares two texts for equality or inequality after resolving their placeholders, and reports a
 * failure to a visitor. A check visitor reaches Evaluate through Accept; a condition that fails
 * writes 0 into it, and one that holds leaves it alone, so the caller has to start the result at
 * 1. Properties, placeholders, reset and XML share the table from Fields, while the archive reads
 * and writes the same three members by hand.
 */
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/DefinitionValueText.h"

#include "formlayouts/CCheck_Formularbedingung.h"
#include "formlayouts/FormLayoutLists.h"
#include "formlayouts/ResolvePlaceholders.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "tree/CTreeDocument.h"
#include "tree/CXMLExport.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CFormularbedingung, CTreeEntry, 1)

CFormularbedingung::CFormularbedingung() = default;

CFormularbedingung::~CFormularbedingung() = default;

// The table points at the members themselves. A field added here also needs a place in Serialize,
// which does not use the table.
ElementFields CFormularbedingung::Fields()
{
    using Kind = ElementFieldKind;
    return FormLayoutFields(this, {
                                      {"Text1", true, Kind::Text, &m_Text1, "Text1"},
                                      {"Relation", false, Kind::Integer, &m_Relation, "Relation"},
                                      {"Text2", true, Kind::Text, &m_Text2, "Text2"},
                                  });
}

void CFormularbedingung::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CheckDataNote();
        if (m_StoreVersion != CurrentSchema)
            return;
        StoreElementHead(this, archive, CurrentSchema);
        archive << m_Text1 << m_Relation << m_Text2;
        return;
    }
    LoadElementHead(this, archive, CurrentSchema, m_StoreVersion);
    // The order must match the store branch, since the archive does not name the values.
    archive >> m_Text1 >> m_Relation >> m_Text2;
}

UINT CFormularbedingung::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Formularbedingung_xml");
}

CString CFormularbedingung::GetBezeichnung()
{
    // This shows the raw texts with placeholders unresolved: "a", 1, "b" gives "a <> b". A
    // relation other than 0 or 1 has no sign and gives "a b".
    const char* relation = m_Relation == 0 ? " = " : m_Relation == 1 ? " <> " : " ";
    return m_Text1 + relation + m_Text2;
}

int CFormularbedingung::GetImageIndex()
{
    return g_nImage1094;
}

int CFormularbedingung::IsChildClass(CObject* object)
{
    return dynamic_cast<CFormularbedingung*>(object) ? 1 : 0;
}

void CFormularbedingung::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertDefinitionEntryIntoTree(this, treeControl, parentItem, expand);
}

void CFormularbedingung::ResetToDefaults()
{
    CTreeEntry::ResetToDefaults();
    Fields().ResetToDefaults();
    SetDataNote(nullptr);
}

int CFormularbedingung::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 1;
    const int id = visitor ? visitor->GetClassId() : 0;
    // An id of 0, which a null visitor also gets, must not match either class, because both
    // branches cast and use the visitor.
    if (id != 0 && id == CXMLExport::StaticClassId()) {
        ExportEntryXml(this, static_cast<CXMLExport*>(visitor), {"Text1", "Text2", "DataNoteId"});
        return 1;
    }
    // The outcome stays in the visitor and the visit goes on to the base class, so the return
    // value says nothing about whether the condition holds.
    if (id != 0 && id == CCheck_Formularbedingung::StaticClassId())
        Evaluate(static_cast<CCheck_Formularbedingung*>(visitor));
    return CTreeEntry::Accept(visitor);
}

void CFormularbedingung::Evaluate(CCheck_Formularbedingung* check)
{
    // A relation other than 0 or 1 takes no part in the decision: with relation 2 the result stays
    // as it was, and the condition counts as holding.
    if (!check || (m_Relation != 0 && m_Relation != 1))
        return;
    // Both sides are resolved from this condition and compared as text, not as numbers, so "1" and
    // "1.0" are different.
    const CString left = ResolvePlaceholders(this, m_Text1);
    const CString right = ResolvePlaceholders(this, m_Text2);
    const bool equal = left.Compare(right) == 0;
    // Only 0 is ever written, so a later condition cannot undo an earlier failure. If "[name]"
    // resolves to "x" and the other side is "x", relation 0 leaves the result alone and relation 1
    // sets it to 0.
    if ((m_Relation == 0 && !equal) || (m_Relation == 1 && equal))
        check->SetResult(0);
}

int CFormularbedingung::CanPaste(const QMimeData* data)
{
    // Without a document there is nothing to paste into, and the answer is 0 before any view is
    // refreshed.
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return 0;
    RefreshAllViews(document);
    const UINT format = RegisterClipboardFormat("Formularbedingung_xml");
    // A condition without a parent skips the parent's test, but its own CanAcceptDrop still has to
    // agree.
    if (!format || (GetParent() && !GetParent()->CanAcceptDrop()) || !CanAcceptDrop() ||
        !HasClipboardFormat(data, format))
        return 0;
    // An offered format does not prove readable data, so a condition is actually built from it.
    // The trial object is deleted on return and is not added to any list here.
    std::unique_ptr<CFormularbedingung> trial(CreateFromClipboard(data, this));
    return trial ? 1 : 0;
}

CString CFormularbedingung::GetPropertyValue(const CString& name)
{
    return Fields().Get(name);
}

int CFormularbedingung::SetPropertyValue(const CString& name, const CString& value)
{
    return Fields().Set(name, value) ? 1 : 0;
}

CString CFormularbedingung::ReplacePlaceholders(const CString& text)
{
    return Fields().ReplacePlaceholders(text);
}

int CFormularbedingung::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    Fields().WriteXml(AppendDefinitionElement(this, parentNode, elementName));
    return 1;
}

int CFormularbedingung::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    // The parent is passed along with the element, and a failed load is reported as 0.
    if (!Fields().LoadEntryXml(element, parent))
        return 0;
    return 1;
}

CFormularbedingung* CFormularbedingung::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                                  const CString& elementName,
                                                                  CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CFormularbedingung>(data, format, elementName, parent);
}

CFormularbedingung* CFormularbedingung::CreateFromXmlText(const CString& text, const CString& elementName,
                                                          CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CFormularbedingung>(text, elementName, parent);
}

CFormularbedingung* CFormularbedingung::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    // This format name must equal the one in GetXmlClipboardFormat and CanPaste, or a copied
    // condition would not be found.
    return CreateFromClipboardFormat(data, RegisterClipboardFormat("Formularbedingung_xml"),
                                     "Formularbedingung", parent);
}

std::unique_ptr<NewChildGuard> CFormularbedingung::BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                                 int append)
{
    return BeginNewDefinitionEntry<CFormularbedingung>(parent, listHolder, append);
}

void CFormularbedingung::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CFormularbedingung::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
