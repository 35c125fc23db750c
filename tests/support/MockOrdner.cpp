/*
 * Keeps a folder's state in plain fields and offers it in two ways: through the overrides of the
 * tree entry and through a nested IOrdner object registered under its interface key. Requests sent
 * up by entries end in AcceptToTop, where a reported change sets m_Modified and queues a save. The
 * info file is written by SaveInfFile, which a CspWriteInf visitor also triggers, and a successful
 * write clears the flag again.
 */
#include "tests/support/MockOrdner.h"

#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/CjbSaveOrdner.h"
#include "tree/CspWriteInf.h"
#include "tree/TreeRequests.h"

#include <QDir>
#include <QSaveFile>
#include <QTreeWidgetItem>

// Holds no state of its own: each call reads or changes the folder's fields, so a test can set a
// field at any time and the next call sees it.
class MockOrdner::Interface : public IOrdner
{
public:
    explicit Interface(MockOrdner* folder) : m_Folder(folder) {}

    CTreeEntry* GetEntry() override { return m_Folder; }
    CString GetDateibezeichnung() override { return m_Folder->m_Dateibezeichnung; }
    int GetAnzahlStellen() override { return m_Folder->m_AnzahlStellen; }
    int GetNachsteId() override { return m_Folder->m_NachsteId; }
    int GetMarkiert() override { return m_Folder->m_Markiert; }
    void SetMarkiert(int marked) override { m_Folder->m_Markiert = marked; }
    int GetOrdnerAlphabetischSortieren() override { return m_Folder->m_Alphabetisch; }
    int GetAktuell() override { return m_Folder->m_Aktuell; }
    DocumentFileCache& GetDocumentFileCache() override { return m_Folder->m_DocumentCache; }
    // The counter holds the last id given out, so a folder starting at 0 hands out 1 first.
    int NextId() override { return ++m_Folder->m_NachsteId; }
    void RebuildDocumentCache() override
    {
        m_Folder->m_DocumentCache.clear();
        for (CObject* object : m_Folder->m_Dokumente) {
            if (auto* entry = dynamic_cast<CTreeEntry*>(object)) {
                // Keys are in upper case, so "Brief" and "BRIEF" give the same key.
                CString key = entry->GetBezeichnung();
                key.MakeUpper();
                m_Folder->m_DocumentCache.insert(key, entry);
            }
        }
    }
    void SaveInfFile() override
    {
        // Without a change since the last write nothing is written or counted, so several visits
        // after one change give one write.
        if (!m_Folder->m_Modified || m_Folder->m_Directory.IsEmpty())
            return;
        QDir().mkpath(m_Folder->m_Directory.q());
        QSaveFile file(m_Folder->InfFilePath().q());
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QString("[Ordner]\nBezeichnung=%1\nnachste_ID=%2\n")
                       .arg(m_Folder->m_Name.q())
                       .arg(m_Folder->m_NachsteId)
                       .toUtf8());
        // QSaveFile replaces the old file only on commit. If that fails, the old file stays and
        // m_Modified remains set, so a later call tries again.
        if (file.commit()) {
            m_Folder->m_Modified = 0;
            ++m_Folder->m_InfWrites;
        }
    }

private:
    MockOrdner* m_Folder;
};

MockOrdner::MockOrdner(const CString& name, const CString& directory)
    : m_Name(name), m_Directory(directory), m_Interface(new Interface(this))
{
    m_Interfaces.Set(IOrdner::InterfaceKey(), m_Interface);
}

MockOrdner::~MockOrdner()
{
    for (CObject* child : m_Dokumente)
        delete child;
    m_Dokumente.RemoveAll();
    // The inherited m_Interfaces outlives this destructor's body, so the entry has to go before
    // the object is deleted or it would point to freed memory.
    m_Interfaces.RemoveObject(m_Interface);
    delete m_Interface;
}

CString MockOrdner::InfFilePath() const
{
    return CString(QDir(m_Directory.q()).filePath("Ordner.inf"));
}

int MockOrdner::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    // Children come before the folder's own file, so a change they report during the visit is
    // still included in the write.
    AcceptChildren(visitor);
    if (visitor && visitor->GetClassId() == CspWriteInf::StaticClassId())
        m_Interface->SaveInfFile();
    return CTreeEntry::Accept(visitor);
}

int MockOrdner::AcceptChildren(CSpider* visitor)
{
    // The size is read again at each step, so a child appended during the visit is visited too.
    for (int index = 0; index < m_Dokumente.GetSize(); ++index) {
        auto* child = dynamic_cast<CTreeEntry*>(m_Dokumente.GetAt(index));
        if (IsValidPointer(child))
            child->Accept(visitor);
    }
    return CTreeEntry::AcceptChildren(visitor);
}

// Returning 1 ends a request here as answered. A null request gets id 0, matches no case and goes
// to the base class.
int MockOrdner::AcceptToTop(CToTop* request)
{
    const int id = request ? request->GetClassId() : 0;
    if (id != 0 && id == CttPfadstring::StaticClassId()) {
        static_cast<CttPfadstring*>(request)->SetResult(m_Directory);
        return 1;
    }
    if (id != 0 && id == CttOrdnerinfo::StaticClassId()) {
        auto* info = static_cast<CttOrdnerinfo*>(request);
        // The name goes behind what is already there: "Innen" becomes "Innen, Aussen" in a folder
        // named "Aussen". The base class then gets the request too, so it does not end at this
        // folder.
        info->SetResult(info->GetResult().IsEmpty() ? m_Name : info->GetResult() + ", " + m_Name);
        return CTreeEntry::AcceptToTop(request);
    }
    if (id != 0 && id == CDecrementId::StaticClassId()) {
        // The counter stops at 0, so an id taken back too often cannot make it negative.
        if (m_NachsteId > 0)
            --m_NachsteId;
        return 1;
    }
    if (id != 0 && id == CttOrdnerChanged::StaticClassId()) {
        ++m_ChangedRequests;
        MarkChanged();
        return 1;
    }
    return CTreeEntry::AcceptToTop(request);
}

void MockOrdner::MarkChanged()
{
    // The flag has to be set before the save is queued, because SaveInfFile skips an unmodified
    // folder. A folder whose directory does not exist is marked but not queued.
    m_Modified = 1;
    if (!m_Directory.IsEmpty() && QDir(m_Directory.q()).exists())
        QueueSaveOrdner(this, InfFilePath());
}

CObArray* MockOrdner::GetChildList(const CString& typeName)
{
    return typeName == "Dokument" ? &m_Dokumente : nullptr;
}

CString MockOrdner::GetChildListName(CObArray* list)
{
    return list == &m_Dokumente ? CString("Dokument") : CString();
}

void MockOrdner::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    for (CObject* child : m_Dokumente) {
        if (auto* entry = dynamic_cast<CTreeEntry*>(child))
            entry->AttachDocument(object);
    }
}

void MockOrdner::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    InsertListIntoTree(&m_Dokumente, treeControl, item, flag);
}

void MockOrdner::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int /*expand*/)
{
    if (!treeControl)
        return;
    // The cast to CTreeEntry* comes before the conversion to a number, so reading the number back
    // as a CTreeEntry* gives the right address.
    QTreeWidgetItem* item = treeControl->InsertItem(
        GetBezeichnung(), parentItem, reinterpret_cast<UINT_PTR>(static_cast<CTreeEntry*>(this)));
    if (HasShownChildren(1))
        treeControl->AddDummy(item);
}

// Remembers the last shown entry while walking towards the child: with A shown and B hidden, the
// answer for C is A. It is null when no shown entry comes before the child or the child is not in
// the list.
CTreeEntry* MockOrdner::GetPreviousShownChild(CTreeEntry* child)
{
    CTreeEntry* previous = nullptr;
    for (CObject* object : m_Dokumente) {
        auto* entry = dynamic_cast<CTreeEntry*>(object);
        if (entry == child)
            return previous;
        if (entry && entry->IsShownInTree())
            previous = entry;
    }
    return nullptr;
}

CTreeEntry* MockOrdner::AddChild(CTreeEntry* child)
{
    if (!child)
        return nullptr;
    // Ownership passes to the folder here; the raw pointer stays usable below because the list
    // keeps the child.
    AdoptChild(std::unique_ptr<CTreeEntry>(child), &m_Dokumente, {.link = ChildLink::Keep});
    child->AttachDocument(GetDocument());
    return child;
}
