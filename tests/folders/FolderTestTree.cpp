/*
 * Gives the folder tests a small live tree: a document owns a project root, the root owns its
 * top-level folders, and a view joined to the document logs the hint types it knows. Folders enter
 * through AddFolder or AddSubfolder, which link a folder to its parent first and attach it to the
 * document afterwards. A visitor given to the document passes on to the root, whose folders take
 * it before the base class does.
 */
#include "tests/folders/FolderTestTree.h"

#include "tree/CToTop.h"
#include "tree/CTreeAddBehind.h"
#include "tree/CTreeAddChild.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeMark.h"
#include "tree/CTreeModify.h"

CRuntimeClass MockProjekt::classMockProjekt = {"CProjekt", static_cast<int>(sizeof(MockProjekt)), 0xFFFF,
                                               nullptr, RUNTIME_CLASS(CTreeEntry)};

CRuntimeClass* MockProjekt::GetRuntimeClass() const
{
    return RUNTIME_CLASS(MockProjekt);
}

namespace {

[[maybe_unused]] const bool registeredProjekt = RegisterRuntimeClass(RUNTIME_CLASS(MockProjekt));

} // namespace

MockProjekt::~MockProjekt()
{
    // The array holds plain pointers, so emptying it alone would leak the folders.
    for (CObject* folder : m_Ordner)
        delete folder;
    m_Ordner.RemoveAll();
}

int MockProjekt::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

int MockProjekt::AcceptChildren(CSpider* visitor)
{
    for (int index = 0; index < m_Ordner.GetSize(); ++index)
        static_cast<CTreeEntry*>(m_Ordner.GetAt(index))->Accept(visitor);
    return CTreeEntry::AcceptChildren(visitor);
}

CObArray* MockProjekt::GetChildList(const CString& typeName)
{
    return typeName == "Ordner" ? &m_Ordner : nullptr;
}

void MockProjekt::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    for (CObject* folder : m_Ordner)
        static_cast<CTreeEntry*>(folder)->AttachDocument(object);
}

int MockProjekt::AcceptToTop(CToTop* request)
{
    if (request)
        m_ReachedRequests.append(request->GetClassId());
    return CTreeEntry::AcceptToTop(request);
}

COrdner* MockProjekt::AddFolder(COrdner* folder)
{
    AdoptChild(std::unique_ptr<CTreeEntry>(folder), &m_Ordner, {.link = ChildLink::Keep});
    folder->AttachDocument(GetOwnDocument());
    return folder;
}

void MockRecordingView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* hintObject)
{
    // A null hint or one of another type fails all the casts and is dropped. For the two
    // insertions the new entry is logged, not its neighbour or parent.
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

FolderTestDocument::FolderTestDocument()
{
    // The document is a plain object of the test, so it must not delete itself when its last view
    // is removed.
    m_bAutoDelete = FALSE;
    AddView(&m_View);
    SetRootEntry(new MockProjekt);
}

FolderTestDocument::~FolderTestDocument()
{
    // The view is a member and dies before the base class part, which must not be left with a
    // pointer to it.
    RemoveView(&m_View);
    delete m_Root;
}

void FolderTestDocument::Accept(CSpider* visitor)
{
    if (m_Root)
        m_Root->Accept(visitor);
}

void FolderTestDocument::SetRootEntry(CTreeEntry* entry)
{
    // The cast is unchecked: an entry other than null has to be a MockProjekt.
    m_Root = static_cast<MockProjekt*>(entry);
    if (m_Root)
        m_Root->AttachDocument(this);
}

COrdner* AddSubfolder(COrdner* parent, const CString& pfad, const CString& bezeichner)
{
    auto* folder = new COrdner;
    folder->SetPfad(pfad);
    folder->SetBezeichner(bezeichner);
    parent->AppendSubfolder(folder);
    folder->AttachDocument(FindTreeDocument(parent));
    return folder;
}
