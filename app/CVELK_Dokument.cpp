/*
 * Holds a project as a tree of entries under one root and loads, saves and clones it. Opening
 * looks for another program's lock, finishes an interrupted save if there is none, then reads the
 * file and parses it in memory. Saving serializes into memory, asks before overwriting changes
 * made elsewhere, and replaces the project file and the folders' info files through one set with a
 * journal. Both renew the path, file stamp, lock, modified flag and title at the end, and the next
 * save compares the files against that stamp.
 */
#include "app/CVELK_Dokument.h"

#include "app/CjbAktualisieren.h"
#include "app/ProjectLock.h"
#include "files/LogFile.h"
#include "folders/COrdner.h"
#include "folders/CspFindChangedInf.h"
#include "folders/CspStageInf.h"
#include "options/COptions.h"
#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/CFileException.h"
#include "platform/CMemFile.h"
#include "platform/CReplacementSet.h"
#include "platform/MessageBox.h"
#include "projects/CProjekt.h"
#include "text/ResourceText.h"
#include "tree/CJobList.h"
#include "tree/CTreeEntry.h"
#include "tree/CView.h"
#include "tree/CspWriteInf.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeVisitors.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>

#include <cerrno>
#include <memory>
#include <optional>
#include <sys/stat.h>

IMPLEMENT_SERIAL(CVELK_Dokument, CTreeDocument, 1)

namespace {

constexpr int kDocumentSchema = 1;
constexpr UINT kGrowBytes = 1024;
constexpr int kArchiveBuffer = 4096;
constexpr UINT kUntitled = 19058;

bool g_projectCreatedOrOpened = false;

SavePathChooser& Chooser()
{
    // A static inside the function is created at the first call, whatever the order in which
    // globals are initialized. It is empty until SetSavePathChooser fills it, and from then on it
    // stands in for the file dialog.
    static SavePathChooser chooser;
    return chooser;
}

CString AskSavePath(const CString& suggested)
{
    if (Chooser())
        return Chooser()(suggested);
    return CString(QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), suggested.q(),
                                                "VELK-Projekt (*.vkp);;Alle Dateien (*)"));
}

CString WithFileName(const CString& text, const CString& path)
{
    return ReplacePlaceholder1(text, path, false);
}

// A message box holds a screen's worth of names.
CString NameLines(const QStringList& names)
{
    constexpr qsizetype shownNames = 20;
    CString lines;
    for (qsizetype index = 0; index < names.size() && index < shownNames; ++index)
        lines += "\n" + CString(names[index]);
    if (names.size() > shownNames)
        lines += CString(QString("\n… und %1 weitere").arg(names.size() - shownNames));
    return lines;
}

// The project file's lock, journal and replacement lie beside the file a link points to.
QString AbsolutePath(const CString& path)
{
    if (path.IsEmpty())
        return QString();
    const QFileInfo info(path.q());
    // A link is followed only if its target exists, since canonicalFilePath returns an empty
    // string for a missing file. Lock, journal and stamp use this path, so a project opened
    // through a link to its file and one opened directly count as the same file.
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// A save that a killed program left half done is finished, or undone, before the project is read.
void FinishInterruptedSave(const CString& path)
{
    const QString journal = ProjectSaveJournalPath(AbsolutePath(path));
    const QString projectFile = AbsolutePath(path);
    // A save replaces the project file and info files, nothing else.
    const ReplacementRecovery recovery = FinishInterruptedReplacement(journal, [&](const QString& target) {
        return target == projectFile || QFileInfo(target).fileName() == "Ordner.inf";
    });
    switch (recovery.outcome) {
    case ReplacementRecovery::Nothing:
        return;
    case ReplacementRecovery::Completed:
        WriteLogLine(
            WithFileName("Die unterbrochene Speicherung des Projekts '%1' wurde abgeschlossen.", path));
        return;
    case ReplacementRecovery::RolledBack:
        WriteLogLine(WithFileName("Die unterbrochene Speicherung des Projekts '%1' wurde verworfen; es gilt "
                                  "der zuvor gespeicherte Stand.",
                                  path));
        return;
    case ReplacementRecovery::Incomplete:
        AfxMessageBox(WithFileName("Eine unterbrochene Speicherung des Projekts '%1' wurde abgeschlossen, "
                                   "aber diese Dateien fehlten und haben noch ihren alten Stand:",
                                   path) +
                          NameLines(recovery.missing),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    case ReplacementRecovery::Damaged:
        AfxMessageBox(
            WithFileName("Eine unterbrochene Speicherung des Projekts '%1' konnte nicht "
                         "abgeschlossen werden.",
                         path) +
                NameLines(recovery.missing) + "\n" +
                WithFileName("Die Notiz '%1' bleibt für einen weiteren Versuch liegen.", CString(journal)),
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
}

// Whether the project is opened although another running program has it open.
bool OpenDespiteLock(const CString& path, const ProjectLockHolder& holder)
{
    // One arg call with three values fills the markers in a single pass, so a "%2" that happens to
    // be in the path is not replaced by the host name.
    const QString text = QString("Das Projekt '%1' ist bereits in Velk geöffnet: auf dem Rechner '%2', "
                                 "Prozess %3.\nSpeichern beide, überschreibt das eine Programm die "
                                 "Änderungen des anderen.\n\nTrotzdem öffnen? Mit „Nein“ wird das Öffnen "
                                 "abgebrochen.")
                             .arg(path.q(), holder.host, QString::number(holder.process));
    return AfxMessageBox(CString(text), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

} // namespace

QString ProjectSaveJournalPath(const QString& projectPath)
{
    return projectPath + ".journal";
}

bool ProjectCreatedOrOpened()
{
    return g_projectCreatedOrOpened;
}

void SetProjectCreatedOrOpened(bool value)
{
    g_projectCreatedOrOpened = value;
}

SavePathChooser SetSavePathChooser(SavePathChooser chooser)
{
    return std::exchange(Chooser(), std::move(chooser));
}

CVELK_Dokument::CVELK_Dokument() : m_pRoot(new CProjekt) {}

CVELK_Dokument::~CVELK_Dokument()
{
    HoldLockFor(CString());
    delete m_pRoot;
    m_pRoot = nullptr;
}

void CVELK_Dokument::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_nSchemaToWrite != kDocumentSchema)
            return;
        archive << kDocumentSchema;
        if (m_pRoot)
            m_pRoot->Serialize(archive);
        return;
    }
    int schema = 0;
    archive >> schema;
    m_nSchemaRead = schema;
    // The rest of an unknown layout is left unread. No exception is thrown here, so the flag is
    // what tells OnOpenDocument that the empty project is not the content of the file.
    if (schema != kDocumentSchema) {
        m_bUnknownFormat = true;
        return;
    }
    if (GetKeepSchemaFlag())
        m_nSchemaToWrite = schema;
    if (m_pRoot)
        m_pRoot->Serialize(archive);
}

BOOL CVELK_Dokument::IsModified()
{
    return CTreeDocument::IsModified();
}

void CVELK_Dokument::DeleteContents()
{
    if (m_pRoot)
        m_pRoot->ResetToDefaults();
    m_nSchemaRead = 1;
}

void CVELK_Dokument::AfterProjectReady()
{
    CCheckChildren check;
    Accept(&check);
    QueueNewJob(new CjbAktualisieren);
    SetProjectCreatedOrOpened(true);
}

BOOL CVELK_Dokument::OnNewDocument()
{
    if (!CTreeDocument::OnNewDocument())
        return FALSE;
    UpdateTitle();
    AfterProjectReady();
    return TRUE;
}

BOOL CVELK_Dokument::OnOpenDocument(const CString& path)
{
    // A journal beside the project of another running program may be its save going on now.
    const std::optional<ProjectLockHolder> holder = OtherProjectLockHolder(AbsolutePath(path));
    if (holder && !OpenDespiteLock(path, *holder))
        return FALSE;
    // When the user opens the project despite another program's lock, the journal is left alone
    // here and the lock is not requested further down.
    if (!holder)
        FinishInterruptedSave(path);

    QFile file(path.q());
    if (!file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(WithFileName("Die Projektdatei '%1' konnte nicht geöffnet werden.", path),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    struct stat status = {};
    // The stamp comes from the open handle before reading, so it belongs to the file whose bytes
    // are read. If another program replaces the file in the meantime, the path leads to a file
    // with a different stamp and the next save asks first.
    const FileStamp stamp =
        ::fstat(file.handle(), &status) == 0 ? FileStamp::FromStatus(status) : FileStamp();
    const QByteArray bytes = file.readAll();
    file.close();

    DeleteContents();
    m_bUnknownFormat = false;
    try {
        CMemFile memory(bytes);
        CArchive archive(&memory, CArchive::load, kArchiveBuffer);
        archive.SetFileName(path);
        Serialize(archive);
        archive.Close();
    } catch (const CException& error) {
        // The exception may come in the middle of the tree, so the part already read is cleared
        // before the open fails.
        DeleteContents();
        AfxMessageBox(WithFileName("Die Projektdatei '%1' konnte nicht gelesen werden.", path) + "\n" +
                          error.GetErrorMessage(),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_bUnknownFormat) {
        // Read as an empty project, a later save would replace the real file with nothing.
        DeleteContents();
        AfxMessageBox(UnknownProjectFormatText, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CDocument::SetPathName(path);
    m_StampedPath = AbsolutePath(path);
    m_ProjectFileStamp = stamp;
    if (!holder)
        HoldLockFor(path);
    SetModifiedFlag(FALSE);
    UpdateTitle();
    AfterProjectReady();
    return TRUE;
}

BOOL CVELK_Dokument::OnSaveDocument(const CString& path)
{
    // The views get this hint before anything is serialized, so changes they hand over in response
    // are part of the saved bytes.
    UpdateAllViews(nullptr, HINT_STORE_PENDING, nullptr);

    QByteArray bytes;
    // Everything is serialized into memory first, so an exception leaves the files on disk as they
    // were. The archive writes through a buffer and is therefore closed before the bytes are
    // fetched.
    try {
        CMemFile memory(kGrowBytes);
        CArchive archive(&memory, CArchive::store, kArchiveBuffer);
        archive.SetFileName(path);
        Serialize(archive);
        archive.Close();
        bytes = memory.GetData();
    } catch (const CException& error) {
        AfxMessageBox(WithFileName("Die Projektdatei '%1' konnte nicht gespeichert werden.", path) + "\n" +
                          error.GetErrorMessage(),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // This question comes before the recovery and the staging below, so a "Nein" ends the save
    // with no file touched.
    if (!MayOverwriteChangedFiles(path))
        return FALSE;
    // A save that this program could not finish earlier comes first, unless it may be another one's,
    // going on now.
    if (!OtherProjectLockHolder(AbsolutePath(path)))
        FinishInterruptedSave(path);

    // The project file and the changed folders' info files replace their old versions together.
    const QString target = AbsolutePath(path);
    // The journal has the path that FinishInterruptedSave looks at, so a commit that breaks off
    // can be completed when the project is next opened.
    CReplacementSet files(ProjectSaveJournalPath(target));
    int error = 0;
    if (!files.Stage(target, bytes, &error)) {
        AfxMessageBox(WithFileName("Die Projektdatei '%1' konnte nicht gespeichert werden.", path) + "\n" +
                          CFileException::ReasonOfErrno(error),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The visitor adds the info files to the same set and notes which folders it staged and which
    // files it could not write. The old versions stay in place until Commit.
    CspStageInf writeInf(files);
    Accept(&writeInf);
    QString failedFile;
    if (!files.Commit(&error, &failedFile)) {
        // A failure on the journal itself comes before the first replacement, so the old versions
        // still stand and nothing is left to complete at the next open.
        const bool nothingReplaced = failedFile == ProjectSaveJournalPath(target);
        CString text = WithFileName(nothingReplaced ? "Die Projektdatei '%1' konnte nicht gespeichert werden."
                                                    : "Das Projekt '%1' konnte nicht vollständig gespeichert "
                                                      "werden: '%2' wurde nicht ersetzt.",
                                    path);
        text = CString(text.q().replace("%2", failedFile));
        text += "\n" + CFileException::ReasonOfErrno(error);
        if (!nothingReplaced)
            text += "\nDas Speichern wird beim nächsten Öffnen des Projekts abgeschlossen.";
        SetModifiedFlag(TRUE);
        UpdateTitle();
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CDocument::SetPathName(path);
    m_StampedPath = target;
    // The replaced file has a new stamp. With the old one, the next save would take this program's
    // own save for a change made elsewhere.
    m_ProjectFileStamp = FileStamp::Of(target);
    // After a save under a new name the lock moves to the new file. If the project was opened
    // despite another program's lock, this is also where the document tries again to get it.
    HoldLockFor(path);
    for (auto& [folder, fileName] : writeInf.m_Staged)
        folder->InfFileReplaced(fileName);

    // The project counts as saved only when every info file was written.
    SetModifiedFlag(writeInf.m_Unwritten.IsEmpty() ? FALSE : TRUE);
    UpdateTitle();
    if (!writeInf.m_Unwritten.IsEmpty()) {
        QStringList unwritten;
        for (const CString& name : writeInf.m_Unwritten)
            unwritten << name.q();
        const CString names = NameLines(unwritten);
        AfxMessageBox(
            WithFileName("Die Projektdatei '%1' wurde gespeichert, diese Ordnerdateien konnten aber "
                         "nicht geschrieben werden:",
                         path) +
                names + "\nDie Änderungen an diesen Ordnern sind noch nicht gespeichert.",
            MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

bool CVELK_Dokument::MayOverwriteChangedFiles(const CString& path)
{
    QStringList changed;
    // The project file is compared only when the target is the one last loaded or saved, because
    // the stamp says nothing about another file. The info files are checked in either case.
    if (m_StampedPath == AbsolutePath(path) && ChangedSince(m_StampedPath, m_ProjectFileStamp))
        changed << m_StampedPath;
    CspFindChangedInf find;
    Accept(&find);
    for (const CString& name : find.m_Changed)
        changed << name.q();
    if (changed.isEmpty())
        return true;
    const CString text = "Diese Dateien wurden seit dem Öffnen von einem anderen Programm gespeichert, etwa "
                         "von Velk in einem anderen Fenster:" +
                         NameLines(changed) +
                         "\n\nBeim Speichern werden diese Änderungen überschrieben. Trotzdem speichern? Mit "
                         "„Nein“ wird das Speichern abgebrochen.";
    return AfxMessageBox(text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void CVELK_Dokument::HoldLockFor(const CString& path)
{
    const QString wanted = AbsolutePath(path);
    if (wanted == m_LockedPath)
        return;
    if (!m_LockedPath.isEmpty())
        ReleaseProjectLock(m_LockedPath);
    m_LockedPath.clear();
    // m_LockedPath is set only when the lock was really obtained, so a lock held by another
    // program is not released from here. Going from A to B gives up A first, and if B cannot be
    // taken, the document holds no lock.
    if (!wanted.isEmpty() && TakeProjectLock(wanted))
        m_LockedPath = wanted;
}

void CVELK_Dokument::OnCloseDocument()
{
    HoldLockFor(CString());
    // Queued jobs can hold a pointer to this document, as the title job of CTreeViewEx does, so
    // they are dropped before the base class closes it.
    GetJobList().RemoveAll();
    CTreeDocument::OnCloseDocument();
}

void CVELK_Dokument::PreCloseFrame(QWidget* /*frame*/)
{
    GetJobList().RemoveAll();
}

BOOL CVELK_Dokument::DoFileSave()
{
    const CString& path = GetPathName();
    if (path.IsEmpty())
        return DoSave(CString());
    const QFileInfo info(path.q());
    // An existing file that cannot be written leads to the file dialog, while a missing one is
    // simply written again at its old path.
    if (info.exists() && !info.isWritable())
        return DoSave(CString());
    return DoSave(path);
}

BOOL CVELK_Dokument::DoSave(const CString& path, BOOL replace)
{
    CString target = path;
    if (target.IsEmpty()) {
        CString suggested = GetPathName();
        // The title carries the mark of a changed project, which is no part of a file name.
        if (suggested.IsEmpty())
            suggested = LoadResString(kUntitled) + ".vkp";
        target = AskSavePath(suggested);
        if (target.IsEmpty())
            return FALSE;
        // A name entered as "Haus" becomes "Haus.vkp", while "Haus.alt" already has a suffix and
        // stays as it is.
        if (QFileInfo(target.q()).suffix().isEmpty())
            target += ".vkp";
    }
    const CString previousPath = GetPathName();
    if (!OnSaveDocument(target))
        return FALSE;
    // With replace false only a copy was written, so path and lock go back to the earlier project.
    // If that had no path yet, the lock on the copy is just released.
    if (!replace) {
        CDocument::SetPathName(previousPath);
        HoldLockFor(previousPath);
    }
    return TRUE;
}

void CVELK_Dokument::SetPathName(const CString& path)
{
    CDocument::SetPathName(path);
    UpdateTitle();
}

void CVELK_Dokument::SetTitle(const CString& title)
{
    CTreeDocument::SetTitle(title);
    // A view need not be a widget, hence the cast, which gives null and skips the walk. Otherwise
    // the walk goes up to the nearest MDI window and stops there.
    for (CView* view : GetViews()) {
        auto* widget = dynamic_cast<QWidget*>(view);
        for (QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
            if (auto* window = qobject_cast<QMdiSubWindow*>(ancestor)) {
                window->setWindowTitle(title.q());
                break;
            }
        }
    }
}

void CVELK_Dokument::UpdateTitle()
{
    CString title =
        GetPathName().IsEmpty() ? LoadResString(kUntitled) : CString(QFileInfo(GetPathName().q()).fileName());
    // A modified "Haus.vkp" is shown as "Haus.vkp*". The title is built from the path or the
    // resource text, not from the old title, so the stars cannot pile up.
    if (IsModified())
        title += "*";
    SetTitle(title);
}

int CVELK_Dokument::IsDragDropAllowed()
{
    return theOptions.Drag___Drop_erlauben ? 1 : 0;
}

// Takes ownership of the entry. The views are told before the old root is deleted, since they may
// refer to its entries until they have reacted to the hint. An entry that is not a CProjekt leaves
// the document without a root, which Accept and InsertIntoTree check for.
void CVELK_Dokument::SetRootEntry(CTreeEntry* entry)
{
    CProjekt* previous = m_pRoot;
    m_pRoot = dynamic_cast<CProjekt*>(entry);
    if (m_pRoot)
        m_pRoot->AttachDocument(this);
    UpdateAllViews(nullptr, HINT_ROOT_REPLACED, nullptr);
    if (m_pRoot)
        m_pRoot->SendMarkHint(0);
    if (previous != m_pRoot)
        delete previous;
}

// Takes ownership like SetRootEntry but sends no hints to the views, and the old root is already
// deleted on return. The result is null when the entry is not a CProjekt.
CTreeEntry* CVELK_Dokument::ReplaceRootEntry(CTreeEntry* entry)
{
    CProjekt* previous = m_pRoot;
    m_pRoot = dynamic_cast<CProjekt*>(entry);
    if (m_pRoot)
        m_pRoot->AttachDocument(this);
    if (previous != m_pRoot)
        delete previous;
    return m_pRoot;
}

void CVELK_Dokument::InsertIntoTree(CTreeCtrlEx* treeControl)
{
    if (m_pRoot)
        m_pRoot->InsertIntoTree(treeControl, nullptr, 0);
}

void CVELK_Dokument::AcceptAlongPath(const CString& path, CSpider* visitor)
{
    if (m_pRoot)
        m_pRoot->AcceptAlongPath(path, visitor);
}

void CVELK_Dokument::Accept(CSpider* visitor)
{
    if (m_pRoot)
        m_pRoot->Accept(visitor);
}

CTreeEntry* CVELK_Dokument::GetRootEntry()
{
    return m_pRoot;
}

// Copies the document by writing it to memory and reading it back. The copy therefore has what
// Serialize covers, the project tree, but not the path, the file stamp or the lock. The caller
// owns it.
CVELK_Dokument* CVELK_Dokument::CloneDocument()
{
    CMemFile memory(kGrowBytes);
    {
        CArchive storing(&memory, CArchive::store, kArchiveBuffer);
        storing.SetFileName(".");
        storing << static_cast<const CObject*>(this);
        storing.Close();
    }
    memory.SeekToBegin();
    CArchive loading(&memory, CArchive::load, kArchiveBuffer);
    loading.SetFileName(".");
    std::unique_ptr<CObject> copy(loading.ReadObject(RUNTIME_CLASS(CVELK_Dokument)));
    loading.Close();
    return static_cast<CVELK_Dokument*>(copy.release());
}
