// The folder's context menu commands: delete, new binder and folders, import, explorer and path,
// index tabs and the AI batch. The move of marked entries and the clipboard page have files of their own.

#include "folders/COrdner.h"

#include "capture/CaptureMessageReceiver.h"
#include "capture/KiBatchJob.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
#include "documents/KiBatch_AddDocument.h"
#include "files/CFileSystem.h"
#include "files/PathFunctions.h"
#include "folders/CMappe.h"
#include "folders/CRegister_Optionen.h"
#include "folders/EntryXmlFile.h"
#include "folders/FolderHost.h"
#include "folders/IndexTabNames.h"
#include "folders/SingleName.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "preview/OpenWithDesktop.h"
#include "resources/StringTable.h"
#include "text/HtmlText.h"
#include "tree/CTreeDocument.h"
#include "tree/NewChildGuard.h"
#include "ui/CEingabe_Ordnername.h"
#include "ui/ClipboardFunctions.h"
#include "ui/WindowFunctions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include <memory>
#include <system_error>
#include <thread>

namespace {

// An id added here also needs a case in OnTreeCommand. A value without one, such as 12061, falls
// into the default branch there and does nothing.
enum : UINT
{
    kCopy = 12049,
    kDelete = 12050,
    kPaste = 12051,
    kNewBinder = 12052,
    kNewSubfolder = 12053,
    kNewParallelFolder = 12054,
    kImport = 12055,
    kMoveHere = 12056,
    kOpenInExplorer = 12057,
    kCopyPath = 12058,
    kPasteText = 12059,
    kIndexTabs = 12060,
    kTestXml = 12062,
    kKiBatch = 12090,
};

// A Windows-form directory text "C:\\Daten" becomes "C:\Daten"; other texts stay.
CString WithSingleBackslashAfterColon(const CString& directory)
{
    // Only a doubled backslash directly behind a colon is reduced; doubled ones further along the
    // path stay as they are.
    QString text = directory.q();
    text.replace(":\\\\", ":\\");
    return CString(text);
}

} // namespace

// Hands the command to the member that carries it out. The result is 0 in every case, also for an
// id without a case, so a caller cannot tell from it whether something ran.
int COrdner::OnTreeCommand(UINT commandId)
{
    switch (commandId) {
    case kCopy:
        CopyToClipboard();
        break;
    case kDelete:
        AskAndDelete();
        break;
    case kPaste:
        PasteFromClipboard();
        break;
    case kNewBinder:
        NewBinder();
        break;
    case kNewSubfolder:
        NewSubfolderFromDialog();
        break;
    case kNewParallelFolder:
        NewParallelFolder();
        break;
    case kImport:
        ImportDocument();
        break;
    case kMoveHere:
        MoveMarkedHere();
        break;
    case kOpenInExplorer:
        OpenInExplorer();
        break;
    case kCopyPath:
        CopyPathToClipboard();
        break;
    case kPasteText:
        PasteTextAsDocument();
        break;
    case kIndexTabs:
        CreateIndexTabs();
        break;
    case kTestXml:
        RunFolderXmlTest(this);
        break;
    case kKiBatch:
        StartKiBatch();
        break;
    default:
        break;
    }
    return 0;
}

// Up to two notices come before the question: one when CanDelete refuses, one when the directory
// exists. Only the refusal blocks the deletion; after the notice about the directory the question
// is still asked.
void COrdner::AskAndDelete()
{
    const bool deletable = CanDelete() != 0;
    if (!deletable)
        AfxMessageBox(StringTableText(19049), MB_OK);
    if (GetDirectory().Exists())
        AfxMessageBox(StringTableText(12014), MB_OK);
    // A folder without a parent list has nothing it could be taken out of, so it ends here too,
    // without a message of its own.
    if (!m_ParentObArray || !deletable)
        return;
    // The deletion is the last statement on purpose: no member may be used after it.
    if (AfxMessageBox(StringTableText(19050), MB_YESNO | MB_ICONQUESTION) == IDYES)
        RemoveAndDelete();
}

// Puts an empty CMappe at the front of m_Binders (index 0) through the guard. A folder that
// belongs to no tree document gets none.
void COrdner::NewBinder()
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return;
    RefreshAllViews(document);
    NewChildGuard guard(std::make_unique<CMappe>(), this, &m_Binders, 0);
    guard.SetIndex(0);
    guard.SetMark(1);
    guard.Finish();
}

namespace {

// A new folder lives in its info file: when that cannot be written (its directory cannot be made, the
// file cannot be stored) the folder is taken out again, with the directory made for it while that is
// still empty. The failure has been reported by the write.
bool KeepNewFolderWithItsInfFile(COrdner* folder)
{
    // Both values are taken before SaveInfFile, because the save may make the directory. Asked
    // afterwards, an old directory and one made just now would look the same.
    const CDirectory directory = folder->GetDirectory();
    const bool existed = directory.Exists();
    folder->SetModifiedFlag(1);
    if (folder->SaveInfFile(true))
        return true;
    // Four conditions protect existing data: the directory was not there before, its path is not
    // empty, it exists now and it holds no entries. A directory that was already there stays, even
    // when it is empty.
    if (!existed && !directory.IsEmpty() && directory.Exists() && !directory.HasEntries())
        QDir().rmdir(FsNativePath(directory));
    // From here on the pointer is dead. Callers must return on false without touching the folder.
    folder->RemoveAndDelete();
    return false;
}

} // namespace

// Adds a folder in three steps: enter it in m_Subfolders, write its info file, then tell the
// views. The dialog commands pass select as true; AddMissingTabs passes false, so that a series of
// new tabs does not move the selection each time.
void COrdner::AddSubfolder(const CString& name, bool select)
{
    auto* folder = new COrdner;
    {
        // The inner block ends the guard before the info file is written, since a failed write
        // deletes the folder again. The unique_ptr hands over ownership; the raw pointer is kept
        // only for the steps below.
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(folder), this, &m_Subfolders, 1);
        folder->SetBezeichner(name);
        folder->SetPfad(BezeichnerStr(name));
        guard.Finish();
    }
    if (!KeepNewFolderWithItsInfFile(folder))
        return;
    if (select)
        folder->SendMarkHint(0);
    folder->SendModifyHint(nullptr);
    RebuildDocumentCache();
}

void COrdner::NewSubfolderFromDialog()
{
    CEingabe_Ordnername input;
    if (!CEingabe_Ordnername::Edit(&input))
        return;
    AddSubfolder(input.GetName(), true);
}

// Makes a sibling of this folder. Under another folder this is simply AddSubfolder on the parent;
// under a directory entry the new folder goes into that entry's "Ordner" list and takes its path
// from the dialog, not from the name.
void COrdner::NewParallelFolder()
{
    CEingabe_Ordnername input;
    if (!CEingabe_Ordnername::Edit(&input))
        return;
    if (auto* parentFolder = dynamic_cast<COrdner*>(m_Parent)) {
        parentFolder->AddSubfolder(input.GetName(), true);
        return;
    }
    // Past this check m_Parent is known to be a directory entry. Other kinds of parent get no new
    // folder and no message.
    if (!IsDirectoryEntry(m_Parent))
        return;
    CObArray* list = m_Parent->GetChildList("Ordner");
    if (!list)
        return;
    auto* folder = new COrdner;
    {
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(folder), m_Parent, &list, 1);
        folder->SetBezeichner(input.GetName());
        // The new folder's directory lies below the directory entry's: its path is one name.
        folder->SetPfad(AsOneName(input.GetPath(), "Neuer Ordner: "));
        guard.Finish();
    }
    if (!KeepNewFolderWithItsInfFile(folder))
        return;
    folder->SendMarkHint(0);
    folder->SendModifyHint(nullptr);
}

void COrdner::OpenInExplorer()
{
    const CString directory = GetDirectory();
    // Runs before the directory is handed over to be opened.
    WriteDir(directory, 0);
    // The directory goes to the desktop's file manager as one argument, never through a shell.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(directory.q())))
        OpenWithDesktop(directory);
}

void COrdner::CopyPathToClipboard()
{
    CopyTextToClipboard(WithSingleBackslashAfterColon(GetDirectory()), nullptr);
}

void COrdner::ImportDocument()
{
    // Copies a chosen file into the folder's directory and enters it as the first document. The
    // checks and the copy come before the tree is changed, so a failure there leaves no document
    // entry without a file.
    QFileDialog picker(GetMainWindow());
    // A typed name that names no file is told by the command itself.
    picker.setFileMode(QFileDialog::AnyFile);
    picker.setAcceptMode(QFileDialog::AcceptOpen);
    picker.setOption(QFileDialog::DontUseNativeDialog, true);
    picker.setOption(QFileDialog::ReadOnly, false);
    // The filter text is split at '|' and only its first part is used. "Alle (*.*)|*.*||" would
    // give "Alle (*)"; the pattern is widened because "*.*" asks for a dot in the name and would
    // hide files without an extension.
    picker.setNameFilter(StringTableText(12000).q().section('|', 0, 0).replace("(*.*)", "(*)"));
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    const CString source(picker.selectedFiles().first());
    if (!FileExists(source) || QFileInfo(source.q()).isDir()) {
        CString text;
        text.Format(StringTableText(12007), source);
        AfxMessageBox(text, MB_OK);
        return;
    }
    CString drive, folder, name, extension;
    SplitPath(source, drive, folder, name, extension);
    const CString target = BuildFilename(GetDirectory(), name + extension);
    // An existing target is refused here, before CopyReplace, so that an import does not overwrite
    // a file of the folder.
    if (FileExists(target)) {
        CString text;
        text.Format(StringTableText(12006), target);
        AfxMessageBox(text, MB_OK);
        return;
    }
    WriteDir(GetDirectory(), 0);
    CFileSystem fileSystem;
    if (!fileSystem.CopyReplace(source, target)) {
        AfxMessageBox(fileSystem.m_strMessage, MB_OK | MB_ICONERROR);
        return;
    }
    auto* document = new CDokumentendatei;
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(document), this, &m_Documents, 0);
    guard.SetIndex(0);
    guard.SetMark(1);
    document->SetBezeichnungText(name);
    document->SetDateiname(name + extension);
    // The list of known extensions is compared in upper case, so ".pdf" is not added again when
    // ".PDF" is there. A new one is appended after a space and saved at once.
    if (!extension.IsEmpty() && !theOptions.Erweiterungen.q().toUpper().contains(extension.q().toUpper())) {
        theOptions.Erweiterungen = theOptions.Erweiterungen + " " + extension;
        SaveOptionsToRegistry(theOptions);
    }
    RebuildDocumentCache();
    guard.Finish();
}

// The three kinds exclude each other and are tested in this order; with none of them chosen
// nothing is created.
void COrdner::CreateIndexTabs()
{
    CRegister_Optionen options;
    if (!EditRegisterOptions(&options))
        return;
    if (options.GetAlphabetisch())
        CreateLetterTabs();
    else if (options.GetZahlen())
        CreateNumberTabs(options);
    else if (options.GetMonatsnamen())
        CreateMonthTabs();
}

namespace {

// Can be run again on the same folder: names already there are skipped, and only the gaps are
// filled. The comparison is exact, including upper and lower case.
void AddMissingTabs(COrdner* folder, const QStringList& names)
{
    for (const QString& name : names) {
        bool present = false;
        // The list is fetched anew for each name, because AddSubfolder changes it between two
        // rounds.
        for (CObject* element : *folder->GetSubfolders()) {
            auto* subfolder = dynamic_cast<COrdner*>(element);
            if (subfolder && subfolder->GetBezeichner().q() == name) {
                present = true;
                break;
            }
        }
        if (!present)
            folder->AddSubfolder(CString(name), false);
    }
}

} // namespace

void COrdner::CreateLetterTabs()
{
    AddMissingTabs(this, LetterTabNames());
}

void COrdner::CreateMonthTabs()
{
    AddMissingTabs(this, MonthTabNames());
}

void COrdner::CreateNumberTabs(CRegister_Optionen& options)
{
    AddMissingTabs(this, NumberTabNames(options.GetVon(), options.GetBis(), options.GetText_vor(),
                                        options.GetText_nach()));
}

// Collects the documents on the calling thread and leaves the analysis to a detached worker. The
// job must be complete before the thread starts, as the worker owns it from then on.
void COrdner::StartKiBatch()
{
    auto job = std::make_unique<KiBatchJob>();
    ForEachDokumentendatei(
        this, [&job](CDokumentendatei* document) { return KiBatch_AddDocument(*job, document); });
    if (job->items.empty()) {
        AfxMessageBox("Keine unbearbeiteten Dokumente mit erkanntem Text in diesem Ordner gefunden.",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    job->model = CString(theOptions.KiOllamaModel.q().trimmed());
    CaptureMessageReceiver* receiver = CaptureMessageReceiver::MainFrame();
    job->window = IsCaptureWindow(receiver) ? receiver : nullptr;
    job->total = static_cast<int>(job->items.size());
    // Shown before the start, because job->total may not be read any more once the worker has the
    // job.
    if (FolderHost* host = GetFolderHost()) {
        CString text;
        text.Format("KI-Stapelanalyse gestartet (0 / %d Dokumente)...", job->total);
        host->ShowStatusText(text);
    }
    // The thread takes a plain pointer, so ownership is given up before it starts. If the thread
    // cannot be created, std::system_error is thrown, no worker exists, and the handler takes the
    // job back and deletes it.
    KiBatchJob* record = job.release();
    try {
        std::thread(RunAiBatchWorker, record).detach();
    } catch (const std::system_error&) {
        std::unique_ptr<KiBatchJob> owner(record);
        DeleteKiBatchJob(owner);
        AfxMessageBox("Die KI-Stapelanalyse konnte nicht gestartet werden.", MB_OK | MB_ICONERROR);
    }
}
