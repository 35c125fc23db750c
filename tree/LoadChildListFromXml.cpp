// Child lists read from XML, checked against the class the list holds.

#include "files/LogFile.h"
#include "platform/XmlDocument.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeEntryXml.h"

#include <memory>
#include <string>

namespace {

// A new entry of the element's type ("TypeOf", else the list name), or null when that type makes no
// entry of the list's class. The text may come from the clipboard or a file: nothing else enters.
std::unique_ptr<CTreeEntry> CreateListElement(TiXmlElement* element, const CString& listName,
                                              const CRuntimeClass* elementClass)
{
    CString typeName = GetXmlAttribute(element, "TypeOf");
    if (typeName.IsEmpty())
        typeName = listName;
    std::unique_ptr<CTreeEntry> entry(CreateTreeEntryByTypeName(typeName));
    if (entry && (!elementClass || entry->IsKindOf(elementClass)))
        return entry;
    WriteLogLine("XML: Element <" + listName + "> vom Typ '" + typeName +
                 "' passt nicht in die Liste und wird übergangen.");
    return nullptr;
}

} // namespace

void LoadChildArrayFromXml(TiXmlElement* parentElement, const CString& listName, CObArray* list,
                           CTreeDocument* document, CTreeEntry* parentEntry,
                           const CRuntimeClass* elementClass)
{
    if (!list)
        return;
    LoadChildListFromXml(parentElement, listName, &list, document, parentEntry, elementClass);
}

void LoadChildListFromXml(TiXmlElement* parentElement, const CString& listName, CObArray** holder,
                          CTreeDocument* document, CTreeEntry* parentEntry, const CRuntimeClass* elementClass)
{
    if (!parentElement || !holder || !parentEntry)
        return;
    if (*holder)
        FreeChildren(*holder);

    // The name in TinyXML's form once, not per element; an empty name takes elements of any name.
    const std::string name = ToXmlString(listName);
    const auto next = [&name](TiXmlElement* element) {
        return name.empty() ? element->NextSiblingElement() : element->NextSiblingElement(name);
    };
    for (TiXmlElement* element = XmlFirstChildElement(parentElement, listName); element;
         element = next(element)) {
        std::unique_ptr<CTreeEntry> entry = CreateListElement(element, listName, elementClass);
        if (!entry)
            continue;
        entry->LoadFromXml(element, parentEntry);
        entry->AttachDocument(document);
        entry->ResetFormPage();
        parentEntry->AdoptChild(std::move(entry), holder, {.link = ChildLink::Keep})->OnInserted();
    }
}
