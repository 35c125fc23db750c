// The directory scan: the folder brings its subfolders and documents up to date with its directory.

#include "folders/COrdner.h"

#include "documents/CDokumentendatei.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "files/ProgramTemporaries.h"
#include "folders/FolderScanHooks.h"
#include "folders/ScanListingReuse.h"
#include "folders/ScanNameIndex.h"
#include "folders/ScannedDirectory.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "tree/CTreeDocument.h"
#include "tree/FolderRefreshEnabled.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeVisitors.h"

#include <sys/stat.h>

#include <exception>
#include <memory>
#include <vector>

namespace {

// One scan running now: its directory (a directory met again on its own path, as through a bind mount
// of a parent, is not scanned a second time) and the names of its folder's documents, gathered at the
// first file that the document cache does not know.
struct RunningScan
{
    dev_t device;
    ino_t inode;
    COrdner* folder;
    std::unique_ptr<ScanNameIndex> names;
};

// The scans running now, from the outermost in.
std::vector<RunningScan>& ScanPath()
{
    static std::vector<RunningScan> path;
    return path;
}

// The name index of the folder's running scan; null when the folder is not being scanned.
ScanNameIndex* RunningScanNames(COrdner* folder)
{
    auto& path = ScanPath();
    for (auto scan = path.rbegin(); scan != path.rend(); ++scan) {
        if (scan->folder != folder)
            continue;
        if (!scan->names)
            scan->names = std::make_unique<ScanNameIndex>(*folder->GetDocuments());
        return scan->names.get();
    }
    return nullptr;
}

// A name without separator or drive: the last part of its own path.
bool IsPlainName(const QString& name)
{
    for (const QChar ch : name) {
        if (ch == '/' || ch == '\\' || ch == ':')
            return false;
    }
    return true;
}

// Not the lock file of an office program, not a preview copy.
bool IsDocumentTitle(const QString& title)
{
    return !title.isEmpty() && !title.startsWith('~') && !title.startsWith(QLatin1String("Preview_"));
}

template <class Step> void RunScanStep(Step step)
{
    try {
        step();
    } catch (const std::exception& failure) {
        WriteLogLine(CString(failure.what()));
    } catch (...) {
        WriteLogLine("ScanSubdirectories: Unbekannter Fehler aufgetreten.");
    }
}

} // namespace

void COrdner::ScanSubdirectories(int& depth)
{
    if (m_Pfad.IsEmpty() || depth > 1)
        return;
    const CString extensions(theOptions.Erweiterungen.q().toUpper());
    if (theOptions.nur_aktuelle_Ordner_anzeigen && m_aktuell == 0)
        return;
    const CDirectory directory = GetDirectory();
    if (directory.IsEmpty())
        return;
    const ScannedDirectory scanned(directory);
    if (!scanned.IsOpen())
        return;
    for (const RunningScan& outer : ScanPath()) {
        if (outer.device == scanned.Device() && outer.inode == scanned.Inode())
            return;
    }
    ScanPath().push_back(RunningScan{scanned.Device(), scanned.Inode(), this, nullptr});
    struct PopOnExit
    {
        ~PopOnExit() { ScanPath().pop_back(); }
    } pop;

    // A listing taken again by the scan that made it finds the same files known while the document
    // cache is the same: the lookups of the last scan are not made again.
    const QList<FsFolderEntry>& entries = scanned.Entries();
    ScannedDirectory::KnownFiles& memo = scanned.SharedListing().knownFiles;
    const bool reuseKnown = memo.folder == this && !m_DocumentCache.isEmpty() &&
                            memo.cache.isSharedWith(m_DocumentCache) &&
                            memo.known.size() == size_t(entries.size());
    const bool keepKnown = !reuseKnown && ScanListingReuse::IsActive();
    std::vector<bool> known;
    QMap<CString, CTreeEntry*> cacheAtStart;
    if (keepKnown) {
        known.assign(size_t(entries.size()), false);
        cacheAtStart = m_DocumentCache;
    }
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const FsFolderEntry& entry = entries[index];
        const QString& name = entry.name;
        const ScannedDirectory::EntryKind kind = scanned.KindOf(entry);
        if (kind == ScannedDirectory::Skipped)
            continue;
        if (kind == ScannedDirectory::Folder) {
            if (!AcceptSubdirectory(name))
                continue;
            COrdner* subfolder = nullptr;
            RunScanStep([&] { subfolder = FindOrCreateSubfolder(name, depth); });
            if (!subfolder)
                continue;
            ++depth;
            if (depth < 2)
                subfolder->ScanSubdirectories(depth);
            --depth;
        } else if (depth < 2) {
            if (reuseKnown && memo.known[size_t(index)])
                continue;
            // A known file is passed over before its path is built: its name is the cache key.
            const bool plain = IsPlainName(name);
            if (!plain) {
                RunScanStep([&] { TakeFoundFile(scanned.PathOf(name), extensions, depth); });
                continue;
            }
            const CString key(name.toUpper());
            if (m_DocumentCache.contains(key)) {
                if (keepKnown)
                    known[size_t(index)] = true;
                continue;
            }
            // The file rules on the name itself: its title and extension are those of its full path.
            RunScanStep([&] {
                const qsizetype dot = name.lastIndexOf('.');
                const QString title = dot < 0 ? name : name.left(dot);
                const QString extension = dot < 0 ? QString() : name.mid(dot).toUpper();
                if (IsDocumentTitle(title) && extensions.q().contains(extension))
                    AddDocumentForFile(CString(name), CString(title));
            });
        }
    }
    // Kept only when the cache did not change during the scan, so that every answer holds for it.
    if (keepKnown && cacheAtStart.isSharedWith(m_DocumentCache))
        memo = ScannedDirectory::KnownFiles{this, m_DocumentCache, std::move(known)};
    // What a killed program left behind goes with the next look at the folder.
    RemoveStaleTemporaries(scanned.PathOf("").q(), entries);
}

bool COrdner::AcceptSubdirectory(const CString& name)
{
    const QString text = name.q();
    return !(text.contains("RECYCL") || text.startsWith('.') || text.startsWith('$') ||
             text == "System Volume Information");
}

COrdner* COrdner::FindOrCreateSubfolder(const CString& name, int& /*depth*/)
{
    for (CObject* element : *m_Subfolders) {
        auto* folder = dynamic_cast<COrdner*>(element);
        if (folder && folder->GetPfad() == name)
            return folder;
    }
    if (!MainFrameExists())
        return nullptr;
    ShowMainFrameCaptionText(name);
    auto* folder = new COrdner;
    {
        NewChildGuard guard(folder, this, &m_Subfolders, 0);
        guard.SetIndex(0);
        guard.SetAnnounce(0);
        guard.Finish();
    }
    folder->SetPfadAndNotify(name);
    LoadInfData(folder, CDirectory(name));
    folder->AttachDocument(FindTreeDocument(this));
    return folder;
}

void COrdner::TakeFoundFile(const CString& path, const CString& upperExtensions, int& /*depth*/)
{
    CString drive, folder, title, extension;
    SplitPath(path, drive, folder, title, extension);
    const CString key((title + extension).q().toUpper());
    if (m_DocumentCache.contains(key))
        return;
    if (!IsDocumentTitle(title.q()))
        return;
    if (!upperExtensions.q().contains(extension.q().toUpper()))
        return;
    // The entry keeps the name as it stands on disk: on a file system that tells letter cases apart an
    // upper-cased extension would name a file that is not there.
    AddDocumentForFile(title + extension, title);
}

void COrdner::AddDocumentForFile(const CString& fileName, const CString& title)
{
    const CString key(fileName.q().toUpper());
    if (m_DocumentCache.contains(key))
        return;
    ScanNameIndex* names = RunningScanNames(this);
    if (names) {
        if (names->Contains(key))
            return;
    } else {
        for (CObject* element : *m_Documents) {
            auto* document = dynamic_cast<CDokumentendatei*>(element);
            if (!document)
                continue;
            CspSearchDocument search;
            search.SetText(key);
            document->Accept(&search);
            if (search.GetResult())
                return;
        }
    }
    auto* document = new CDokumentendatei;
    NewChildGuard guard(document, this, &m_Documents, theOptions.Neue_Dokumente_vorne_einfugen ? 0 : 1);
    guard.SetIndex(0);
    guard.SetAnnounce(0);
    document->SetDateiname(fileName);
    document->SetBezeichnungText(title);
    guard.Finish();
    document->AttachDocument(FindTreeDocument(this));
    m_DocumentCache.insert(key, document);
    if (names)
        names->Add(fileName);
}

void COrdner::OnIdleUpdate()
{
    if (!GetFolderRefreshEnabled())
        return;
    int depth = 0;
    ScanSubdirectories(depth);
    SortChildrenByName();
}

void COrdner::ScanOnCheckChildren()
{
    int depth = 0;
    if (!IsTopLevel()) {
        ScanSubdirectories(depth);
        return;
    }
    if (m_CheckChildren_geschickt != 0)
        return;
    depth = m_sofort_auf_Dokumente_untersuchen ? -999999 : 0;
    ScanSubdirectories(depth);
}
