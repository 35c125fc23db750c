#include "folders/FolderReadAhead.h"

#include "files/LogFile.h"
#include "folders/COrdner.h"
#include "folders/InfFileOnDisk.h"
#include "platform/DeferredObjectFrees.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Enough threads to stay ahead of the scan's own work on each folder, which is about a third of it.
constexpr unsigned kMostThreads = 4;

// About what one thread's records of a large project take on its heap.
constexpr size_t kThreadHeapBytes = size_t(32) << 20;
// Below the size that malloc serves by a mapping of its own, so that the blocks come from the heap.
constexpr size_t kHeapBlockBytes = 120 * 1024;

// Grows the calling thread's malloc heap once to the size its records fill and gives the memory back at
// once: glibc extends a thread's heap a few pages at a time, each step an mprotect that holds the
// process's memory map against the other threads' page faults, and memory given back keeps the extent
// (it is returned to the system, not protected again). The blocks go back in the order they were made,
// so that they join into one free block and the heap is trimmed once.
void ReserveThreadHeap()
{
    thread_local bool reserved = false;
    if (reserved)
        return;
    reserved = true;
    std::vector<void*> blocks;
    blocks.reserve(kThreadHeapBytes / kHeapBlockBytes + 1);
    for (size_t size = 0; size < kThreadHeapBytes; size += kHeapBlockBytes) {
        void* block = std::malloc(kHeapBlockBytes);
        if (!block)
            break;
        blocks.push_back(block);
    }
    for (void* block : blocks)
        std::free(block);
}

} // namespace

InfFileReadAhead::InfFileReadAhead() = default;
InfFileReadAhead::~InfFileReadAhead() = default;

FolderReadAhead::FolderReadAhead(std::vector<Folder> folders)
{
    m_Slots.reserve(folders.size());
    for (Folder& folder : folders) {
        // A name twice (two spellings that read as one text) is left to the scan.
        const QString name = folder.name.q();
        if (m_ByName.contains(name))
            continue;
        m_ByName.insert(name, m_Slots.size());
        m_Slots.push_back(Slot{std::move(folder), State::waiting, nullptr});
    }
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned threads = std::min({kMostThreads, cores > 1 ? cores - 1 : 0u, unsigned(m_Slots.size())});
    if (threads < 1 || m_Slots.size() < 2)
        return;
    m_Runs.Start(int(threads), [this] { Work(); });
}

FolderReadAhead::~FolderReadAhead()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Runs.Join();
}

std::unique_ptr<InfFileReadAhead> FolderReadAhead::Take(const CString& name)
{
    const auto found = m_ByName.constFind(name.q());
    if (found == m_ByName.constEnd() || !m_Runs.Started())
        return nullptr;
    Slot& slot = m_Slots[*found];
    std::unique_lock lock(m_Mutex);
    if (slot.state == State::waiting || slot.state == State::taken) {
        slot.state = State::taken;
        return nullptr;
    }
    m_Finished.wait(lock, [&slot] { return slot.state == State::done; });
    slot.state = State::taken;
    std::unique_ptr<InfFileReadAhead> result = std::move(slot.result);
    lock.unlock();
    if (result)
        ScannedDirectory::Offer(std::move(result->listing));
    return result;
}

void FolderReadAhead::Work()
{
    ReserveThreadHeap();
    for (;;) {
        Slot* slot = nullptr;
        {
            std::lock_guard lock(m_Mutex);
            while (m_Next < m_Slots.size() && m_Slots[m_Next].state != State::waiting)
                ++m_Next;
            if (m_Stop || m_Next == m_Slots.size())
                return;
            slot = &m_Slots[m_Next++];
            slot->state = State::reading;
        }
        std::unique_ptr<InfFileReadAhead> result;
        try {
            result = Read(slot->folder);
        } catch (...) {
            // Out of memory: the scan reads the folder itself.
            result.reset();
        }
        {
            std::lock_guard lock(m_Mutex);
            slot->result = std::move(result);
            slot->state = State::done;
        }
        m_Finished.notify_all();
    }
}

std::unique_ptr<InfFileReadAhead> FolderReadAhead::Read(const Folder& folder)
{
    auto ahead = std::make_unique<InfFileReadAhead>();
    ahead->path = COrdner::InfFileNameIn(CDirectory(folder.directory));
    ahead->listing = ScannedDirectory::ListAhead(folder.directory);
    InfFileOnDisk file;
    QByteArray bytes;
    if (!file.Open(ahead->path) || !file.ReadAll(bytes))
        return ahead;
    ahead->status = file.Status();
    file.Close();
    // A record of the schemas 2 to 5 builds the document cache while it loads and tells the project of a
    // duplicate it drops: its folder, which belongs to the project by then, reads it itself.
    if (bytes.size() >= 4) {
        const qint32 schema = qFromLittleEndian<qint32>(bytes.constData());
        if (schema >= 2 && schema <= 5)
            return ahead;
    }
    ahead->read = true;
    auto loaded = std::make_unique<COrdner>();
    loaded->SetPfad(folder.name);
    DeferredObjectFrees frees;
    HeldLogLines logLines;
    try {
        loaded->LoadRecord(std::move(bytes), ahead->path);
    } catch (...) {
        ahead->failure = std::current_exception();
    }
    ahead->loaded = std::move(loaded);
    ahead->logLines = logLines.Take();
    ahead->freed = frees.Take();
    return ahead;
}
