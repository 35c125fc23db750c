// The XML form of a binder and its clipboard operations.

#include "folders/CMappe.h"

#include "folders/CMappeneintrag.h"
#include "platform/XmlDocument.h"
#include "tree/EntryClipboardTemplate.h"
#include "tree/EntryDescription.h"
#include "tree/TreeEntryXml.h"

int CMappe::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    // The element is filled completely while it is still detached and joins the parent node last.
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(element, elementName);
    // The same description drives LoadFromXml, so fields and lists are written and read from one
    // definition.
    const EntryDescription description = Description();
    description.WriteFieldsXml(element);
    description.WriteListsXml(element);
    LinkXmlElement(parentNode, element);
    return 1;
}

int CMappe::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    // Without an element the binder stays untouched and 0 tells the caller that nothing was
    // loaded.
    if (!element)
        return 0;
    // The parent is set before FindTreeDocument(this) is called for the lists, so that search
    // starts from a binder that already has its place in the tree.
    SetParentWhileLoading(parent);
    const EntryDescription description = Description();
    description.LoadFieldsXml(element);
    description.LoadListsXml(element, FindTreeDocument(this));
    return 1;
}

CMappe* CMappe::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateEntryFromClipboard<CMappe>(data, parent);
}

bool CanPasteMappe(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry, CTreeEntry* target,
                   int& answer)
{
    return CanPasteEntryFromDataObject<CMappe>(data, document, entry, target,
                                               RegisterClipboardFormat("Mappe_xml"), answer);
}

int CMappe::CanPaste(const QMimeData* data)
{
    return CanPasteOwnClass<CMappe>(this, data, GetXmlClipboardFormat());
}

// Effect and document are ignored. Unlike PasteFromClipboard this sends no notification; the
// caller only learns from the 1 that an entry was pasted.
int CMappe::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteEntryBehindOf<CMappe>(data, this) ? 1 : 0;
}

void CMappe::PasteFromClipboard()
{
    // Observers are told only after a successful paste, so data that yields no binder causes no
    // refresh.
    if (PasteEntryBehindOf<CMappe>(SystemClipboardData(), this))
        NotifyObservers(this);
}

void CMappe::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}
