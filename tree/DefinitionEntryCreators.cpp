/*
 * Builds a single entry from XML text and prepares the insertion of a new one. Clipboard data take
 * the same path as plain XML: the text is fetched first, then parsed, searched and loaded in one
 * place. The entry is made last, so a failed parse or search costs no entry. The insertion path
 * makes a missing list, then hands entry, parent and list to a guard that the caller keeps until
 * the insertion is due.
 */
#include "tree/DefinitionEntryCreators.h"

#include "platform/XmlDocument.h"
#include "tree/CTreeEntry.h"

CTreeEntry* CreateDefinitionEntryFromXmlText(const CString& text, const CString& elementName,
                                             CTreeEntry* parent, const NewEntryFunction& create)
{
    if (text.IsEmpty() || elementName.IsEmpty() || !create)
        return nullptr;
    std::unique_ptr<TiXmlDocument> document = ParseXml(text);
    if (!document)
        return nullptr;
    // Direct children of the root are searched: a text whose root itself bears the name, without
    // such a child, gives null.
    TiXmlElement* element = XmlFirstChildElement(XmlRootElement(document.get()), elementName);
    if (!element)
        return nullptr;
    std::unique_ptr<CTreeEntry> entry(create());
    if (!entry)
        return nullptr;
    entry->LoadFromXml(element, parent);
    return entry.release();
}

CTreeEntry* CreateDefinitionEntryFromClipboardFormat(const QMimeData* data, UINT format,
                                                     const CString& elementName, CTreeEntry* parent,
                                                     const NewEntryFunction& create)
{
    if (!data)
        return nullptr;
    return CreateDefinitionEntryFromXmlText(ReadClipboardEntryText(data, format), elementName, parent,
                                            create);
}

std::unique_ptr<NewChildGuard> BeginNewDefinitionEntry(CTreeEntry* newEntry, CTreeEntry* parent,
                                                       CObArray** listHolder, int append)
{
    if (listHolder && !*listHolder)
        *listHolder = new CObArray;
    auto scope =
        std::make_unique<NewChildGuard>(std::unique_ptr<CTreeEntry>(newEntry), parent, listHolder, append);
    scope->SetIndex(0);
    scope->SetAnnounce(1);
    return scope;
}
