#include "platform/CReplacementSet.h"

#include "platform/AtomicSaveFile.h"
#include "platform/ProgramTemporaryName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int journalVersion = 1;

std::function<void()>& StepObserver()
{
    static std::function<void()> observer;
    return observer;
}

void Step()
{
    if (StepObserver())
        StepObserver()();
}

QByteArray Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The digest of the file's bytes; empty when it cannot be read.
QByteArray DigestOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

bool Exists(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// The mode a new file gets from the system: 0666 less the process's umask, which only the process's
// status tells without changing it.
mode_t ModeOfNewFile()
{
    mode_t mask = 022;
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    return 0666 & ~mask;
}

// The replacement keeps the permissions of the file it replaces, as a replacing write does.
mode_t ModeFor(const QString& target)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(target).constData(), &status) == 0)
        return status.st_mode & 07777;
    return ModeOfNewFile();
}

bool RenameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A rename reaches the disk with its folder.
void SyncFolders(const QStringList& paths)
{
    QSet<QString> done;
    for (const QString& path : paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (done.contains(folder))
            continue;
        done.insert(folder);
        const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle < 0)
            continue;
        ::fsync(handle);
        ::close(handle);
    }
}

// ".<name>.velk-tmp-<digits>" beside the target: what Stage names a temporary (ProgramTemporaryFor).
bool IsTemporaryOf(const QString& temporary, const QString& target)
{
    const QFileInfo temporaryInfo(temporary);
    const QFileInfo targetInfo(target);
    return temporaryInfo.path() == targetInfo.path() && IsProgramTemporaryFileName(temporaryInfo.fileName()) &&
           temporaryInfo.fileName().startsWith('.' + targetInfo.fileName() + ".velk-tmp-");
}

void RemoveTemporariesOf(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.dir();
    for (const QString& name :
         folder.entryList({'.' + info.fileName() + ".velk-tmp-*"}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder.filePath(name);
        if (IsTemporaryOf(path, target))
            ::unlink(QFile::encodeName(path).constData());
    }
}

void RemoveJournal(const QString& journalPath)
{
    ::unlink(QFile::encodeName(journalPath).constData());
    SyncFolders({journalPath});
}

// The journal's renames are written through a replacing write too; a save killed in it leaves that
// temporary, which only the next recovery can tell from nothing else.
void RemoveJournalAndItsTemporaries(const QString& journalPath)
{
    RemoveTemporariesOf(journalPath);
    RemoveJournal(journalPath);
}

bool WriteAll(int handle, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

CReplacementSet::CReplacementSet(QString journalPath) : m_JournalPath(std::move(journalPath)) {}

CReplacementSet::~CReplacementSet()
{
    Discard();
}

std::function<void()> CReplacementSet::SetStepObserver(std::function<void()> observer)
{
    return std::exchange(StepObserver(), std::move(observer));
}

bool CReplacementSet::Stage(const QString& target, const QByteArray& bytes, int* error)
{
    const auto fail = [error](int code) {
        if (error)
            *error = code ? code : EIO;
        return false;
    };
    // A folder in the file's place cannot be replaced: found now, it fails this file alone.
    struct stat status = {};
    if (::stat(QFile::encodeName(target).constData(), &status) == 0 && S_ISDIR(status.st_mode))
        return fail(EISDIR);
    if (m_List < 0) {
        m_List = ::open(QFile::encodeName(m_JournalPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        0666);
        if (m_List < 0)
            return fail(errno);
    }
    // The target is listed before its temporary exists, the temporary before a byte is in it: the next
    // open finds whatever a killed save left.
    const auto list = [this](const char* key, const QString& path) {
        return WriteAll(m_List,
                        QJsonDocument(QJsonObject{{key, path}}).toJson(QJsonDocument::Compact) + '\n');
    };
    if (!list("target", target))
        return fail(errno);
    // The program's own temporary name: the clean-up of what a killed program left knows it.
    QString name;
    int handle = -1;
    for (int attempt = 0; attempt < 16 && handle < 0; ++attempt) {
        name = ProgramTemporaryFor(target);
        handle = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (handle < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (handle < 0)
        return fail(EEXIST);
    if (!list("temporary", name)) {
        const int listError = errno;
        ::close(handle);
        ::unlink(QFile::encodeName(name).constData());
        return fail(listError);
    }
    errno = 0;
    bool written = ::fchmod(handle, ModeFor(target)) == 0;
    written = written && WriteAll(handle, bytes);
    written = written && ::fsync(handle) == 0;
    const int writeError = errno;
    ::close(handle);
    if (!written)
        return fail(writeError);
    m_Files.push_back({target, name, Digest(bytes)});
    Step();
    return true;
}

bool CReplacementSet::Commit(int* error, QString* failedTarget)
{
    if (m_Files.empty()) {
        Discard();
        return true;
    }
    QJsonArray files;
    for (const StagedFile& file : m_Files) {
        files.append(QJsonObject{{"target", file.target},
                                 {"temporary", file.temporary},
                                 {"sha256", QString::fromLatin1(file.digest)}});
    }
    const QByteArray journal = QJsonDocument(QJsonObject{{"version", journalVersion}, {"files", files}})
                                   .toJson(QJsonDocument::Compact);
    // The renames replace the list in one step: a kill finds the one or the other, whole.
    AtomicSaveFile journalFile(m_JournalPath);
    errno = 0;
    bool written = journalFile.open(QIODevice::WriteOnly) && journalFile.write(journal) == journal.size();
    written = written && journalFile.commit();
    if (!written) {
        if (error)
            *error = errno ? errno : EIO;
        if (failedTarget)
            *failedTarget = m_JournalPath;
        Discard();
        return false;
    }
    ::close(std::exchange(m_List, -1));
    SyncFolders({m_JournalPath});
    Step();

    bool renamed = true;
    QStringList targets;
    for (const StagedFile& file : m_Files) {
        targets << file.target;
        if (RenameOver(file.temporary, file.target)) {
            Step();
            continue;
        }
        if (renamed) {
            if (error)
                *error = errno;
            if (failedTarget)
                *failedTarget = file.target;
        }
        renamed = false;
    }
    SyncFolders(targets);
    // A temporary that could not take its place stays for the next open, which the journal sends to it.
    m_Files.clear();
    if (!renamed)
        return false;
    RemoveJournal(m_JournalPath);
    return true;
}

void CReplacementSet::Discard()
{
    for (const StagedFile& file : m_Files)
        ::unlink(QFile::encodeName(file.temporary).constData());
    m_Files.clear();
    if (m_List < 0)
        return;
    ::close(std::exchange(m_List, -1));
    ::unlink(QFile::encodeName(m_JournalPath).constData());
}

ReplacementRecovery FinishInterruptedReplacement(const QString& journalPath,
                                                 const std::function<bool(const QString&)>& acceptedTarget)
{
    ReplacementRecovery recovery;
    if (!Exists(journalPath))
        return recovery;
    recovery.outcome = ReplacementRecovery::Damaged;
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return recovery;
    const QByteArray contents = journal.readAll();
    journal.close();
    const auto accepted = [&](const QString& temporary, const QString& target) {
        return !target.isEmpty() && IsTemporaryOf(temporary, target) && acceptedTarget(target);
    };

    const QJsonObject root = QJsonDocument::fromJson(contents).object();
    if (!root.contains("version")) {
        // The list of a save killed while it wrote its temporaries; a line cut off names none.
        QString lastTarget;
        bool lastListed = true;
        for (const QByteArray& line : contents.split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.contains("target")) {
                lastTarget = entry.value("target").toString();
                lastListed = false;
                continue;
            }
            // The empty piece after the last line's end lists nothing.
            if (!entry.contains("temporary"))
                continue;
            const QString temporary = entry.value("temporary").toString();
            // Each temporary is listed right after its target.
            if (accepted(temporary, lastTarget))
                ::unlink(QFile::encodeName(temporary).constData());
            lastListed = true;
        }
        // The save may have ended after it made the last temporary and before it listed it.
        if (!lastListed && acceptedTarget(lastTarget))
            RemoveTemporariesOf(lastTarget);
        RemoveJournalAndItsTemporaries(journalPath);
        recovery.outcome = ReplacementRecovery::RolledBack;
        return recovery;
    }
    if (root.value("version").toInt() != journalVersion || !root.value("files").isArray())
        return recovery;

    struct Entry
    {
        QString target;
        QString temporary;
        bool waiting = false;
        bool inPlace = false;
    };
    std::vector<Entry> entries;
    for (const QJsonValue& value : root.value("files").toArray()) {
        const QJsonObject file = value.toObject();
        Entry entry{file.value("target").toString(), file.value("temporary").toString()};
        const QByteArray digest = file.value("sha256").toString().toLatin1();
        if (!accepted(entry.temporary, entry.target) || digest.isEmpty())
            return recovery;
        // The digest tells a temporary written in full from anything else of that name, and a target
        // already replaced from an old one.
        entry.waiting = DigestOfFile(entry.temporary) == digest;
        entry.inPlace = !entry.waiting && DigestOfFile(entry.target) == digest;
        entries.push_back(entry);
    }

    bool anyInPlace = false;
    QStringList missing;
    for (const Entry& entry : entries) {
        anyInPlace = anyInPlace || entry.inPlace;
        if (!entry.waiting && !entry.inPlace)
            missing << entry.target;
    }
    if (!missing.isEmpty() && !anyInPlace) {
        for (const Entry& entry : entries) {
            if (entry.waiting)
                ::unlink(QFile::encodeName(entry.temporary).constData());
        }
        RemoveJournalAndItsTemporaries(journalPath);
        recovery.outcome = ReplacementRecovery::RolledBack;
        recovery.missing = missing;
        return recovery;
    }
    QStringList targets;
    for (const Entry& entry : entries) {
        targets << entry.target;
        if (entry.waiting && !RenameOver(entry.temporary, entry.target)) {
            recovery.missing = QStringList{entry.target};
            SyncFolders(targets);
            return recovery;
        }
    }
    SyncFolders(targets);
    RemoveJournalAndItsTemporaries(journalPath);
    recovery.outcome = missing.isEmpty() ? ReplacementRecovery::Completed : ReplacementRecovery::Incomplete;
    recovery.missing = missing;
    return recovery;
}
