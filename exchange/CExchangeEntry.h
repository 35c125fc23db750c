#pragma once
// The base of the text export and import entries: their properties and "[name]" placeholders come from
// their field table, and they stand in the project tree as every definition entry does. A container
// among them shows, visits and checks the child lists it names, one after the other.

#include "tree/CTreeEntry.h"

#include <vector>

class CObArray;
class ElementFields;

class CExchangeEntry : public CTreeEntry
{
public:
    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    // The fields take their defaults and the data note goes.
    void ResetToDefaults() override;

protected:
    virtual ElementFields Fields() = 0;
};

class CExchangeContainer : public CExchangeEntry
{
public:
    // Frees the children of every list first.
    void ResetToDefaults() override;
    // The entry's own data note, then those of each list.
    void CheckDataNotes() override;
    void AttachDocument(CObject* object) override;
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    // The list of that name, created when missing; null for a name the entry has no list of.
    CObArray* GetChildList(const CString& typeName) override;
    // Empty for a list that is not the entry's.
    CString GetChildListName(CObArray* list) override;

protected:
    struct NamedChildList
    {
        const char* name;
        CObArray** holder;
    };
    // The child lists in the order the tree shows them, by name; a list may be missing (null).
    virtual std::vector<NamedChildList> NamedChildLists() = 0;
    std::vector<CObArray*> ChildLists();
};
