// The XML form of a binder item and its clipboard operations.

#include "folders/CMappeneintrag.h"

#include "platform/XmlDocument.h"
#include "tree/EntryClipboardTemplate.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"

// Writes the base class part first, then the three texts. The element is linked to the parent node
// only when complete.
int CMappeneintrag::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(element, elementName);
    XmlWriteText(element, "Bezeichnung", m_Bezeichnung, CString());
    XmlWriteText(element, "Kommentar", m_Kommentar, CString());
    XmlWriteText(element, "Dateiname", m_Dateiname, CString());
    LinkXmlElement(parentNode, element);
    return 1;
}

int CMappeneintrag::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    // A missing element returns 0 before anything is touched, so parent and texts keep their old
    // values.
    if (!element)
        return 0;
    SetParentWhileLoading(parent);
    // The texts are found by name, so these names must equal those in WriteXml. No schema number
    // is checked here, unlike in Serialize.
    XmlReadText(element, "Bezeichnung", m_Bezeichnung, CString());
    XmlReadText(element, "Kommentar", m_Kommentar, CString());
    XmlReadText(element, "Dateiname", m_Dateiname, CString());
    return 1;
}

CMappeneintrag* CMappeneintrag::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateEntryFromClipboard<CMappeneintrag>(data, parent);
}

// A free function, so it can be asked when no item exists yet. It therefore registers the format
// by name instead of calling GetXmlClipboardFormat; registering a known name again yields the same
// number.
bool CanPasteMappeneintrag(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry,
                           CTreeEntry* target, int& answer)
{
    return CanPasteEntryFromDataObject<CMappeneintrag>(data, document, entry, target,
                                                       RegisterClipboardFormat("Mappeneintrag_xml"), answer);
}

// The item is itself the target here, and the format is the one GetXmlClipboardFormat reports.
int CMappeneintrag::CanPaste(const QMimeData* data)
{
    return CanPasteOwnClass<CMappeneintrag>(this, data, GetXmlClipboardFormat());
}

// Returns 1 only when an entry was really pasted; notifying observers is left to the caller.
int CMappeneintrag::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteEntryBehindOf<CMappeneintrag>(data, this) ? 1 : 0;
}

void CMappeneintrag::PasteFromClipboard()
{
    // Takes the data from the system clipboard and notifies only if a new item came out of it.
    if (PasteEntryBehindOf<CMappeneintrag>(SystemClipboardData(), this))
        NotifyObservers(this);
}

void CMappeneintrag::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}
