// The directory scan: the folder brings its subfolders and documents up to date with its directory.

#include "folders/COrdner.h"

#include "documents/CDokumentendatei.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "folders/FolderScanHooks.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "tree/CTreeDocument.h"
#include "tree/FolderRefreshEnabled.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeVisitors.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <exception>
#include <utility>
#include <vector>

namespace {

// The directories of the scans running now, from the outermost in: a directory met again on its own
// path (a bind mount of a parent) is not scanned a second time.
std::vector<std::pair<dev_t, ino_t>>& ScanPath()
{
    static std::vector<std::pair<dev_t, ino_t>> path;
    return path;
}

template <class Step> void RunScanStep(Step step)
{
    try {
        step();
    } catch (const std::exception& failure) {
        WriteLogLine(CString(failure.what()));
    } catch (...) {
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
    struct stat status
    {
    };
    if (directory.IsEmpty() || ::stat(directory.q().toLocal8Bit().constData(), &status) != 0)
        return;
    const std::pair<dev_t, ino_t> self(status.st_dev, status.st_ino);
    for (const auto& outer : ScanPath()) {
        if (outer == self)
            return;
    }
    ScanPath().push_back(self);
    struct PopOnExit
    {
        ~PopOnExit() { ScanPath().pop_back(); }
    } pop;

    const QStringList names = FsListFolder(directory);
    for (const QString& name : names) {
        if (name == "." || name == "..")
            continue;
        const CString path = BuildFilename(directory, name);
        const QFileInfo info(path.q());
        if (info.isSymLink() && info.isDir())
            continue; // a link to a folder is neither a subfolder nor a file
        if (info.isDir()) {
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
            RunScanStep([&] { TakeFoundFile(path, extensions, depth); });
        }
    }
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
    extension = CString(extension.q().toUpper());
    const CString key((title + extension).q().toUpper());
    if (m_DocumentCache.contains(key))
        return;
    if (title.IsEmpty() || title.q().startsWith('~') || title.q().startsWith("Preview_"))
        return;
    if (!upperExtensions.q().contains(extension.q()))
        return;
    AddDocumentForFile(title + extension, title);
}

void COrdner::AddDocumentForFile(const CString& fileName, const CString& title)
{
    const CString key(fileName.q().toUpper());
    if (m_DocumentCache.contains(key))
        return;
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
    auto* document = new CDokumentendatei;
    NewChildGuard guard(document, this, &m_Documents, theOptions.Neue_Dokumente_vorne_einfugen ? 0 : 1);
    guard.SetIndex(0);
    guard.SetAnnounce(0);
    document->SetDateiname(fileName);
    document->SetBezeichnungText(title);
    guard.Finish();
    document->AttachDocument(FindTreeDocument(this));
    m_DocumentCache.insert(key, document);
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
