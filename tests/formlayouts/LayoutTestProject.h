#pragma once
// A small project for the tests of form layouts: a root that holds layouts (and any other entries) in
// one list, a document that owns it and tells the tree when it closes, and a view that records hints.
// Entries are made by type name through the registered run-time classes, as the program does.

#include "tests/formlayouts/FormLayoutTestTree.h"

class TestLayoutHolder : public CTreeEntry
{
public:
    ~TestLayoutHolder() override;

    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    void AttachDocument(CObject* object) override;
    int IsChildClass(CObject* /*object*/) override { return 1; }
    CString GetPropertyValue(const CString& name) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;

    template <class Entry> Entry* Add(Entry* entry)
    {
        AdoptChild(std::unique_ptr<CTreeEntry>(entry), &m_Entries);
        return entry;
    }

    CObArray* m_Entries = nullptr;
    // Answered as properties by name; counted per request.
    QMap<QString, QString> m_Values;
    QMap<QString, int> m_Asked;
};

class TestLayoutProject : public CTreeDocument
{
public:
    TestLayoutProject();
    // Closes first, so that no entry walks a tree that is being freed.
    ~TestLayoutProject() override;

    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override;

    TestLayoutHolder* m_Root = nullptr;
    TestHintView m_View;
    int m_DeletedVisits = 0;
    QList<CTreeEntry*> m_DeletedNamed;
};

// Makes entries by type name from the registered classes ("C" + type name).
void RegisterTestEntryFactory();
