#pragma once
// A project for the project tests: a document that owns a real project root, a view that records the
// hints it receives, and the settings and hooks the tests change, given back when the fixture ends.

#include "options/COptions.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/support/TestFolderHost.h"
#include "tree/CTreeDocument.h"
#include "tree/CView.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class RecordingView : public CView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    int Count(const QString& kind, CTreeEntry* entry) const;

    // "Modify", "Delete", "AddBehind", "AddChild", "Mark" (with the value) and the entry named.
    QList<QPair<QString, CTreeEntry*>> m_Hints;
};

class ProjectTestDocument : public CTreeDocument
{
public:
    ProjectTestDocument();
    ~ProjectTestDocument() override;

    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override;
    void SetRootEntry(CTreeEntry* entry) override;

    // A directory entry bound to the path, appended to the project without announcing it.
    CVerzeichnis* AddDirectory(const QString& path, const CString& name = CString());

    CProjekt* m_Root = nullptr;
    RecordingView m_View;
};

// The settings the project code reads, the capture state and a folder host with a main frame, restored
// at the end.
class ProjectSettingsScope
{
public:
    ProjectSettingsScope();
    ~ProjectSettingsScope();
    ProjectSettingsScope(const ProjectSettingsScope&) = delete;
    ProjectSettingsScope& operator=(const ProjectSettingsScope&) = delete;

private:
    COptions m_Saved;
    TestFolderHost m_FolderHost;
};

// An empty file (with its folders) at the path.
void TouchFile(const QString& path, const QByteArray& bytes = QByteArray());
