#include "platform/CReplacementSet.h"

#include "platform/AtomicSaveFile.h"
#include "platform/ProgramTemporaryName.h"
#include "platform/SharedThreadPool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <fcntl.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int journalVersion = 1;
// The pool threads that sync the disk for one set, and the staged temporaries that may wait for their
// sync, each an open handle.
constexpr int kSyncThreads = 4;
constexpr size_t kMaxPendingSyncs = 64;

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

// SHA-256 with the processor's SHA instructions where it has them (the journal names every staged
// file's digest, and the portable form took longer than writing the files); QCryptographicHash
// otherwise. Both give the same digest.
constexpr uint32_t kSha256Rounds[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

#if defined(__x86_64__) || defined(__i386__)
bool HasShaInstructions()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    const bool ssse3 = (ecx & (1u << 9)) != 0;
    const bool sse41 = (ecx & (1u << 19)) != 0;
    if (!ssse3 || !sse41 || !__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx))
        return false;
    return (ebx & (1u << 29)) != 0;
}

// The 64-byte blocks into the state (a to h).
__attribute__((target("sha,sse4.1,ssse3"))) void Sha256Blocks(uint32_t state[8], const unsigned char* data,
                                                              size_t blocks)
{
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        __m128i words[4];
        for (int group = 0; group < 16; ++group) {
            __m128i& current = words[group % 4];
            if (group < 4) {
                current = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * group)), byteOrder);
            } else {
                const __m128i& before = words[(group + 3) % 4];
                const __m128i& twoBefore = words[(group + 2) % 4];
                current = _mm_sha256msg1_epu32(current, words[(group + 1) % 4]);
                current = _mm_add_epi32(current, _mm_alignr_epi8(before, twoBefore, 4));
                current = _mm_sha256msg2_epu32(current, before);
            }
            __m128i message = _mm_add_epi32(
                current, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSha256Rounds + 4 * group)));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}
#endif

QByteArray Sha256Hex(const QByteArray& bytes)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool instructions = HasShaInstructions();
    if (instructions) {
        uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
        const size_t size = size_t(bytes.size());
        Sha256Blocks(state, data, size / 64);
        // The last bytes, the one bit, the zeros and the length in bits fill one or two blocks more.
        unsigned char tail[128] = {};
        const size_t rest = size % 64;
        std::memcpy(tail, data + size - rest, rest);
        tail[rest] = 0x80;
        const size_t tailBlocks = rest < 56 ? 1 : 2;
        const uint64_t bits = uint64_t(size) * 8;
        for (int k = 0; k < 8; ++k)
            tail[tailBlocks * 64 - 1 - k] = static_cast<unsigned char>(bits >> (8 * k));
        Sha256Blocks(state, tail, tailBlocks);
        QByteArray digest(32, '\0');
        for (int word = 0; word < 8; ++word) {
            for (int k = 0; k < 4; ++k)
                digest[4 * word + k] = static_cast<char>(state[word] >> (24 - 8 * k));
        }
        return digest.toHex();
    }
#endif
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray Digest(const QByteArray& bytes)
{
    return Sha256Hex(bytes);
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

// The process's umask, which only the process's status tells without changing it.
mode_t ProcessUmask()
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
    return mask;
}

bool RenameOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Runs work(0) ... work(count - 1) on the caller's thread and threads of the shared pool: the syncs of
// the disk wait on the device, and the file system serves those that wait together at once.
void RunOnPool(int count, const std::function<void(int)>& work)
{
    if (count <= 0)
        return;
    std::atomic<int> next{0};
    auto run = [&] {
        for (int index = next++; index < count; index = next++)
            work(index);
    };
    PoolRuns helpers;
    if (count > 1)
        helpers.Start(std::min(count - 1, kSyncThreads - 1), run);
    run();
    helpers.Join();
}

// A rename reaches the disk with its folder.
void SyncFolders(const QStringList& paths)
{
    QSet<QString> done;
    std::vector<QByteArray> folders;
    for (const QString& path : paths) {
        const qsizetype slash = path.lastIndexOf('/');
        const QString folder = slash > 0 ? path.left(slash) : QFileInfo(path).absolutePath();
        if (done.contains(folder))
            continue;
        done.insert(folder);
        folders.push_back(QFile::encodeName(folder));
    }
    RunOnPool(int(folders.size()), [&folders](int index) {
        const int handle = ::open(folders[size_t(index)].constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle < 0)
            return;
        ::fsync(handle);
        ::close(handle);
    });
}

// ".<name>.velk-tmp-<digits>" beside the target: what Stage names a temporary (ProgramTemporaryFor).
bool IsTemporaryOf(const QString& temporary, const QString& target)
{
    const QFileInfo temporaryInfo(temporary);
    const QFileInfo targetInfo(target);
    return temporaryInfo.path() == targetInfo.path() &&
           IsProgramTemporaryFileName(temporaryInfo.fileName()) &&
           temporaryInfo.fileName().startsWith('.' + targetInfo.fileName() + ".velk-tmp-");
}

void RemoveTemporariesOf(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.dir();
    for (const QString& name : folder.entryList({'.' + info.fileName() + ".velk-tmp-*"},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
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

// The syncs of the staged temporaries, done on threads of the shared pool while the caller writes the
// next ones: a sync waits on the disk, and the file system serves the syncs that wait together at once.
// The caller syncs itself what no pool thread has taken.
struct CReplacementSet::Syncs
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<int> pending;
    int error = 0;
    bool finished = false;
    PoolRuns workers;

    // Syncs and closes one waiting temporary; false when none waits.
    bool SyncOne()
    {
        int handle = -1;
        {
            std::lock_guard lock(mutex);
            if (pending.empty())
                return false;
            handle = pending.front();
            pending.pop_front();
        }
        errno = 0;
        // The bytes and what reading them needs (the size, the blocks), as a replacing write syncs a
        // file; the renames reach the disk with the folders after them.
        const bool synced = ::fdatasync(handle) == 0;
        const int code = errno;
        ::close(handle);
        if (!synced) {
            std::lock_guard lock(mutex);
            if (error == 0)
                error = code ? code : EIO;
        }
        return true;
    }
    void Work()
    {
        for (;;) {
            if (SyncOne())
                continue;
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return finished || !pending.empty(); });
            if (finished && pending.empty())
                return;
        }
    }
    // Hands the open temporary over; the caller syncs one itself while too many wait, so that the
    // open handles stay few.
    void Add(int handle)
    {
        if (!workers.Started())
            workers.Start(kSyncThreads, [this] { Work(); });
        size_t waiting = 0;
        {
            std::lock_guard lock(mutex);
            pending.push_back(handle);
            waiting = pending.size();
        }
        changed.notify_one();
        while (waiting > kMaxPendingSyncs && SyncOne())
            --waiting;
    }
    // Every temporary synced and closed; the first error of a sync, 0 when none failed.
    int Finish()
    {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        changed.notify_all();
        while (SyncOne()) {
        }
        workers.Join();
        return error;
    }
};

bool CReplacementSet::Stage(const QString& target, const QByteArray& bytes, int* error)
{
    const auto fail = [error](int code) {
        if (error)
            *error = code ? code : EIO;
        return false;
    };
    // A folder in the file's place cannot be replaced: found now, it fails this file alone.
    struct stat status = {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode))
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
    // The replacement keeps the permissions of the file it replaces, as a replacing write does; a new
    // file gets the mode the system gives one. The temporary is made with that mode, and set to it
    // only where the umask takes bits of it away.
    if (m_Umask < 0)
        m_Umask = int(ProcessUmask());
    const mode_t umask = mode_t(m_Umask);
    const mode_t mode = exists ? mode_t(status.st_mode & 07777) : mode_t(0666 & ~umask);
    const mode_t created = mode & 0777 & ~umask;
    // The program's own temporary name: the clean-up of what a killed program left knows it.
    QString name;
    int handle = -1;
    for (int attempt = 0; attempt < 16 && handle < 0; ++attempt) {
        name = ProgramTemporaryFor(target);
        handle =
            ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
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
    bool written = created == mode || ::fchmod(handle, mode) == 0;
    written = written && WriteAll(handle, bytes);
    if (!written) {
        const int writeError = errno;
        ::close(handle);
        ::unlink(QFile::encodeName(name).constData());
        return fail(writeError);
    }
    if (!m_Syncs)
        m_Syncs = std::make_unique<Syncs>();
    m_Syncs->Add(handle);
    m_Files.push_back({target, name, Digest(bytes)});
    Step();
    return true;
}

// Every staged temporary on the disk; the first error of a sync, 0 when none failed.
int CReplacementSet::FinishSyncs()
{
    if (!m_Syncs)
        return 0;
    const int error = m_Syncs->Finish();
    m_Syncs.reset();
    return error;
}

bool CReplacementSet::Commit(int* error, QString* failedTarget)
{
    if (m_Files.empty()) {
        Discard();
        return true;
    }
    // A temporary that may not be on the disk must not be listed for the renames: the old files stay.
    if (const int syncError = FinishSyncs()) {
        if (error)
            *error = syncError;
        if (failedTarget)
            *failedTarget = m_JournalPath;
        Discard();
        return false;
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
    FinishSyncs();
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
