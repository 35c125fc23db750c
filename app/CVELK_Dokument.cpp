#include "app/CVELK_Dokument.h"

#include "app/CjbAktualisieren.h"
#include "options/COptions.h"
#include "platform/CArchive.h"
#include "platform/CException.h"
#include "platform/CFileException.h"
#include "platform/CMemFile.h"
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
#include <QSaveFile>

#include <cerrno>
#include <memory>

IMPLEMENT_SERIAL(CVELK_Dokument, CTreeDocument, 1)

namespace {

constexpr int kDocumentSchema = 1;
constexpr UINT kGrowBytes = 1024;
constexpr int kArchiveBuffer = 4096;
constexpr UINT kUntitled = 19058;

bool g_projectCreatedOrOpened = false;

SavePathChooser& Chooser()
{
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

} // namespace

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
    QFile file(path.q());
    if (!file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(WithFileName("Die Projektdatei '%1' konnte nicht geöffnet werden.", path),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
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
    SetModifiedFlag(FALSE);
    UpdateTitle();
    AfterProjectReady();
    return TRUE;
}

BOOL CVELK_Dokument::OnSaveDocument(const CString& path)
{
    UpdateAllViews(nullptr, HINT_STORE_PENDING, nullptr);

    QByteArray bytes;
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
    QSaveFile file(path.q());
    // A short write (full disk, size limit) does not always raise an error: the temporary file must
    // hold every byte before it replaces the project file.
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
                   file.size() == bytes.size();
    written = written && file.commit();
    if (!written) {
        // A short write sets no error of the file's own; the system's number tells why.
        const CString reason = CFileException::ReasonOfErrno(errno);
        file.cancelWriting();
        AfxMessageBox(WithFileName("Die Projektdatei '%1' konnte nicht gespeichert werden.", path) + "\n" +
                          reason,
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CDocument::SetPathName(path);

    // The info files follow the project file; the project counts as saved only when every one of them
    // was written.
    CspWriteInf writeInf;
    writeInf.m_CollectFailures = true;
    Accept(&writeInf);
    SetModifiedFlag(writeInf.m_Unwritten.IsEmpty() ? FALSE : TRUE);
    UpdateTitle();
    if (!writeInf.m_Unwritten.IsEmpty()) {
        // A message box holds a screen's worth of names.
        constexpr qsizetype shownNames = 20;
        CString files;
        for (qsizetype index = 0; index < writeInf.m_Unwritten.size() && index < shownNames; ++index)
            files += "\n" + writeInf.m_Unwritten[index];
        if (writeInf.m_Unwritten.size() > shownNames)
            files += CString(QString("\n… und %1 weitere").arg(writeInf.m_Unwritten.size() - shownNames));
        AfxMessageBox(WithFileName("Die Projektdatei '%1' wurde gespeichert, diese Ordnerdateien konnten aber "
                                   "nicht geschrieben werden:",
                                   path) +
                          files + "\nDie Änderungen an diesen Ordnern sind noch nicht gespeichert.",
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

void CVELK_Dokument::OnCloseDocument()
{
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
        if (QFileInfo(target.q()).suffix().isEmpty())
            target += ".vkp";
    }
    const CString previousPath = GetPathName();
    if (!OnSaveDocument(target))
        return FALSE;
    if (!replace)
        CDocument::SetPathName(previousPath);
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
    if (IsModified())
        title += "*";
    SetTitle(title);
}

int CVELK_Dokument::IsDragDropAllowed()
{
    return theOptions.Drag___Drop_erlauben ? 1 : 0;
}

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
