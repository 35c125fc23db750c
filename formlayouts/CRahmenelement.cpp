/*
 * Implements the frame element, whose only own data is the data note. Storing, property access,
 * export and XML loading therefore deal with that note alone, and derived entries add their values
 * around these methods. Creation and removal go to helpers shared with other definition entries.
 */
#include "formlayouts/CRahmenelement.h"

#include "formlayouts/DefinitionValueText.h"
#include "formlayouts/FormLayoutLists.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "tree/CXMLExport.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CRahmenelement, CTreeEntry, 1)

CRahmenelement::CRahmenelement() = default;

CRahmenelement::~CRahmenelement() = default;

// The schema read goes to m_FrameStoreVersion, apart from the store version that the page settings
// keep for their own part.
void CRahmenelement::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
        StoreElementHead(this, archive, CurrentSchema);
    else
        LoadElementHead(this, archive, CurrentSchema, m_FrameStoreVersion);
}

UINT CRahmenelement::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Rahmenelement_xml");
}

int CRahmenelement::GetImageIndex()
{
    return g_nImage1094;
}

// Derived entries call this first and then set their own defaults.
void CRahmenelement::ResetToDefaults()
{
    CTreeEntry::ResetToDefaults();
    SetDataNote(nullptr);
}

int CRahmenelement::Accept(CSpider* visitor)
{
    // A refused pre-visit ends with 0 before the visitor is looked at.
    if (!PreAccept(visitor))
        return 0;
    if (visitor && visitor->GetClassId() == CXMLExport::StaticClassId()) {
        ExportEntryXml(this, static_cast<CXMLExport*>(visitor), {"DataNoteId"});
        return 1;
    }
    return CTreeEntry::Accept(visitor);
}

void CRahmenelement::InsertIntoTree(CTreeCtrlEx* /*treeControl*/, QTreeWidgetItem* /*parentItem*/,
                                    int /*expand*/)
{
}

// Only "DataNoteId" is known, with case mattering; any other name gives an empty text.
CString CRahmenelement::GetPropertyValue(const CString& name)
{
    return name == "DataNoteId" ? DataNoteIdText(this) : CString();
}

// No property can be set by name, not even "DataNoteId", which can be read.
int CRahmenelement::SetPropertyValue(const CString& /*name*/, const CString& /*value*/)
{
    return 0;
}

int CRahmenelement::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    AppendDefinitionElement(this, parentNode, elementName);
    return 1;
}

// Shared with derived entries, which call it after their own null check; the element must not be
// null here.
void CRahmenelement::LoadFrameXml(TiXmlElement* element, CTreeEntry* parent)
{
    ReadDataNoteIdAttribute(this, element);
    SetParentWhileLoading(parent);
}

int CRahmenelement::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    // Without an element neither the note id nor the parent link is changed.
    if (!element)
        return 0;
    LoadFrameXml(element, parent);
    return 1;
}

CRahmenelement* CRahmenelement::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                          const CString& elementName, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CRahmenelement>(data, format, elementName, parent);
}

CRahmenelement* CRahmenelement::CreateFromXmlText(const CString& text, const CString& elementName,
                                                  CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CRahmenelement>(text, elementName, parent);
}

int CRahmenelement::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
