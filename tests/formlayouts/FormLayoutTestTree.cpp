/*
 * Supplies the tree that the form-layout tests run against: a document owning one container, and a
 * view that keeps a record of the hints it is sent. Visitors and the document link enter at the
 * document and pass through the container to the elements in its list. A test can therefore check
 * a command in two places, the list and the recorded hints. Deletion runs the same way down: the
 * document deletes the container, the container its elements.
 */
#include "tests/formlayouts/FormLayoutTestTree.h"

#include "formlayouts/DrawingElementClasses.h"
#include "tree/CTreeAddBehind.h"
#include "tree/CTreeAddChild.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeMark.h"
#include "tree/CTreeModify.h"
#include "tree/DefinitionEntryOperations.h"

TestElementContainer::~TestElementContainer()
{
    if (!m_Elemente)
        return;
    for (CObject* element : *m_Elemente)
        delete element;
    delete m_Elemente;
}

int TestElementContainer::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

int TestElementContainer::AcceptChildren(CSpider* visitor)
{
    if (m_Elemente) {
        for (CObject* element : *m_Elemente)
            static_cast<CTreeEntry*>(element)->Accept(visitor);
    }
    return CTreeEntry::AcceptChildren(visitor);
}

CObArray* TestElementContainer::GetChildList(const CString& typeName)
{
    return typeName == "Berichtelement" ? m_Elemente : nullptr;
}

CString TestElementContainer::GetChildListName(CObArray* list)
{
    // The null test is needed because m_Elemente is itself null until the first Add: a null list
    // would otherwise compare equal and get a name.
    return list && list == m_Elemente ? "Berichtelement" : CString();
}

void TestElementContainer::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    if (!m_Elemente)
        return;
    for (CObject* element : *m_Elemente)
        static_cast<CTreeEntry*>(element)->AttachDocument(object);
}

int TestElementContainer::IsChildClass(CObject* object)
{
    return IsDrawingElementClass(object) ? 1 : 0;
}

void TestElementContainer::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    InsertListIntoTree(m_Elemente, treeControl, item, flag);
}

void TestElementContainer::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertDefinitionEntryIntoTree(this, treeControl, parentItem, expand);
}

void TestHintView::OnUpdate(CView* /*sender*/, LPARAM hint, CObject* hintObject)
{
    SeenHint seen;
    seen.number = hint;
    // A dynamic_cast of null gives null, so a hint sent without an object passes through all
    // branches and is recorded by its number alone, with an empty kind.
    if (auto* modify = dynamic_cast<CTreeModify*>(hintObject)) {
        seen.kind = "Modify";
        seen.entry = modify->GetEntry();
    } else if (auto* removed = dynamic_cast<CTreeDelete*>(hintObject)) {
        seen.kind = "Delete";
        seen.entry = removed->GetEntry();
    } else if (auto* behind = dynamic_cast<CTreeAddBehind*>(hintObject)) {
        seen.kind = "AddBehind";
        seen.entry = behind->GetNewEntry();
    } else if (auto* child = dynamic_cast<CTreeAddChild*>(hintObject)) {
        seen.kind = "AddChild";
        seen.entry = child->GetNewChild();
    } else if (auto* mark = dynamic_cast<CTreeMark*>(hintObject)) {
        seen.kind = "Mark";
        seen.entry = mark->GetEntry();
    }
    m_Hints.append(seen);
}

TestLayoutDocument::TestLayoutDocument()
{
    // In MFC a document with this flag set deletes itself when its last view goes; the destructor
    // below removes m_View, so the flag has to be off.
    m_bAutoDelete = FALSE;
    AddView(&m_View);
    SetRootEntry(new TestElementContainer);
}

TestLayoutDocument::~TestLayoutDocument()
{
    // The view is a member and dies before the base-class part of the document, which would
    // otherwise still list it.
    RemoveView(&m_View);
    delete m_Root;
}

void TestLayoutDocument::Accept(CSpider* visitor)
{
    if (m_Root)
        m_Root->Accept(visitor);
}

void TestLayoutDocument::SetRootEntry(CTreeEntry* entry)
{
    m_Root = static_cast<TestElementContainer*>(entry);
    if (m_Root)
        m_Root->AttachDocument(this);
}
