/*
 * Serves entries that hold text fields and several child lists, from two tables given at
 * construction. Tree operations, visitors and document changes walk the lists in table order; XML
 * and archive walk the fields the same way. Rows point to the owner's members and lists, so these
 * must outlive the description. The archive methods cover the text fields alone, while the XML
 * methods cover fields and lists in separate calls.
 */
#include "tree/EntryDescription.h"

#include "platform/CArchive.h"
#include "platform/CObArray.h"
#include "tree/CTreeEntry.h"
#include "tree/ChildLists.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"

#include <utility>

namespace {

// A field with schema 0 is never archived. One since 3 is absent from schema 2 and present from 3
// on.
bool InSchema(int sinceSchema, int schema)
{
    return sinceSchema > 0 && schema >= sinceSchema;
}

} // namespace

EntryDescription::EntryDescription(CTreeEntry* entry, std::vector<EntryTextField> fields,
                                   std::vector<EntryChildList> lists, OutsideChild outsideChild)
    : m_Entry(entry), m_Fields(std::move(fields)), m_Lists(std::move(lists)), m_OutsideChild(outsideChild)
{
}

// The first row of that name wins; null can mean an unknown name or a known list that does not
// exist yet.
CObArray* EntryDescription::ChildList(const CString& treeName) const
{
    for (const EntryChildList& list : m_Lists) {
        if (treeName == list.treeName)
            return list.list;
    }
    return nullptr;
}

CString EntryDescription::ChildListName(CObArray* list) const
{
    // Checked first, because a row whose list is still missing would otherwise match null and lend
    // its name.
    if (!list)
        return CString();
    for (const EntryChildList& described : m_Lists) {
        if (described.list == list)
            return described.treeName;
    }
    return CString();
}

CTreeEntry* EntryDescription::PreviousShownChild(CTreeEntry* child) const
{
    std::vector<CObArray*> lists;
    for (const EntryChildList& list : m_Lists)
        lists.push_back(list.list);
    // In this mode the shared function also decides about a child that stands in none of the
    // lists.
    if (m_OutsideChild == OutsideChild::LastShown)
        return ::PreviousShownChild(lists, child);
    // Otherwise the child must first be found in one of the lists. The search then still gets all
    // the lists, not just the one holding the child; a child found nowhere gives null.
    for (CObArray* list : lists) {
        if (!list)
            continue;
        for (CObject* element : *list) {
            if (element == child)
                return ::PreviousShownChild(lists, child);
        }
    }
    return nullptr;
}

void EntryDescription::AcceptChildren(CSpider* visitor) const
{
    for (const EntryChildList& list : m_Lists) {
        if (!list.list)
            continue;
        // The size is read again in each round, so the index stays in range when a visitor
        // shortens the list. If an entry is removed at or before the current index, the next one
        // moves down and is passed over.
        for (int index = 0; index < list.list->GetSize(); ++index) {
            if (auto* entry = dynamic_cast<CTreeEntry*>(list.list->GetAt(index)))
                entry->Accept(visitor);
        }
    }
}

void EntryDescription::AttachDocument(CObject* document) const
{
    for (const EntryChildList& list : m_Lists) {
        if (!list.list)
            continue;
        // Unlike the loop in AcceptChildren, this one runs on iterators, so attaching must not add
        // to or remove from the list.
        for (CObject* element : *list.list) {
            if (auto* entry = dynamic_cast<CTreeEntry*>(element))
                entry->AttachDocument(document);
        }
    }
}

void EntryDescription::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) const
{
    for (const EntryChildList& list : m_Lists)
        m_Entry->InsertListIntoTree(list.list, treeControl, item, flag);
}

void EntryDescription::FreeChildren() const
{
    for (const EntryChildList& list : m_Lists) {
        // Frees the children by way of the shared function of the same name; the leading colons
        // keep the call from finding this method again.
        if (list.list)
            ::FreeChildren(list.list);
    }
}

void EntryDescription::WriteFieldsXml(TiXmlElement* element) const
{
    // The default is passed along here and in LoadFieldsXml. Both must use the same one, or a text
    // left out as default would come back different.
    for (const EntryTextField& field : m_Fields)
        XmlWriteText(element, field.xmlName, *field.value, field.textDefault);
}

void EntryDescription::LoadFieldsXml(TiXmlElement* element) const
{
    for (const EntryTextField& field : m_Fields)
        XmlReadText(element, field.xmlName, *field.value, field.textDefault);
}

void EntryDescription::WriteListsXml(TiXmlElement* element) const
{
    for (const EntryChildList& list : m_Lists)
        WriteChildListXml(element, list.list, list.xmlElement);
}

void EntryDescription::LoadListsXml(TiXmlElement* element, CTreeDocument* document) const
{
    // The element name must be the one WriteListsXml used; m_Entry is passed as the parent for the
    // loaded children.
    for (const EntryChildList& list : m_Lists)
        LoadChildArrayFromXml(element, list.xmlElement, list.list, document, m_Entry, list.elementClass);
}

void EntryDescription::StoreFields(CArchive& archive, int schema) const
{
    // Values follow one another without names, so LoadFields must visit the same rows in the same
    // order. Moving a row, or changing its schema number, breaks existing archives.
    for (const EntryTextField& field : m_Fields) {
        if (InSchema(field.sinceSchema, schema))
            archive << *field.value;
    }
}

void EntryDescription::LoadFields(CArchive& archive, int schema) const
{
    for (const EntryTextField& field : m_Fields) {
        // A field newer than the archive keeps its current value; no default is set here.
        if (InSchema(field.sinceSchema, schema))
            archive >> *field.value;
    }
}
