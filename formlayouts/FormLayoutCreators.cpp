/*
 * Builds a form-layout entry from XML text that is given directly or read from clipboard data. The
 * entry is created only after the text has parsed and the named element has been found under the
 * root, so bad input answers null without calling the create function.
 */
#include "formlayouts/FormLayoutCreators.h"

#include "platform/XmlDocument.h"
#include "tree/CTreeEntry.h"

CTreeEntry* CreateFormLayoutEntryFromXmlText(const CString& text, const CString& elementName,
                                             CTreeEntry* parent, const NewEntryFunction& create)
{
    if (text.IsEmpty() || elementName.IsEmpty() || !create)
        return nullptr;
    std::unique_ptr<TiXmlDocument> document = ParseXml(text);
    if (!document)
        return nullptr;
    TiXmlElement* element = XmlFirstChildElement(XmlRootElement(document.get()), elementName);
    if (!element)
        return nullptr;
    // The unique_ptr frees the new entry should LoadFromXml throw; on success release passes the
    // ownership to the caller.
    std::unique_ptr<CTreeEntry> entry(create());
    if (!entry)
        return nullptr;
    entry->LoadFromXml(element, parent);
    return entry.release();
}

CTreeEntry* CreateFormLayoutEntryFromClipboardFormat(const QMimeData* data, UINT format,
                                                     const CString& elementName, CTreeEntry* parent,
                                                     const NewEntryFunction& create)
{
    if (!data)
        return nullptr;
    return CreateFormLayoutEntryFromXmlText(ReadClipboardEntryText(data, format), elementName, parent,
                                            create);
}
