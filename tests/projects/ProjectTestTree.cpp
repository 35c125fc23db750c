/*
 * Gives the project tests a small working tree: a document that owns its root and passes hints on
 * to a view which notes them as pairs of kind and entry. Tests build the tree with AddDirectory,
 * run project code and then ask Count how often a hint named an entry. Separately, the settings
 * scope has to be created before a test changes the options, as it copies them at the start and
 * writes them back at the end.
 */
#include "tests/projects/ProjectTestTree.h"

#include "capture/CaptureState.h"
#include "tree/CTreeAddBehind.h"
#include "tree/CTreeAddChild.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeMark.h"
#include "tree/CTreeModify.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

void RecordingView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* hintObject)
{
    if (auto* modify = dynamic_cast<CTreeModify*>(hintObject))
        m_Hints.append({"Modify", modify->GetEntry()});
    else if (auto* removed = dynamic_cast<CTreeDelete*>(hintObject))
        m_Hints.append({"Delete", removed->GetEntry()});
    else if (auto* behind = dynamic_cast<CTreeAddBehind*>(hintObject))
        m_Hints.append({"AddBehind", behind->GetNewEntry()});
    else if (auto* child = dynamic_cast<CTreeAddChild*>(hintObject))
        m_Hints.append({"AddChild", child->GetNewChild()});
    else if (auto* mark = dynamic_cast<CTreeMark*>(hintObject))
        m_Hints.append({"Mark", mark->GetEntry()});
}

int RecordingView::Count(const QString& kind, CTreeEntry* entry) const
{
    int count = 0;
    for (const auto& [name, named] : m_Hints)
        count += name == kind && named == entry ? 1 : 0;
    return count;
}

ProjectTestDocument::ProjectTestDocument()
{
    // The document must not delete itself when its last view goes: its destructor removes the
    // view, and tests keep it on the stack.
    m_bAutoDelete = FALSE;
    AddView(&m_View);
    SetRootEntry(new CProjekt);
}

ProjectTestDocument::~ProjectTestDocument()
{
    RemoveView(&m_View);
    delete m_Root;
}

void ProjectTestDocument::Accept(CSpider* visitor)
{
    if (m_Root)
        m_Root->Accept(visitor);
}

// The cast is unchecked, so the entry has to be a CProjekt; null leaves the document without a
// root.
void ProjectTestDocument::SetRootEntry(CTreeEntry* entry)
{
    m_Root = static_cast<CProjekt*>(entry);
    if (m_Root)
        m_Root->AttachDocument(this);
}

CVerzeichnis* ProjectTestDocument::AddDirectory(const QString& path, const CString& name)
{
    auto* directory = new CVerzeichnis;
    directory->Set_Verzeichnis(CString(path));
    directory->SetBezeichnungText(name);
    directory->AttachDocument(this);
    m_Root->AppendDirectory(directory, 0);
    return directory;
}

ProjectSettingsScope::ProjectSettingsScope() : m_Saved(theOptions)
{
    m_FolderHost.showMainFrameCaptionText = [](const CString&) {};
    EndMultiPageCapture();
}

ProjectSettingsScope::~ProjectSettingsScope()
{
    theOptions = m_Saved;
    EndMultiPageCapture();
}

void TouchFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion leaves only this function; the calling test runs on, already marked as
    // failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}
