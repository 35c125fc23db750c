// The folder's info file "Ordner.inf": its name, the deferred write after a change, writing through a
// temporary file, and reading only when the file's time moved since the last read or write.

#include "folders/COrdner.h"

#include "documents/CDokumentendatei.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "folders/FolderHost.h"
#include "folders/FolderReadAhead.h"
#include "folders/InfFileOnDisk.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CFile.h"
#include "platform/CFileException.h"
#include "platform/CMemFile.h"
#include "platform/CReplacementSet.h"
#include "platform/ClassCast.h"
#include "platform/FileSystemLayer.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CjbSaveOrdner.h"
#include "tree/TreeRequests.h"
#include "ui/CFehlerFenster_Dialog.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <initializer_list>
#include <new>
#include <utility>

namespace {

// InfFileNameIn joins this name to a folder's directory, so reading and writing end at the same
// file.
const char* const kInfFileName = "Ordner.inf";
constexpr int kMaxMessageLength = 1024;

// Each "%s" and "%d" of the format, in order, receives the next value.
CString Fill(const char* format, std::initializer_list<CString> values)
{
    // The values come in as finished text, so a number for "%d" goes through IntToStr first. In
    // "'%s' (Code: %d)" the first value goes to position 1, because "%s" stands before "%d"; the
    // second then finds only "%d". Values left over when no placeholder remains are dropped.
    QString text = QString::fromUtf8(format);
    for (const CString& value : values) {
        const qsizetype s = text.indexOf("%s");
        const qsizetype d = text.indexOf("%d");
        qsizetype at = s;
        if (at < 0 || (d >= 0 && d < at))
            at = d;
        if (at < 0)
            break;
        text.replace(at, 2, value.q());
    }
    return CString(text);
}

CString MessageOf(const CException& failure)
{
    return CString(failure.GetErrorMessage().q().left(kMaxMessageLength));
}

CString FolderPart(const CString& path)
{
    return CFilename(path).GetFolder();
}

// SetPfadAndNotify passes this to the main thread, so the folder is checked again here. A folder
// without a root document has nobody to tell and is passed over.
void AnnounceFolderChange(COrdner* folder)
{
    if (!IsValidPointer(folder))
        return;
    if (CTreeDocument* root = folder->GetRootDocument())
        root->SendModifyHint(folder, nullptr);
}

// Everything from the file's position to its end; a file that grew since its length was taken is read
// to its new end.
QByteArray ReadWholeFile(CFile& file)
{
    QByteArray bytes;
    const ULONGLONG length = file.GetLength();
    qsizetype held = 0;
    // One byte more than the length, so that even an empty file is asked for at least one byte and
    // a read of 0 means the end. A file of 5000 bytes gets room for 5001, then 4096 for the read
    // that finds the end. From 1 GB on, reading starts with 1 MB.
    qsizetype room = length < ULONGLONG(1) << 30 ? qsizetype(length) + 1 : qsizetype(1) << 20;
    for (;;) {
        bytes.resize(held + room);
        const UINT read = file.Read(bytes.data() + held, UINT(room));
        if (read == 0)
            break;
        held += qsizetype(read);
        // The room grows with what is held, by half of it, so that a long file needs few
        // enlargements of the buffer.
        room = std::max<qsizetype>(4096, held / 2);
    }
    // The buffer was enlarged before the last read, so the unused tail has to be cut off or it
    // would count as part of the record.
    bytes.resize(held);
    return bytes;
}

// Logs a failure of the reading steps; always false.
bool ReportInfException(const CException& failure, const char* format, const CString& fileName)
{
    WriteLogLine(Fill(format, {fileName, MessageOf(failure)}));
    return false;
}

} // namespace

// Tells whether a file still has the time noted at the last read or write. An invalid time on
// either side counts as different, which is how an invalid stamp forces the next load to read the
// file.
bool InfTimesEqual(const COleDateTime& stored, const COleDateTime& fileTime)
{
    if (stored.GetStatus() != COleDateTime::valid || fileTime.GetStatus() != COleDateTime::valid)
        return false;
    // In whole milliseconds, so that a difference of exactly half a second is never taken for less.
    const double days = static_cast<double>(fileTime) - static_cast<double>(stored);
    // The difference is in days, and a day has 86400000 ms. Times 0.4 s apart give 400 and are
    // equal; 0.5 s gives 500 and is not.
    return std::llround(std::fabs(days) * 86400000.0) < 500;
}

// Refuses a bare file name without a folder part, and a path with control characters (below 0x20,
// or 0x7F). Both the write and the load ask this before they touch the disk.
bool IsUsableInfFileName(const CString& path)
{
    if (path.IsEmpty() || FolderPart(path).IsEmpty())
        return false;
    for (QChar ch : path.q()) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return false;
    }
    return true;
}

// Three sources in fixed order: a top-level folder holds its directory itself, any other takes the
// one known from the scan path, and only without that does a request go up the tree to put the
// path together.
CDirectory COrdner::GetDirectory()
{
    if (IsTopLevel())
        return m_Verzeichnis;
    if (CDirectory known; DirectoryFromScanPath(known))
        return known;
    CttPfadstring request;
    AcceptToTop(&request);
    return CDirectory(request.GetResult());
}

CFilename COrdner::GetInfFileName()
{
    const CDirectory directory = GetDirectory();
    // Without a directory the name stays empty, which IsUsableInfFileName refuses.
    if (directory.IsEmpty())
        return CFilename();
    return InfFileNameIn(directory);
}

CFilename COrdner::InfFileNameIn(const CDirectory& directory)
{
    return CFilename(BuildFilename(directory, kInfFileName));
}

// A Pfad with visible text passes at once. An empty or blank one passes only if MakeSafeName still
// makes a name of it; otherwise PrepareInfWrite ends without writing.
bool COrdner::HasUsablePfad()
{
    if (!m_Pfad.q().trimmed().isEmpty())
        return true;
    return !MakeSafeName(m_Pfad).IsEmpty();
}

void COrdner::SaveInfFile()
{
    SaveInfFile(true);
}

// Writes the record at once. True also covers the cases where nothing had to be written or the
// write was put off, so a caller who needs to know whether the file is current must look at
// m_modified.
bool COrdner::SaveInfFile(bool reportFailure)
{
    CFilename fileName;
    const int ready = PrepareInfWrite(fileName, reportFailure);
    // 0 means there is nothing to write and counts as success; -1 is a failure that
    // PrepareInfWrite has already reported.
    if (ready <= 0)
        return ready == 0;
    if (InfFileChangedOnDisk()) {
        // Another program saved the project since: only the project's save, which asks first, may
        // overwrite its file. Until then the folder and its project stay marked changed.
        WriteLogLine("WriteInfData: Die Datei '" + fileName +
                     "' wurde seit dem Lesen von einem anderen Programm geändert und wird erst beim "
                     "Speichern des Projekts nach Rückfrage überschrieben.");
        m_modified = 1;
        if (CTreeDocument* document = FindTreeDocument(this))
            document->SetModifiedFlag(TRUE);
        return true;
    }
    if (!WriteInfData(this, fileName)) {
        ReportWriteFailure(fileName, reportFailure);
        return false;
    }
    // Comes after the finished write, because it takes its time and stamp from the new file on
    // disk.
    InfFileReplaced(fileName);
    return true;
}

// The steps shared by the direct and the staged write. Returns 1 when the file can be written, 0
// when this folder has nothing to write, and -1 when its directory could not be made. The file
// name is filled in only once the Pfad has proved usable.
int COrdner::PrepareInfWrite(CFilename& fileName, bool reportFailure)
{
    if (!HasUsablePfad())
        return 0;
    const CDirectory directory = GetDirectory();
    fileName = GetInfFileName();
    // A folder without a directory, or one whose file the system cannot name, has nowhere to write.
    if (directory.IsEmpty() || !IsUsableInfFileName(fileName)) {
        WriteLogLine("WriteInfData: Konnte keinen gültigen Info-Dateinamen ermitteln.");
        // The changed mark goes here, unlike after the failed directory below, where it stays for
        // another attempt.
        m_modified = 0;
        return 0;
    }
    if (!directory.Exists())
        directory.Create();
    // The directory is looked up again after Create; this second look, not a result of Create,
    // decides about the failure.
    if (!directory.Exists()) {
        // The record could not be stored: it stays marked, so that the next visit tries again.
        ReportWriteFailure(fileName, reportFailure);
        return -1;
    }
    // Has to come before any writing, while the unreadable content is still under its own name.
    KeepUnreadableInfFile(fileName);
    return 1;
}

bool COrdner::InfFileChangedOnDisk()
{
    // Without a stamp from an earlier read or write there is nothing to compare with, so the file
    // counts as unchanged.
    if (!m_InfFileStamp.known)
        return false;
    return ChangedSince(FsPathForCreate(GetInfFileName()), m_InfFileStamp);
}

// Puts the record into a set of replacements instead of writing the file itself. The folder stays
// marked changed, since only InfFileReplaced clears the mark and takes the new stamps. Unlike
// SaveInfFile, it does not compare the file on disk with the stamp.
bool COrdner::StageInfFile(CReplacementSet& set, CFilename& fileName, bool reportFailure)
{
    const int ready = PrepareInfWrite(fileName, reportFailure);
    if (ready <= 0)
        return ready == 0;
    QByteArray bytes;
    int error = 0;
    // InfRecordBytes logs its own failure, so only a failed Stage writes a log line here. Both
    // then go to ReportWriteFailure.
    if (!InfRecordBytes(this, fileName, bytes))
        error = -1;
    else if (!set.Stage(FsPathForCreate(fileName), bytes, &error))
        WriteLogLine(Fill("WriteInfData: Datei-Fehler beim Schreiben von '%s'.\nFehler: %s (Code: %d)",
                          {fileName, FsErrorMessage(FsErrorFromErrno(error)),
                           IntToStr(CFileException::CauseFromErrno(error))}));
    else
        return true;
    ReportWriteFailure(fileName, reportFailure);
    return false;
}

// Call this once the new file is in place. The time keeps the next load from reading back the
// folder's own record, and the stamp keeps the next save from taking that record for another
// program's. Clearing m_WriteFailureShown lets a later failure open its window again.
void COrdner::InfFileReplaced(const CFilename& fileName)
{
    StoreInfTimeStamp(fileName);
    m_InfFileStamp = FileStamp::Of(FsPathForCreate(fileName));
    m_WriteFailureShown = false;
    m_modified = 0;
}

namespace {
// Atomic, so that failures counted on several threads at once are not lost.
std::atomic<int> g_infWriteFailures{0};
} // namespace

int InfWriteFailureCount()
{
    // The count only grows, so a caller can compare it before and after a save to see whether a
    // write failed in between.
    return g_infWriteFailures.load();
}

void COrdner::ReportWriteFailure(const CFilename& fileName, bool show)
{
    g_infWriteFailures.fetch_add(1);
    m_modified = 1;
    // What the file should hold exists only in memory now: closing the project must ask.
    if (CTreeDocument* document = FindTreeDocument(this))
        document->SetModifiedFlag(TRUE);
    // Counting and marking are done before this exit, so a silent save leaves the same traces. The
    // window appears once per folder until a write succeeds, not at each new attempt.
    if (!show || m_WriteFailureShown)
        return;
    m_WriteFailureShown = true;
    ShowErrorWindow(CString(), Fill("Die Datei '%s' konnte nicht geschrieben werden.", {fileName}), 1);
}

// Copies a file that ReadInfFile could not read, or read only with a damaged document list, to
// "Ordner.inf.bak" before the folder's record takes its place.
void COrdner::KeepUnreadableInfFile(const CFilename& fileName)
{
    if (m_UnreadableInfFile.IsEmpty())
        return;
    const CString unreadable = m_UnreadableInfFile;
    // Forgotten before the copy, so that a later save does not put the folder's newly written file
    // over the kept one.
    m_UnreadableInfFile = CString();
    // If the folder's directory has changed since, the write goes to another file and the
    // unreadable one is not touched.
    if (unreadable != fileName || !FileExists(unreadable))
        return;
    const CString backup = unreadable + ".bak";
    const DWORD error = FsCopyFile(unreadable, backup, false);
    if (error != 0)
        WriteLogLine("WriteInfData: Die nicht lesbare Datei '" + unreadable + "' konnte nicht nach '" +
                     backup + "' gesichert werden. Fehler: " + FsErrorMessage(error));
    else
        WriteLogLine("WriteInfData: Die nicht lesbare Datei '" + unreadable + "' wurde als '" + backup +
                     "' aufbewahrt.");
}

namespace {

// Inside a catch block: logs the failure that ended a write of the info file.
void LogWriteFailure(const CFilename& fileName)
{
    try {
        // Throws the current exception again so that one function can sort it by type for both
        // writing steps. Without an exception in progress this would end the program. The file and
        // archive classes must stand before CException, which would otherwise catch them first.
        throw;
    } catch (const CFileException& failure) {
        WriteLogLine(Fill("WriteInfData: Datei-Fehler beim Schreiben von '%s'.\nFehler: %s (Code: %d)",
                          {fileName, MessageOf(failure), IntToStr(failure.m_cause)}));
    } catch (const CArchiveException& failure) {
        WriteLogLine(Fill("WriteInfData: Archiv-Fehler beim Schreiben von '%s'.\nFehler: %s (Code: %d)",
                          {fileName, MessageOf(failure), IntToStr(failure.m_cause)}));
    } catch (const CException& failure) {
        WriteLogLine(Fill("WriteInfData: Allgemeiner MFC-Fehler beim Schreiben von '%s'.\nFehler: %s",
                          {fileName, MessageOf(failure)}));
    } catch (const std::bad_alloc& failure) {
        WriteLogLine(Fill("WriteInfData: std::bad_alloc beim Schreiben von '%s'.\nFehler: %s",
                          {fileName, CString(QString::fromLocal8Bit(failure.what()))}));
    } catch (...) {
        WriteLogLine("WriteInfData: Unbekannter Fehler beim Schreiben von '" + fileName + "'.");
    }
}

} // namespace

// Builds the whole record in memory before any file is opened, so a failing Serialize cannot leave
// half a record on disk. The bytes are handed over only on success.
bool InfRecordBytes(COrdner* folder, const CFilename& fileName, QByteArray& bytes)
{
    try {
        CMemFile memory(4096);
        CArchive archive(&memory, CArchive::store, 4096);
        archive.SetFileName(fileName);
        folder->Serialize(archive);
        // Close empties the archive's buffer into the memory file; taken earlier, the data could
        // lack its end.
        archive.Close();
        bytes = memory.GetData();
        return true;
    } catch (...) {
        LogWriteFailure(fileName);
    }
    return false;
}

bool WriteInfData(COrdner* folder, const CFilename& fileName)
{
    QByteArray bytes;
    if (!InfRecordBytes(folder, fileName, bytes))
        return false;
    // Declared outside the try so that Abort can still reach it after the catch.
    CFile file;
    try {
        CFileException openError;
        // Open reports a failure by its result. It is turned into an exception so that opening,
        // writing and closing share one way of logging.
        if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite, &openError))
            throw CFileException(openError.m_cause, -1, fileName);
        file.Write(bytes.constData(), UINT(bytes.size()));
        file.Close();
        return true;
    } catch (...) {
        LogWriteFailure(fileName);
    }
    // What was written so far goes with the temporary file; the old info file stays as it was.
    file.Abort();
    return false;
}

void COrdner::StoreInfTimeStamp(const CFilename& fileName)
{
    COleDateTime time = fileName.GetFileTime();
    if (time.GetStatus() != COleDateTime::valid) {
        WriteLogLine("WriteInfData: Warnung - Konnte Zeitstempel nach Schreiben von '" + fileName +
                     "' nicht lesen. Lese-Optimierung deaktiviert.");
        // A second try, in case the time could not be read just for a moment.
        time = fileName.GetFileTime();
    }
    // A time that cannot be read leaves the stamp invalid: the next load reads the file again.
    if (time.GetStatus() != COleDateTime::valid) {
        time = 0.0;
        time.SetStatus(COleDateTime::invalid);
    }
    m_InfoReadTimeStamp = time;
}

// Each edit of the folder ends here. The base class tells the observers first, then the folder is
// marked and its write is queued instead of done at once.
void COrdner::NotifyObservers(CTreeEntry* oldCopy)
{
    CTreeEntry::NotifyObservers(oldCopy);
    m_modified = 1;
    const CFilename fileName = GetInfFileName();
    const CString folder = FolderPart(fileName);
    // A folder whose directory does not exist yet queues no write, but it keeps the changed mark
    // set above.
    if (folder.IsEmpty() || !CDirectory(folder).Exists())
        return;
    QueueSaveOrdner(this, fileName);
}

int COrdner::CompareInfTimeStamp(CFilename& fileName, COleDateTime& fileTime)
{
    InfFileOnDisk file;
    return CompareInfTimeStamp(fileName, fileTime, file);
}

// Decides whether the info file must be read: 0 for no usable name, 1 for no file, 2 for a file
// unchanged since the stored time, 3 for one to be read. With 3 a file opened here stays open, so
// that ReadInfFile can go on with it.
int COrdner::CompareInfTimeStamp(CFilename& fileName, COleDateTime& fileTime, InfFileOnDisk& file)
{
    fileName = GetInfFileName();
    if (!IsUsableInfFileName(fileName)) {
        WriteLogLine("LoadInfData: Konnte keinen gültigen Info-Dateinamen ermitteln.");
        return 0;
    }
    // Starts as a valid 0.0, so that a file whose time cannot be found still goes through the
    // comparison below.
    fileTime = 0.0;
    fileTime.SetStatus(COleDateTime::valid);
    // A file at exactly its path costs one opening and one status; the general functions find the rest.
    if (file.Open(fileName)) {
        fileTime = file.ModificationTime();
        // Taken before the reading, not after: a change made by another program in the meantime
        // then still differs from this stamp at the next save.
        m_InfFileStampAtCheck = FileStamp::FromStatus(file.Status());
    } else {
        m_InfFileStampAtCheck = FileStamp::Of(FsPathForCreate(fileName));
        if (!FileExists(fileName))
            return 1;
        const COleDateTime time = fileName.GetFileTime();
        if (time.GetStatus() == COleDateTime::valid)
            fileTime = time;
        else
            WriteLogLine(FormatStr(
                "LoadInfData: Warnung - Zeitstempel für Info-Datei '%1' konnte nicht ermittelt werden.",
                FolderPart(fileName), CString(), CString(), CString(), CString(), CString(), CString()));
    }
    if (InfTimesEqual(m_InfoReadTimeStamp, fileTime)) {
        file.Close();
        return 2;
    }
    return 3;
}

bool COrdner::ReadInfFile(const CFilename& fileName, CTreeDocument* document)
{
    InfFileOnDisk file;
    return ReadInfFile(fileName, document, file);
}

bool COrdner::ReadInfFile(const CFilename& fileName, CTreeDocument* document, InfFileOnDisk& opened)
{
    // Remembers the file so that the next write keeps a copy of it, and makes the time invalid so
    // that the next load tries again instead of taking the file for unchanged.
    const auto failed = [&] {
        m_UnreadableInfFile = fileName;
        m_InfoReadTimeStamp = 0.0;
        m_InfoReadTimeStamp.SetStatus(COleDateTime::invalid);
        return false;
    };
    try {
        // The file is read in one piece and the archive reads it from memory: the same bytes without a
        // refill of the archive's buffer every 4 KB.
        const bool open = opened.IsOpenFor(fileName) || opened.Open(fileName);
        // With a read-ahead the record has been fetched beforehand, so the file is closed unread
        // and the prepared result is taken.
        if (InfFileReadAhead* ahead = open ? opened.OpenedReadAhead() : nullptr) {
            opened.Close();
            TakeReadAhead(*ahead);
        } else {
            QByteArray bytes;
            if (!open) {
                CFile file;
                CFileException openError;
                if (!file.Open(fileName, CFile::modeRead | CFile::shareDenyWrite, &openError))
                    throw CFileException(openError.m_cause, openError.m_lOsError, fileName);
                bytes = ReadWholeFile(file);
                file.Close();
            } else if (!opened.ReadAll(bytes)) {
                throw CFileException(CFileException::genericException, errno, fileName);
            }
            // Closed before the record is evaluated, because the load may write the same file
            // again in AdoptDirectoryName.
            opened.Close();
            LoadRecord(std::move(bytes), fileName);
        }
        AttachDocument(document);
        // The load still counts as a success with what could be read, but the next write first
        // keeps a copy of the damaged file.
        if (m_DocumentListDamaged)
            m_UnreadableInfFile = fileName;
        return true;
    } catch (const CArchiveException& failure) {
        ReportInfException(failure, "LoadInfData: Archiv-Fehler beim Lesen von '%s'. Fehler: %s", fileName);
    } catch (const CFileException& failure) {
        ReportInfException(failure, "LoadInfData: Dateifehler beim Öffnen/Lesen von '%s'. Fehler: %s",
                           fileName);
    } catch (const std::bad_alloc& failure) {
        WriteLogLine(Fill("LoadInfData: Speicherfehler beim Lesen von '%s'. Fehler: %s",
                          {fileName, CString(QString::fromLocal8Bit(failure.what()))}));
    }
    return failed();
}

// Serialize runs in the loading direction here, the counterpart of InfRecordBytes. The bytes are
// moved in, so a long record is not copied.
void COrdner::LoadRecord(QByteArray bytes, const CString& fileName)
{
    CMemFile memory(std::move(bytes));
    CArchive archive(&memory, CArchive::load, 4096);
    archive.SetFileName(fileName);
    Serialize(archive);
    archive.Close();
}

// Makes a read-ahead look like a read done here: first the record, then the log lines it held
// back, last its failure.
void COrdner::TakeReadAhead(InfFileReadAhead& ahead)
{
    if (ahead.loaded)
        TakeLoadedRecord(*ahead.loaded);
    for (const CString& line : ahead.logLines)
        WriteLogLine(line);
    ahead.logLines.clear();
    ahead.freed.clear();
    // The failure is taken out before it is thrown, so it comes up only once. It lands in the
    // handlers of ReadInfFile like any failure of a direct read.
    if (ahead.failure)
        std::rethrow_exception(std::exchange(ahead.failure, nullptr));
}

void COrdner::SetPfadAndNotify(const CString& text)
{
    // The same text causes no announcement, so loading a folder again does not stir up the tree
    // for nothing.
    if (m_Pfad == text)
        return;
    m_Pfad = text;
    if (!IsValidPointer(this))
        return;
    RunInMainThread([this] { AnnounceFolderChange(this); });
}

// Gives the folder the name of its directory when that differs from Pfad, ignoring case. With
// "Alte_Briefe" on disk and "Briefe" as Pfad, the folder is called "Alte Briefe" and its file is
// written at once; with "alte_briefe" as Pfad nothing happens. Pfad itself is not changed here.
void COrdner::AdoptDirectoryName(const CString& infFilePath)
{
    const CString folder = FolderPart(infFilePath);
    if (folder.IsEmpty())
        return;
    const CString name = CDirectory(folder).GetName();
    if (name.q().compare(m_Pfad.q(), Qt::CaseInsensitive) == 0)
        return;
    QString display = name.q();
    display.replace('_', ' ');
    m_Bezeichner = display;
    SaveInfFile();
}

bool COrdner::TakeOverInfData(const CDirectory& directory, const CFilename& fileName)
{
    try {
        // Pfad has to be set first, because AdoptDirectoryName compares the directory's name with
        // it.
        SetPfadAndNotify(directory);
        AdoptDirectoryName(fileName);
        return true;
    } catch (const CException& failure) {
        return ReportInfException(
            failure, "LoadInfData: Fehler bei Datenübernahme/Verarbeitung für '%s'. Fehler: %s", fileName);
    } catch (...) {
        WriteLogLine(FormatStr("LoadInfData: Unbekannter Fehler bei Datenübernahme/Verarbeitung für '%1'.",
                               fileName, CString(), CString(), CString(), CString(), CString(), CString()));
        return false;
    }
}

bool COrdner::FinishInfLoad(const COleDateTime& fileTime, const CFilename& fileName)
{
    try {
        CTreeDocument* document = FindTreeDocument(this);
        // The entries came from the record without this step's document; both lists are walked,
        // and elements that are no tree entries are skipped.
        for (CObArray* list : {m_Documents, m_Binders}) {
            for (CObject* element : *list) {
                if (auto* entry = ClassCast<CTreeEntry>(element))
                    entry->AttachDocument(document);
            }
        }
        RebuildDocumentCache();
        // Noted only after the steps above, so that an exception in them does not record this time
        // as read.
        m_InfoReadTimeStamp = fileTime;
        // A folder that took another directory's name wrote its file again while it loaded.
        if (!m_InfFileStamp.known)
            m_InfFileStamp = m_InfFileStampAtCheck;
        return true;
    } catch (const CException& failure) {
        return ReportInfException(
            failure, "LoadInfData: Fehler bei abschließenden Updates für '%s'. Fehler: %s", fileName);
    } catch (...) {
        WriteLogLine(FormatStr("LoadInfData: Unbekannter Fehler bei abschließenden Updates für '%1'.",
                               fileName, CString(), CString(), CString(), CString(), CString(), CString()));
        return false;
    }
}

// Runs the stages in fixed order: compare times, read, take over the directory, finish. Each stops
// the rest when it fails. False therefore also stands for a missing or unchanged file and is not
// by itself an error; true means the record was read and fully taken over.
bool LoadInfData(COrdner* folder, const CDirectory& directory, InfFileReadAhead* ahead)
{
    if (!folder)
        return false;
    try {
        CFilename fileName;
        COleDateTime fileTime;
        InfFileOnDisk file;
        // Must be set before the comparison, which is the first to open the file.
        file.UseReadAhead(ahead);
        if (folder->CompareInfTimeStamp(fileName, fileTime, file) != 3)
            return false;
        if (!folder->ReadInfFile(fileName, FindTreeDocument(folder), file))
            return false;
        if (!folder->TakeOverInfData(directory, fileName))
            return false;
        return folder->FinishInfLoad(fileTime, fileName);
    } catch (const CException& failure) {
        WriteLogLine(
            Fill("LoadInfData: Allgemeiner MFC Fehler aufgetreten. Fehler: %s", {MessageOf(failure)}));
    } catch (const std::bad_alloc& failure) {
        WriteLogLine("LoadInfData: Speicherfehler (std::bad_alloc).\nFehler: " +
                     CString(QString::fromLocal8Bit(failure.what())));
    } catch (...) {
        WriteLogLine("LoadInfData: Unbekannter Fehler aufgetreten.");
    }
    return false;
}

void COrdner::ReloadInfFile(const CDirectory& directory, InfFileReadAhead* ahead)
{
    // The calendar is touched only after a record was really read and while it is shown; an
    // unchanged file leaves its dates alone.
    if (!LoadInfData(this, directory, ahead) || !IsCalendarShown())
        return;
    for (CObject* element : *m_Documents) {
        if (auto* document = dynamic_cast<CTreeEntry*>(element))
            TakeDatesIntoCalendar(document);
    }
}
