// The directory scan: the directory entry brings its folders and documents up to date with its disk
// directory, and the looks (tree, selection, the check after opening) that start it.

#include "projects/CVerzeichnis.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentsOfOneFile.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "files/ProgramTemporaries.h"
#include "files/SortObArray.h"
#include "folders/COrdner.h"
#include "folders/CompareEntriesByName.h"
#include "folders/FolderHost.h"
#include "folders/FolderReadAhead.h"
#include "folders/RunScanStep.h"
#include "folders/ScanListingReuse.h"
#include "folders/ScannedDirectory.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "projects/DocumentsFolderPath.h"
#include "text/SmallText.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <exception>
#include <optional>

namespace {

// Sets a flag for a scope and gives it its old value back, also when the scope is left by a failure.
class FlagScope
{
public:
    FlagScope(int& flag, int value) : m_Flag(flag), m_Saved(flag) { m_Flag = value; }
    ~FlagScope() { m_Flag = m_Saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    int& m_Flag;
    int m_Saved;
};

QString UpperName(const CString& name)
{
    return name.q().toUpper();
}

// The folders that the scan of the listing will make, with the directories they will name: what the
// path request of a new folder of that Pfad answers.
std::vector<FolderReadAhead::Folder> NewFoldersOf(CVerzeichnis& entry, const ScannedDirectory& scanned)
{
    std::vector<FolderReadAhead::Folder> folders;
    for (const FsFolderEntry& found : scanned.Entries()) {
        const CString name(found.name);
        if (found.name == "." || found.name == ".." || scanned.KindOf(found) != ScannedDirectory::Folder ||
            !entry.IsNewFolderName(name))
            continue;
        CttPfadstring request;
        request.SetResult(COrdner::PathBelow(name, CString()));
        entry.AcceptToTop(&request);
        folders.push_back({name, request.GetResult()});
    }
    return folders;
}

} // namespace

CString CVerzeichnis::GetResolvedDirectory()
{
    // A relative directory lies below the documents folder; an absolute one is kept.
    return ResolveBelowDocumentsFolder(m_Verzeichnis);
}

bool CVerzeichnis::IsKnownDocumentName(const QString& upperName)
{
    if (m_ScanIndex)
        return m_ScanIndex->Contains(CString(upperName));
    return ListNamesFile(m_Dokumente, upperName, GetResolvedDirectory());
}

void CVerzeichnis::ScanDirectory(bool deep)
{
    if (!m_CheckChildren_geschickt && !m_sofort_auf_Dokumente_untersuchen)
        return;
    if (m_Verzeichnis.IsEmpty())
        return;
    const CString extensions(theOptions.Erweiterungen.q().toUpper());
    m_CheckChildren_geschickt = 1;
    // Every new folder scans its directory twice in a row: an unchanged one is read once.
    ScanListingReuse reuse;

    // One file is one document: a double that an earlier scan made beside an entry naming the file by
    // its full path goes before the listing.
    const CString directory = GetResolvedDirectory();
    DropDoubleDocuments(m_Dokumente, directory);
    // The names the document visit would find, built once for this scan: every file costs one lookup.
    m_ScanIndex = std::make_unique<ScanNameIndex>(m_Dokumente, directory);
    struct DropIndex
    {
        std::unique_ptr<ScanNameIndex>& index;
        ~DropIndex() { index.reset(); }
    } drop{m_ScanIndex};

    // The known folders by Pfad for this scan: each subdirectory costs one lookup.
    m_ScanFolderCount = -1;
    m_ScanningFolders = true;
    struct DropFolderNames
    {
        CVerzeichnis* entry;
        ~DropFolderNames()
        {
            entry->m_ScanFolderNames.clear();
            entry->m_ScanFolderCount = -1;
            entry->m_ScanningFolders = false;
        }
    } dropNames{this};

    const ScannedDirectory scanned(GetResolvedDirectory(), true);
    FolderReadAhead readAhead(NewFoldersOf(*this, scanned));
    m_FolderReadAhead = &readAhead;
    struct DropReadAhead
    {
        FolderReadAhead*& readAhead;
        ~DropReadAhead() { readAhead = nullptr; }
    } dropReadAhead{m_FolderReadAhead};
    for (const FsFolderEntry& entry : scanned.Entries()) {
        const QString& name = entry.name;
        if (name == "." || name == "..")
            continue;
        // A link to a folder is neither a folder nor a file: the scan follows no link.
        const ScannedDirectory::EntryKind kind = scanned.KindOf(entry);
        if (kind == ScannedDirectory::Skipped)
            continue;
        if (kind == ScannedDirectory::Folder)
            RunScanStep([&] { TakeFoundSubdirectory(CString(name), deep); });
        else
            RunScanStep([&] { TakeFoundFile(scanned.PathOf(name), extensions); });
    }
    RemoveStaleTemporaries(scanned.PathOf("").q(), scanned.Entries());
}

bool CVerzeichnis::HasFolderNamed(const CString& name)
{
    if (!m_ScanningFolders) {
        for (CObject* element : m_Ordner) {
            auto* folder = dynamic_cast<COrdner*>(element);
            if (IsValidPointer(folder) && folder->GetPfad() == name)
                return true;
        }
        return false;
    }
    if (m_ScanFolderCount != m_Ordner.GetSize()) {
        // First use in this scan, or the list changed beside the scan: gathered again.
        m_ScanFolderNames.clear();
        for (CObject* element : m_Ordner) {
            auto* folder = dynamic_cast<COrdner*>(element);
            if (IsValidPointer(folder))
                m_ScanFolderNames.insert(folder->GetPfad().q());
        }
        m_ScanFolderCount = m_Ordner.GetSize();
    }
    return m_ScanFolderNames.contains(name.q());
}

bool CVerzeichnis::IsNewFolderName(const CString& name)
{
    if (HasFolderNamed(name))
        return false;
    const QString text = name.q();
    return !(text.startsWith('.') || text.startsWith('$') || text == "System Volume Information");
}

void CVerzeichnis::TakeFoundSubdirectory(const CString& name, bool deep)
{
    if (!IsNewFolderName(name))
        return;
    COrdner* folder = CreateFolderForSubdirectory(name);
    if (m_ScanningFolders && m_ScanFolderCount >= 0 && m_ScanFolderCount + 1 == m_Ordner.GetSize()) {
        m_ScanFolderNames.insert(folder->GetPfad().q());
        m_ScanFolderCount = m_Ordner.GetSize();
    }
    int depth = deep ? -999 : 0;
    folder->ScanSubdirectories(depth);
}

COrdner* CVerzeichnis::CreateFolderForSubdirectory(const CString& name)
{
    auto* folder = new COrdner;
    CObArray* list = &m_Ordner;
    {
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(folder), this, &list, 1);
        guard.SetAnnounce(0);
        folder->SetPfad(name);
        guard.Finish();
    }
    const std::unique_ptr<InfFileReadAhead> ahead =
        m_FolderReadAhead ? m_FolderReadAhead->Take(name) : nullptr;
    folder->ReloadInfFile(CDirectory(name), ahead.get());
    // The info file may have held another name.
    folder->SetPfad(name);
    int depth = 0;
    folder->ScanSubdirectories(depth);
    return folder;
}

void CVerzeichnis::TakeFoundFile(const CString& path, const CString& upperExtensions)
{
    CString drive, folder, title, extension;
    SplitPath(path, drive, folder, title, extension);
    if (title.IsEmpty() || title.q().startsWith('~') || title.q().startsWith("Preview_"))
        return;
    const CString upper(extension.q().toUpper());
    if (!upperExtensions.q().contains(upper.q()))
        return;
    const CString fileName = title + upper;
    if (upper == ".DOC" &&
        (FileExists(drive + folder + fileName + ".tif") || FileExists(drive + folder + fileName + ".jpg")))
        return;
    // The recognised-text side files are never documents of their own.
    if (upper == ".TXT")
        return;
    // The entry keeps the name as it stands on disk (see the folder's scan).
    AddDocumentForFile(title + extension, title);
}

void CVerzeichnis::AddDocumentForFile(const CString& fileName, const CString& title)
{
    const QString key = UpperName(fileName);
    if (IsKnownDocumentName(key))
        return;
    auto* document = new CDokumentendatei;
    CObArray* list = &m_Dokumente;
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(document), this, &list,
                        theOptions.Neue_Dokumente_vorne_einfugen ? 0 : 1);
    guard.SetIndex(0);
    document->SetDateiname(fileName);
    document->SetBezeichnungText(title);
    guard.Finish();
    if (m_ScanIndex)
        m_ScanIndex->Add(fileName);
}

void CVerzeichnis::Rescan()
{
    ScanDirectory(false);
}

void CVerzeichnis::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    {
        FlagScope scanNow(m_sofort_auf_Dokumente_untersuchen, 1);
        ScanDirectory(false);
    }
    if (m_Ordner_alphabetisch_sortieren) {
        const std::function<int(CTreeEntry*, CTreeEntry*)> compare = CompareEntriesByName;
        SortObArray<CTreeEntry>(&m_Dokumente, compare);
        SortObArray<CTreeEntry>(&m_Ordner, compare);
    }
    InsertListIntoTree(&m_Mappen, treeControl, item, flag);
    InsertListIntoTree(&m_Ordner, treeControl, item, flag);
    InsertListIntoTree(&m_Dokumente, treeControl, item, flag);
}

void CVerzeichnis::OnSelect()
{
    {
        FlagScope scanNow(m_sofort_auf_Dokumente_untersuchen, m_sofort_auf_Dokumente_untersuchen);
        if (!m_CheckChildren_geschickt) {
            m_sofort_auf_Dokumente_untersuchen = 1;
            ScanDirectory(true);
            m_CheckChildren_geschickt = 1;
            SendModifyHint(nullptr);
        }
    }
    if (ClearKeywordIndex() && GetCurrentTreeEntry())
        RebuildKeywordIndex(this);
    CTreeEntry::OnSelect();
    if (CTreeDocument* document = FindTreeDocument(this))
        document->SendModifyHint(this, nullptr);
}

int CVerzeichnis::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    // The check scans the new folders and then visits each of them, which scans it again.
    std::optional<ScanListingReuse> reuse;
    if (visitor && visitor->GetClassId() == CCheckChildren::StaticClassId())
        reuse.emplace();
    if (visitor && visitor->IsTargetValid(this)) {
        const int id = visitor->GetClassId();
        if (id == CCheckChildren::StaticClassId() && m_sofort_auf_Dokumente_untersuchen)
            ScanDirectory(true);
        else if (id == CspUpdateSearchInfoFolder::StaticClassId())
            AddToFolderList(static_cast<CspUpdateSearchInfoFolder*>(visitor));
    }
    AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

void CVerzeichnis::AddToFolderList(CspUpdateSearchInfoFolder* visitor)
{
    CttOrdnername request;
    AcceptToTop(&request);
    const CString text = request.GetResult();
    if (!ContainsNoCase(text, visitor->GetText()))
        return;
    const CString key(QString(QChar(char16_t('A' + m_Schnelltaste_Strg_))));
    AddFolderListEntry(key, text, this);
}
