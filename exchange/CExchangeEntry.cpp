#include "exchange/CExchangeEntry.h"

#include "exchange/ExchangeChildLists.h"
#include "formlayouts/DefinitionEntryOperations.h"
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
    return LastShownBefore(ChildLists(), child);
}
