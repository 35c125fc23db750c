/*
 * Every entry here answers through the table that its class returns from Fields(): property
 * access, placeholders, defaults and XML all go through it. A container adds a second table,
 * ChildListTable(), and loops over its rows for storing, loading, XML, visits, copies and freeing,
 * so a new row takes part in all of them. Storing and loading walk the rows in the same order with
 * the same schema test, which keeps reads in step with writes. Loading from XML runs the entry's
 * own step first and goes on to the lists only if that succeeds.
 */
#include "exchange/CExchangeEntry.h"

#include "exchange/ExchangeArchive.h"
#include "platform/CArchive.h"
#include "platform/CObArray.h"
#include "tree/CTreeDocument.h"
#include "tree/ChildLists.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"
#include "tree/TreeEntryXml.h"

CString CExchangeEntry::GetPropertyValue(const CString& name)
{
    return Fields().Get(name);
}

int CExchangeEntry::SetPropertyValue(const CString& name, const CString& value)
{
    return Fields().Set(name, value) ? 1 : 0;
}

CString CExchangeEntry::ReplacePlaceholders(const CString& text)
{
    return Fields().ReplacePlaceholders(text);
}

void CExchangeEntry::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertDefinitionEntryIntoTree(this, treeControl, parentItem, expand);
}

void CExchangeEntry::ResetToDefaults()
{
    Fields().ResetToDefaults();
    SetDataNote(nullptr);
}

TiXmlElement* CExchangeEntry::AppendFieldsXml(TiXmlNode* parentNode, const CString& elementName)
{
    // A null element is passed on to the caller: WriteXml turns it into 0, and the container uses
    // the element itself as the parent of its children.
    TiXmlElement* element = AppendDefinitionElement(this, parentNode, elementName);
    if (element)
        Fields().WriteXml(element);
    return element;
}

int CExchangeEntry::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    return AppendFieldsXml(parentNode, elementName) ? 1 : 0;
}

int CExchangeEntry::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!Fields().LoadEntryXml(element, parent))
        return 0;
    return 1;
}

namespace {

// With sinceSchema 3 and withoutSchema 6, schemas 3, 4, 5 and 7 hold the list while 2 and 6 do
// not. A withoutSchema left at 0 excludes no schema from 1 upwards.
bool HoldsList(int schema, int sinceSchema, int withoutSchema)
{
    return schema >= sinceSchema && schema != withoutSchema;
}

} // namespace

void CExchangeContainer::Serialize(CArchive& archive)
{
    const ArchiveHead head = ArchiveForm();
    if (archive.IsStoring()) {
        // Read once, so that the head, the fields and the lists are all written for the same
        // schema.
        const int schema = *head.storeVersion;
        StoreElementHead(this, archive, schema, head.noteSchema);
        Fields().Store(archive, schema);
        for (const ChildList& list : ChildListTable()) {
            if (HoldsList(schema, list.sinceSchema, list.withoutSchema))
                StoreExchangeList(this, archive, *list.holder);
        }
        return;
    }
    // The schema returned here, not the one used for storing, selects the fields and lists below,
    // so an older archive is read in its own layout.
    const int schema = LoadElementHead(this, archive, head.newestSchema, *head.storeVersion, head.noteSchema);
    Fields().Load(archive, schema);
    for (const ChildList& list : ChildListTable()) {
        if (HoldsList(schema, list.sinceSchema, list.withoutSchema))
            LoadExchangeList(this, archive, *list.holder, list.elementClass);
    }
}

int CExchangeContainer::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = AppendFieldsXml(parentNode, elementName);
    if (!element)
        return 0;
    for (const ChildList& list : ChildListTable())
        WriteChildListXml(element, *list.holder, list.xmlElement);
    return 1;
}

int CExchangeContainer::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!CExchangeEntry::LoadFromXml(element, parent))
        return 0;
    CTreeDocument* document = FindTreeDocument(this);
    // The address of the list pointer is passed, not the list, because the list may still be
    // missing at this point.
    for (const ChildList& list : ChildListTable())
        LoadChildListFromXml(element, list.xmlElement, list.holder, document, this, list.elementClass);
    return 1;
}

int CExchangeContainer::Accept(CSpider* visitor)
{
    // A 0 from PreAccept ends the visit before the entry's own answer, the children and the base
    // get their turn.
    if (!PreAccept(visitor))
        return 0;
    VisitSelf(visitor);
    for (const ChildList& list : ChildListTable())
        AcceptEach(*list.holder, visitor, list.elementClass);
    return CTreeEntry::Accept(visitor);
}

// Unlike Accept, this runs neither PreAccept nor VisitSelf, so the container does not give its own
// answer here.
int CExchangeContainer::AcceptChildren(CSpider* visitor)
{
    for (const ChildList& list : ChildListTable())
        AcceptEach(*list.holder, visitor, list.elementClass);
    return CTreeEntry::AcceptChildren(visitor);
}

CTreeEntry* CExchangeContainer::InsertCopyAsChild(CTreeEntry* entry)
{
    if (!entry || !IsChildClass(entry))
        return nullptr;
    // The first row whose element class fits takes the copy. IsKindOf also matches derived
    // classes, so a row for a base class placed earlier would win over a more specific one.
    for (const ChildList& list : ChildListTable()) {
        if (!entry->IsKindOf(list.elementClass))
            continue;
        // The copy is of the entry's own class: a supplement stays the kind it is.
        auto* copy = static_cast<CTreeEntry*>(entry->GetRuntimeClass()->CreateObject());
        if (!copy)
            return nullptr;
        // The data is copied between the start of the insertion and Finish, so the new entry is
        // already filled when the insertion is completed.
        std::unique_ptr<NewChildGuard> scope = BeginNewDefinitionEntry(copy, this, list.holder, 0);
        copy->CopyDataFrom(entry, 0);
        scope->Finish();
        return copy;
    }
    return nullptr;
}

void CExchangeContainer::ResetToDefaults()
{
    FreeChildLists();
    CExchangeEntry::ResetToDefaults();
}

// The rows come from a virtual call, so a destructor must run this in a class where the table is
// still available, as ~CExport does. In the destructor of CExchangeContainer itself the call would
// reach the pure virtual ChildListTable.
void CExchangeContainer::FreeChildLists()
{
    for (const ChildList& list : ChildListTable())
        DeleteListLocked(*list.holder);
}

void CExchangeContainer::CheckDataNotes()
{
    CheckDataNote();
    for (CObArray* list : ChildLists())
        CheckDataNotesEach(list);
}

void CExchangeContainer::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    for (CObArray* list : ChildLists())
        AttachEach(list, object);
}

void CExchangeContainer::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    for (CObArray* list : ChildLists())
        InsertShownIntoTree(list, treeControl, item, flag);
}

CTreeEntry* CExchangeContainer::GetPreviousShownChild(CTreeEntry* child)
{
    return PreviousShownChild(ChildLists(), child);
}

CObArray* CExchangeContainer::GetChildList(const CString& typeName)
{
    for (const ChildList& list : ChildListTable()) {
        if (typeName != list.name)
            continue;
        // The new list is stored through the holder, so the entry's own pointer refers to it and
        // later calls return the same list.
        if (!*list.holder)
            *list.holder = new CObArray;
        return *list.holder;
    }
    return nullptr;
}

CString CExchangeContainer::GetChildListName(CObArray* list)
{
    for (const ChildList& named : ChildListTable()) {
        // Without the test for null, a null argument would equal the first missing list and return
        // its name.
        if (list && list == *named.holder)
            return named.name;
    }
    return CString();
}

// Missing lists stay in the result as null, so its positions match the table rows and the callers
// pass those nulls on.
std::vector<CObArray*> CExchangeContainer::ChildLists()
{
    std::vector<CObArray*> lists;
    for (const ChildList& list : ChildListTable())
        lists.push_back(*list.holder);
    return lists;
}
