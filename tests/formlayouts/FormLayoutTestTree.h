#pragma once
// A small tree for the form-layout tests: a container that holds an element list "Berichtelement" as a
// form layout does, a document that owns it, and a view that records the hints it receives.

#include "platform/CObArray.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CView.h"

#include <QList>
#include <QString>

class TestElementContainer : public CTreeEntry
{
public:
    ~TestElementContainer() override;

    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void AttachDocument(CObject* object) override;
    int IsChildClass(CObject* object) override;
    CString GetBezeichnung() override { return "Formular"; }
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;

    // Appends the element to the list (made on first use) and links it to the container.
    template <class Element> Element* Add(Element* element)
    {
        AdoptChild(std::unique_ptr<CTreeEntry>(element), &m_Elemente);
        return element;
    }

    CObArray* m_Elemente = nullptr;
};

struct SeenHint
{
    LPARAM number = 0;
    QString kind;
    CTreeEntry* entry = nullptr;
};

class TestHintView : public CView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    QList<SeenHint> m_Hints;
};

class TestLayoutDocument : public CTreeDocument
{
public:
    TestLayoutDocument();
    ~TestLayoutDocument() override;

    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override;
    void SetRootEntry(CTreeEntry* entry) override;

    TestElementContainer* m_Root = nullptr;
    TestHintView m_View;
};
