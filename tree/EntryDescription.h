#pragma once
// One entry class described once, over one entry's members: its text fields (property name, XML
// element, default, the archive schema that brought each) and its child lists (tree name, element
// class, XML element, schema). The properties by name, the XML form of the fields and lists, the fields
// of a linear archive schema, the child-list lookup by name and the walks over the children follow from
// it. A schema whose layout is not linear stays with the entry, written by hand around the same table.
// Texts are child elements of the entry's XML element and are not written at their default.

#include "platform/CString.h"

#include <vector>

class CArchive;
class CObArray;
class CObject;
class CSpider;
class CTreeCtrlEx;
class CTreeDocument;
class CTreeEntry;
class QTreeWidgetItem;
class TiXmlElement;
struct CRuntimeClass;

struct EntryTextField
{
    const char* name; // the property name, compared exactly
    CString* value;
    const char* xmlName;
    CString textDefault = {};
    int sinceSchema = 1; // the archive schema that brought the field; 0: not in the archive
};

struct EntryChildList
{
    const char* treeName; // the name GetChildList answers to
    CObArray* list;
    const CRuntimeClass* elementClass; // what the list takes from XML
    const char* xmlElement;
    int sinceSchema = 1;
};

// What the previous shown child is for a child that is in none of the lists.
enum class OutsideChild
{
    LastShown, // the last shown entry of all the lists
    None       // null
};

class EntryDescription
{
public:
    EntryDescription(CTreeEntry* entry, std::vector<EntryTextField> fields, std::vector<EntryChildList> lists,
                     OutsideChild outsideChild = OutsideChild::LastShown);

    const std::vector<EntryTextField>& Fields() const { return m_Fields; }
    const std::vector<EntryChildList>& Lists() const { return m_Lists; }

    // Null for a name no list has.
    CObArray* ChildList(const CString& treeName) const;
    // Empty for null and for a list that is none of these.
    CString ChildListName(CObArray* list) const;
    // The last shown entry before the child in the lists taken as one sequence; null when there is none.
    CTreeEntry* PreviousShownChild(CTreeEntry* child) const;

    // Every tree entry of the lists, in order, accepts the visitor; an exception ends the walk and
    // reaches the caller.
    void AcceptChildren(CSpider* visitor) const;
    // Every tree entry of the lists gets the document.
    void AttachDocument(CObject* document) const;
    // Each list through the entry's InsertListIntoTree.
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) const;
    // Frees the entries of every list; the lists stay.
    void FreeChildren() const;

    void WriteFieldsXml(TiXmlElement* element) const;
    // A missing element gives the default.
    void LoadFieldsXml(TiXmlElement* element) const;
    void WriteListsXml(TiXmlElement* element) const;
    // Each list takes exactly the elements that make an entry of its element class.
    void LoadListsXml(TiXmlElement* element, CTreeDocument* document) const;

    // The fields that the schema holds, in table order.
    void StoreFields(CArchive& archive, int schema) const;
    void LoadFields(CArchive& archive, int schema) const;

private:
    CTreeEntry* m_Entry;
    std::vector<EntryTextField> m_Fields;
    std::vector<EntryChildList> m_Lists;
    OutsideChild m_OutsideChild;
};
