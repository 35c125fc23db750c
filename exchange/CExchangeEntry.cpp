#include "exchange/CExchangeEntry.h"

#include "tree/ChildLists.h"
#include "tree/DefinitionEntryOperations.h"
#include "platform/CObArray.h"
#include "tree/ElementFields.h"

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

void CExchangeContainer::ResetToDefaults()
{
    for (const NamedChildList& list : NamedChildLists())
        DeleteListLocked(*list.holder);
    CExchangeEntry::ResetToDefaults();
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
    for (const NamedChildList& list : NamedChildLists()) {
        if (typeName != list.name)
            continue;
        if (!*list.holder)
            *list.holder = new CObArray;
        return *list.holder;
    }
    return nullptr;
}

CString CExchangeContainer::GetChildListName(CObArray* list)
{
    for (const NamedChildList& named : NamedChildLists()) {
        if (list && list == *named.holder)
            return named.name;
    }
    return CString();
}

std::vector<CObArray*> CExchangeContainer::ChildLists()
{
    std::vector<CObArray*> lists;
    for (const NamedChildList& list : NamedChildLists())
        lists.push_back(*list.holder);
    return lists;
}
