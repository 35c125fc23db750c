#pragma once
// The base of the text export and import entries: their properties and "[name]" placeholders come from
// their field table, and they stand in the project tree as every definition entry does. A container
// among them describes its child lists in one table (name, element class, XML element, the archive
// schemas that hold the list); its archive form, XML lists, visits, copies of children, data-note
// checks, tree items and the freeing of its children follow from that table.

#include "tree/CTreeEntry.h"

#include <vector>

class CArchive;
class CObArray;
class ElementFields;
class TiXmlElement;
class TiXmlNode;
struct CRuntimeClass;

class CExchangeEntry : public CTreeEntry
{
public:
    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    // The fields take their defaults and the data note goes.
    void ResetToDefaults() override;
    // The entry's element with its fields; false without a parent node.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    // The data note's number, the parent and the fields; false for a missing element.
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;

protected:
    virtual ElementFields Fields() = 0;
    // The entry's element, appended to the parent node, with its fields; null without a parent node.
    TiXmlElement* AppendFieldsXml(TiXmlNode* parentNode, const CString& elementName);
};

class CExchangeContainer : public CExchangeEntry
{
public:
    // The archive head, the fields that the schema holds, then each child list that the schema holds,
    // in table order; a loaded list keeps only the entries of its element class. A schema outside 1 to
    // the newest is refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;
    // The fields, then each list's children under its element name.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    // As every exchange entry, then each list from the child elements of its element name; an element
    // that makes no entry of the list's element class is skipped.
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    // The generic visits, the entry's own answer (VisitSelf), then the entries of each list's element
    // class, list after list, then the base.
    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    // A copy of an entry that the container takes as a child and that is of a list's element class
    // becomes, as an entry of its own class, the first of that list; anything else gives null.
    CTreeEntry* InsertCopyAsChild(CTreeEntry* entry) override;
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
    // One child list of the entry.
    struct ChildList
    {
        const char* name;                  // in the tree (GetChildList)
        CObArray** holder;                 // the list may be missing (null)
        const CRuntimeClass* elementClass; // what the list holds and visitors reach
        const char* xmlElement;            // the element name of each child in the XML form
        int sinceSchema;                   // the archive holds the list from this schema on...
        int withoutSchema = 0;             // ...except in this one
    };
    // The child lists in the order the tree shows them.
    virtual std::vector<ChildList> ChildListTable() = 0;

    // The start of the archive form.
    struct ArchiveHead
    {
        int newestSchema;
        int* storeVersion; // the schema that Serialize writes
        int noteSchema;    // the first schema that holds the data note
    };
    virtual ArchiveHead ArchiveForm() = 0;
    // The entry's own answer to a visitor, between the generic visits and its children; none here.
    virtual void VisitSelf(CSpider* /*visitor*/) {}

    // Frees the children of every list and the lists, in table order; the destructors call it.
    void FreeChildLists();
    std::vector<CObArray*> ChildLists();
};
