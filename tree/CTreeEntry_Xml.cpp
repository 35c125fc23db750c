// The XML form of entries and their child lists.

#include "tree/TreeEntryXml.h"

#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeEntryHooks.h"

#include <memory>

namespace {

// Written only when an entry's type differs from its element name. On reading, a missing attribute
// means that the list name is the type.
const CString kTypeOfAttribute = "TypeOf";
const CString kRootElement = "Root";

} // namespace

// The base writes nothing and reports success, so ToXmlText of a plain entry holds just the root
// element.
int CTreeEntry::WriteXml(TiXmlNode* /*parentNode*/, const CString& /*elementName*/)
{
    return 1;
}

int CTreeEntry::LoadFromXml(TiXmlElement* /*element*/, CTreeEntry* /*parent*/)
{
    return 1;
}

int CTreeEntry::CanPaste(const QMimeData* /*dropTarget*/)
{
    return 0;
}

CString CTreeEntry::ToXmlText()
{
    TiXmlDocument document;
    AppendXmlDeclaration(&document);
    TiXmlElement* root = AppendXmlElement(&document, kRootElement);
    WriteXml(root, GetTypeName());
    return PrintXml(&document);
}

int CTreeEntry::FillDataSource(QMimeData* dataSource)
{
    if (!dataSource)
        return 0;
    return SetClipboardFormatText(dataSource, GetXmlClipboardFormat(), ToXmlText()) ? 1 : 0;
}

// An entry of type X in a list named Y becomes an element Y with TypeOf set to X. If both names
// are equal, the attribute is left out. The caller owns the element until it links it into a
// document.
TiXmlElement* NewEntryElement(CTreeEntry* entry, const CString& elementName)
{
    auto* element = new TiXmlElement(ToXmlString(elementName));
    if (entry && elementName != entry->GetTypeName())
        SetXmlAttribute(element, kTypeOfAttribute, entry->GetTypeName());
    return element;
}

// The list name becomes the element name of each child, which is what ReadChildEntriesFromXml
// later searches for. Objects that aren't entries are skipped.
void WriteChildListXml(TiXmlElement* element, CObArray* list, const CString& listName)
{
    if (!element || !list)
        return;
    for (CObject* object : *list) {
        if (auto* child = dynamic_cast<CTreeEntry*>(object))
            child->WriteXml(element, listName);
    }
}

// Builds one entry for each matching element and hands its ownership to take. Elements with an
// unknown type, or a type the parent refuses, are skipped and the rest are still read.
void ReadChildEntriesFromXml(TiXmlElement* parentElement, const CString& listName, CTreeDocument* document,
                             CTreeEntry* parentEntry,
                             const std::function<void(std::unique_ptr<CTreeEntry>)>& take)
{
    if (!parentElement)
        return;
    for (TiXmlElement* element = XmlFirstChildElement(parentElement, listName); element;
         element = XmlNextSiblingElement(element, listName)) {
        CString typeName = GetXmlAttribute(element, kTypeOfAttribute);
        if (typeName.IsEmpty())
            typeName = listName;
        std::unique_ptr<CTreeEntry> entry(CreateTreeEntryByTypeName(typeName));
        if (!entry)
            continue;
        // The text may come from the clipboard: a class the parent does not hold never enters its list.
        if (parentEntry && !parentEntry->IsChildClass(entry.get()))
            continue;
        // The entry is filled and attached to the document before take sees it, so take gets a
        // finished entry that is in no list yet.
        entry->LoadFromXml(element, parentEntry);
        entry->AttachDocument(document);
        entry->ResetFormPage();
        take(std::move(entry));
    }
}

// Replaces the list and doesn't merge: the old children are deleted first, even if the XML holds
// no matching element. If an argument is missing, the list stays as it was.
void LoadChildArrayFromXml(TiXmlElement* parentElement, const CString& listName, CObArray* list,
                           CTreeDocument* document, CTreeEntry* parentEntry)
{
    if (!parentElement || !list || !parentEntry)
        return;
    FreeChildren(list);
    ReadChildEntriesFromXml(
        parentElement, listName, document, parentEntry, [&](std::unique_ptr<CTreeEntry> entry) {
            // Keep, because the entry already has its document from the reading step. AdoptChild
            // calls OnInserted only for Attach, so it is called here.
            parentEntry->AdoptChild(std::move(entry), list, {.link = ChildLink::Keep})->OnInserted();
        });
}
