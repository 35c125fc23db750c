#pragma once
// A small project for the pane tests: real folders bound to a temporary directory below a project
// root, real document files with their files on disk, the project as the active tree document, and a
// view that counts the hints of each number.

#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "platform/TickCount.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPaneFolderHost.h"
#include "tests/support/TestTreeHost.h"
#include "tree/CJobList.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/CvgJob.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeRequests.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class HintCounter : public CView
{
public:
    void OnUpdate(CView* /*sender*/, LPARAM hint, CObject* /*hintObject*/) override { ++m_Counts[int(hint)]; }
    int Count(int hint) const { return m_Counts.value(hint); }
    QMap<int, int> m_Counts;
};

class PaneProject
{
public:
    PaneProject() : m_Dir(TestEnvironment::TemporaryRoot() + "/panes-XXXXXX")
    {
        m_Top = new COrdner;
        m_Top->SetVerzeichnis(CDirectory(m_Dir.path()));
        m_Top->SetBezeichner("Ablage");
        m_Document.m_Root->AddFolder(m_Top);
        m_Document.AddView(&m_Hints);
        m_TreeHost.activeTreeDocument = [this] { return static_cast<CTreeDocument*>(&m_Document); };
    }
    ~PaneProject()
    {
        m_TreeHost.activeTreeDocument = nullptr;
        SetCurrentTreeEntry(nullptr);
        GetJobList().RemoveAll();
        m_Document.RemoveView(&m_Hints);
    }

    // A subfolder with its directory on disk.
    COrdner* Folder(COrdner* parent, const CString& name)
    {
        COrdner* folder = AddSubfolder(parent, name, name);
        QDir().mkpath(DirectoryOf(folder));
        return folder;
    }
    QString DirectoryOf(CTreeEntry* folder) const
    {
        CttPfadstring request;
        folder->AcceptToTop(&request);
        QString path = request.GetResult().q().replace('\\', '/');
        while (path.endsWith('/'))
            path.chop(1);
        return path;
    }
    // A document of the folder; its file holds the text (no file for a null text).
    CDokumentendatei* Document(COrdner* folder, const CString& title, const CString& fileName,
                               const char* content = "x")
    {
        auto* document = new CDokumentendatei;
        document->SetBezeichnungText(title);
        document->SetDateiname(fileName);
        folder->AppendDocument(document);
        document->AttachDocument(&m_Document);
        if (content)
            Write(DirectoryOf(folder) + "/" + fileName.q(), content);
        return document;
    }
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(content);
    }

    QTemporaryDir m_Dir;
    FolderTestDocument m_Document;
    HintCounter m_Hints;
    COrdner* m_Top = nullptr;
    TestPaneFolderHost m_FolderHost;
    TestTreeHost m_TreeHost;
};

// Makes every queued job due now and gives each a turn; answers the number that ran.
inline int RunDueJobs()
{
    int ran = 0;
    for (int round = GetJobList().GetCount() * 2; round > 0; --round) {
        for (int index = 0; index < GetJobList().GetCount(); ++index)
            GetJobList().GetAt(index)->SetDueTime(GetTickCount64());
        ran += GetJobList().RunStep() ? 1 : 0;
    }
    return ran;
}
