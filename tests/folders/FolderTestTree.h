#pragma once
// A small project for the folder tests: a root that is a project's root (of the run-time class
// "CProjekt"; the project root lies above the folders), a document that owns it, and a view that records
// the hints it receives.

#include "folders/COrdner.h"
#include "platform/CObArray.h"
#include "tree/CTreeDocument.h"
#include "tree/CView.h"

#include <QList>
#include <QString>

class MockProjekt : public CTreeEntry
{
    DECLARE_DYNAMIC(MockProjekt)
public:
    MockProjekt() = default;
    ~MockProjekt() override;

    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    CObArray* GetChildList(const CString& typeName) override;
    void AttachDocument(CObject* object) override;
    // Records the class id of every request that reaches the root.
    int AcceptToTop(CToTop* request) override;
    bool IsProject() const override { return true; }

    // Appends a top-level folder bound to the directory.
    COrdner* AddFolder(COrdner* folder);

    CObArray m_Ordner;
    QList<int> m_ReachedRequests;
};

class MockRecordingView : public CView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    // "Modify", "Delete", "AddBehind", "AddChild", "Mark" with the entry named.
    QList<QPair<QString, CTreeEntry*>> m_Hints;
};

class FolderTestDocument : public CTreeDocument
{
public:
    FolderTestDocument();
    ~FolderTestDocument() override;

    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override;
    void SetRootEntry(CTreeEntry* entry) override;

    MockProjekt* m_Root = nullptr;
    MockRecordingView m_View;
};

// A folder with the display name and path, appended below the parent folder.
COrdner* AddSubfolder(COrdner* parent, const CString& pfad, const CString& bezeichner = CString());
