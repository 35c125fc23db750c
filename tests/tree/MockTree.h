#pragma once
// A small project tree for the tree tests: entries with two child lists ("Ordner" and "Dokument"), a
// document that owns the root, and a view that records every hint it receives.

#include "platform/CObArray.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CView.h"

#include <QList>
#include <QString>

#include <map>

class MockTreeEntry : public CTreeEntry
{
public:
    explicit MockTreeEntry(const CString& name = CString());
    ~MockTreeEntry() override;

    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void AttachDocument(CObject* object) override;
    CString GetBezeichnung() override { return m_Name; }
    CString GetPropertyValue(const CString& name) override;
    // Each "[name]" of m_Properties becomes its value.
    CString ReplacePlaceholders(const CString& text) override;
    CInterface* GetInterface(int id) override;
    int IsShownInTree() override { return m_Shown; }

    // Appends the child to the named list ("Ordner" or "Dokument") and links it to this entry.
    MockTreeEntry* AddChild(const CString& listName, MockTreeEntry* child);

    CString m_Name;
    int m_Shown = 1;
    std::map<CString, CString> m_Properties;
    std::map<int, CInterface*> m_Offered;
    CObArray m_Ordner;
    CObArray m_Dokument;
};

class MockTreeDocument : public CTreeDocument
{
public:
    MockTreeDocument();
    ~MockTreeDocument() override;

    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override;
    void AcceptAlongPath(const CString& path, CSpider* visitor) override;
    void SetRootEntry(CTreeEntry* entry) override;
    // Hands out its counter (starting at 1) and counts on; records the numbers passed to CheckID.
    int NextDataNoteNumber() override { return m_NextNumber++; }
    void CheckID(int number) override;

    CTreeEntry* m_Root = nullptr;
    int m_NextNumber = 1;
    QList<int> m_CheckedIds;
};

struct RecordedHint
{
    LPARAM number = 0;
    CView* sender = nullptr;
    QString kind;
    CTreeEntry* entry = nullptr;  // the entry, new entry or new child
    CTreeEntry* parent = nullptr; // parent of hints 2 and 3
    CTreeEntry* predecessor = nullptr;
    int select = 0;
    int activate = 0;
    CView* target = nullptr;
};

class MockRecordingView : public CView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    QList<RecordedHint> m_Hints;
    bool m_ThrowOnRefresh = false;
};

// Root "Projekt" with the lists "Ordner" (Akten, with a document Brief below it; Rechnungen) and
// "Dokument" (Notiz), attached to the document.
struct MockProject
{
    MockProject();

    MockTreeDocument document;
    MockTreeEntry* root;
    MockTreeEntry* akten;
    MockTreeEntry* brief;
    MockTreeEntry* rechnungen;
    MockTreeEntry* notiz;
};
