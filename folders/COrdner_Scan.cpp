// The directory scan: the folder brings its subfolders and documents up to date with its directory.

#include "folders/COrdner.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentsOfOneFile.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "files/ProgramTemporaries.h"
#include "folders/FolderHost.h"
#include "folders/FolderScan.h"
#include "folders/LastScanListing.h"
#include "folders/RunScanStep.h"
#include "folders/ScanNameIndex.h"
#include "folders/ScannedDirectory.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "tree/CTreeDocument.h"
#include "tree/FolderRefreshEnabled.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <dirent.h>
#include <sys/stat.h>

#include <exception>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// One scan running now: its directory (a directory met again on its own path, as through a bind mount
// of a parent, is not scanned a second time) and the names of its folder's documents, gathered at the
// first file that the document cache does not know. Or a folder whose children the check visit is
// visiting, with the directory its scan read (none when it read none): a folder reads no directory that
// a folder above it read, or every level below would make the same subdirectories its children again.
struct RunningScan
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    COrdner* folder = nullptr;
    std::unique_ptr<ScanNameIndex> names;
    bool visiting = false;
    bool known = true;
    // Every folder before it on the path is an ancestor of its folder.
    bool chained = true;
    COrdner::PathChain chain;
};

// The scans running now and the folders visited, from the outermost in; each one's folder is the
// parent of the next one's, as long as nobody scans outside the visit.
std::vector<RunningScan>& ScanPath()
{
    static std::vector<RunningScan> path;
    return path;
}

void PushOnScanPath(std::uint64_t device, std::uint64_t inode, COrdner* folder, bool visiting, bool known)
{
    RunningScan scan;
    scan.device = device;
    scan.inode = inode;
    scan.folder = folder;
    scan.visiting = visiting;
    scan.known = known;
    auto& path = ScanPath();
    scan.chained = path.empty() || (path.back().chained && scan.folder->GetParent() == path.back().folder);
    COrdner::ChainOf(folder, path.empty() || !path.back().chained ? nullptr : path.back().folder,
                     path.empty() ? COrdner::PathChain() : path.back().chain, scan.chain);
    path.push_back(std::move(scan));
}

// The name index of the folder's running scan; null when the folder is not being scanned.
ScanNameIndex* RunningScanNames(COrdner* folder)
{
    auto& path = ScanPath();
    for (auto scan = path.rbegin(); scan != path.rend(); ++scan) {
        if (scan->folder != folder || scan->visiting)
            continue;
        if (!scan->names)
            scan->names = std::make_unique<ScanNameIndex>(*folder->GetDocuments(), folder->GetDirectory());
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
bool IsDocumentTitle(QStringView title)
{
    return !title.isEmpty() && !title.startsWith(u'~') && !title.startsWith(u"Preview_");
}

} // namespace

void COrdner::ScanSubdirectories(int& depth)
{
    if (m_Pfad.IsEmpty() || depth > 1)
        return;
    if (theOptions.nur_aktuelle_Ordner_anzeigen && m_aktuell == 0)
        return;
    const CDirectory directory = GetDirectory();
    if (directory.IsEmpty())
        return;
    const ScannedDirectory scanned(directory);
    if (!scanned.IsOpen())
        return;
    const std::uint64_t device = scanned.Device();
    const std::uint64_t inode = scanned.Inode();
    m_ScannedKnown = true;
    m_ScannedDevice = device;
    m_ScannedInode = inode;
    if (IsDirectoryOfAncestor(device, inode)) {
        WriteLogLine("Suchlauf: '" + directory + "' ist schon das Verzeichnis eines Ordners darüber.");
        return;
    }
    // One file is one document: a double that an earlier scan made beside an entry naming the file by
    // its full path goes before the listing.
    DropDoubleDocuments(*m_Documents, directory);
    PushOnScanPath(device, inode, this, false, true);
    struct PopOnExit
    {
        ~PopOnExit() { ScanPath().pop_back(); }
    } pop;

    // A listing taken again by the scan that made it finds the same files known while the document
    // cache is the same: the lookups of the last scan are not made again. The other entries are taken
    // in the order of their names, in which new subfolders and documents join the folder.
    const FsFolderListing& listing = scanned.Raw();
    FolderScan scan(this, m_DocumentCache, scanned, depth < 2);
    QString& key = scan.Key();
    // Many new files are taken in bulk: the cache grows once.
    if (scan.NewFiles() >= 1024)
        m_DocumentCache.reserve(m_DocumentCache.size() + qsizetype(scan.NewFiles()));
    for (const size_t index : scan.Work()) {
        const ScannedDirectory::EntryKind kind = scanned.KindAt(index);
        if (kind == ScannedDirectory::Skipped)
            continue;
        const QString name = listing.Name(index);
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
            if (scan.WasKnown(index))
                continue;
            // A known file is passed over before its path is built: its name is the cache key.
            const bool ascii = listing.IsAscii(index);
            if (!(ascii ? FolderScan::IsPlainName(listing.Bytes(index)) : IsPlainName(name))) {
                RunScanStep([&] { TakeFoundFile(scanned.PathOf(name), scan.UpperExtensions(), depth); });
                continue;
            }
            if (ascii)
                FolderScan::UpperAsciiInto(key, listing.Bytes(index));
            else
                key = name.toUpper();
            const CString cacheKey(key);
            // The cache was asked for the ASCII files above (an empty one knows none); one of them that
            // became known since then, under the key of a name equal but for case, is found when its
            // document would be made.
            const bool asked = ascii && listing.Type(index) == DT_REG;
            if (!asked && m_DocumentCache.contains(cacheKey)) {
                scan.SetKnown(index);
                continue;
            }
            // The file rules on the name itself: its title and extension are those of its full path.
            RunScanStep([&] {
                const qsizetype dot = name.lastIndexOf('.');
                const QStringView title = dot < 0 ? QStringView(name) : QStringView(name).left(dot);
                if (!IsDocumentTitle(title))
                    return;
                // Upper-casing an ASCII name keeps every unit in its place.
                const QString other = dot < 0 || ascii ? QString() : name.mid(dot).toUpper();
                const QStringView extension = dot < 0 ? QStringView() : ascii ? QStringView(key).mid(dot) : other;
                if (scan.IsListedExtension(extension))
                    AddDocumentForKey(CString(name), CString(title.toString()), cacheKey, ascii);
            });
        }
    }
    scan.Finish(m_DocumentCache);
    // What a killed program left behind goes with the next look at the folder.
    RemoveStaleTemporaries(scanned.PathOf("").q(), listing);
    KeepLastScanListing(this, scanned);
}

bool COrdner::PassesPathRequestOn(CTreeEntry* entry)
{
    auto* folder = dynamic_cast<COrdner*>(entry);
    return folder && typeid(*folder) == typeid(COrdner) && !folder->IsTopLevel();
}

CString COrdner::OwnPathSegment(bool name)
{
    if (m_Pfad.IsEmpty() && name)
        m_Pfad = MakeSafeName(m_Bezeichner);
    const QString text = m_Pfad.IsEmpty() ? MakeSafeName(m_Bezeichner).q() : m_Pfad.q();
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return CString(text.mid(start)) + "\\";
}

void COrdner::ChainOf(COrdner* folder, COrdner* parentOnPath, const PathChain& parent, PathChain& chain)
{
    chain = PathChain();
    if (!PassesPathRequestOn(folder)) {
        chain.anchor = folder;
        return;
    }
    if (parentOnPath && parent.anchor && folder->GetParent() == parentOnPath) {
        chain = parent;
    } else {
        // The way up, once: the segments of the folders above that pass the request on.
        std::vector<COrdner*> folders;
        CTreeEntry* above = folder->GetParent();
        while (PassesPathRequestOn(above)) {
            folders.push_back(static_cast<COrdner*>(above));
            above = above->GetParent();
        }
        QString text;
        for (auto step = folders.rbegin(); step != folders.rend(); ++step) {
            if ((*step)->m_Pfad.IsEmpty())
                chain.unnamed.push_back(*step);
            text += (*step)->OwnPathSegment(false).q();
        }
        chain.segments = text;
        chain.anchor = above;
    }
    if (folder->m_Pfad.IsEmpty())
        chain.unnamed.push_back(folder);
    chain.segments += folder->OwnPathSegment(false);
}

bool COrdner::DirectoryFromScanPath(CDirectory& directory)
{
    auto& path = ScanPath();
    if (path.empty() || !path.back().chained || !path.back().chain.anchor || !PassesPathRequestOn(this))
        return false;
    RunningScan& last = path.back();
    if (last.folder != this && last.folder != GetParent())
        return false;
    // A request up to the top names every folder on its way that has no Pfad yet.
    for (COrdner* folder : last.chain.unnamed)
        folder->OwnPathSegment(true);
    last.chain.unnamed.clear();
    CttPfadstring request;
    request.SetResult(last.folder == this ? last.chain.segments : last.chain.segments + OwnPathSegment(true));
    last.chain.anchor->AcceptToTop(&request);
    directory = CDirectory(request.GetResult());
    return true;
}

bool COrdner::IsDirectoryOfAncestor(std::uint64_t device, std::uint64_t inode)
{
    const auto& path = ScanPath();
    for (const RunningScan& outer : path) {
        if (outer.known && outer.device == device && outer.inode == inode)
            return true;
    }
    // The folders above the way that the path holds; all of them when the path is not this folder's way.
    CTreeEntry* above = GetParent();
    if (!path.empty() && path.back().chained && path.back().folder == above)
        above = path.front().folder->GetParent();
    for (; above; above = above->GetParent()) {
        auto* folder = dynamic_cast<COrdner*>(above);
        if (folder && folder->m_ScannedKnown && folder->m_ScannedDevice == device &&
            folder->m_ScannedInode == inode)
            return true;
    }
    return false;
}

void COrdner::AcceptChildrenOnCheck(CSpider* visitor)
{
    PushOnScanPath(m_ScannedDevice, m_ScannedInode, this, true, m_ScannedKnown);
    struct PopOnExit
    {
        ~PopOnExit() { ScanPath().pop_back(); }
    } pop;
    AcceptChildren(visitor);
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
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(folder), this, &m_Subfolders, 0);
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
    AddDocumentForKey(fileName, title, CString(fileName.q().toUpper()), false);
}

void COrdner::AddDocumentForKey(const CString& fileName, const CString& title, const CString& key, bool indexKey)
{
    if (m_DocumentCache.contains(key))
        return;
    ScanNameIndex* names = RunningScanNames(this);
    if (names) {
        if (indexKey ? names->ContainsKey(key.q()) : names->Contains(key))
            return;
    } else if (ListNamesFile(*m_Documents, key.q(), GetDirectory())) {
        return;
    }
    auto* document = new CDokumentendatei;
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(document), this, &m_Documents, theOptions.Neue_Dokumente_vorne_einfugen ? 0 : 1);
    guard.SetIndex(0);
    guard.SetAnnounce(0);
    document->SetDateiname(fileName);
    document->SetBezeichnungText(title);
    guard.Finish();
    document->AttachDocument(FindTreeDocument(this));
    m_DocumentCache.insert(key, document);
    // A name whose key is its index form is found by the cache, which every later name is looked up
    // in first: a name that the index would match with it upper-cases to the same ASCII key.
    if (names && !indexKey)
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
