#pragma once
// The info files and directories of the folders that a directory scan is about to make, read on threads
// of the shared pool ahead of it: while the scan makes one folder, the next ones are read. Each info file's
// record is loaded into a folder of its own, the way the folder that the scan makes would load it, and handed
// over when the scan comes to that folder; what the load would have logged or freed goes with it, for
// the scan's thread to log and free where its own read would have. A folder that no thread has begun
// is left to the scan.

#include "folders/ScannedDirectory.h"
#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/SharedThreadPool.h"

#include <QHash>
#include <QString>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/stat.h>

class COrdner;

// One folder's info file as a thread read it ahead.
struct InfFileReadAhead
{
    InfFileReadAhead();
    ~InfFileReadAhead();
    InfFileReadAhead(const InfFileReadAhead&) = delete;
    InfFileReadAhead& operator=(const InfFileReadAhead&) = delete;

    CString path;
    // A regular file stood at exactly the path and was read whole; its status at the opening.
    bool read = false;
    struct stat status
    {
    };
    // The record loaded into a new folder whose Pfad was the directory's name, and what the load raised.
    std::unique_ptr<COrdner> loaded;
    std::exception_ptr failure;
    std::vector<CString> logLines;
    std::vector<std::unique_ptr<CObject>> freed;
    ScannedDirectory::AheadListing listing;
};

class FolderReadAhead
{
public:
    struct Folder
    {
        CString name;
        // The folder's directory as the folder will name it.
        CString directory;
    };

    // Queues the pool's runs: none on a machine of one core or for fewer than two folders.
    explicit FolderReadAhead(std::vector<Folder> folders);
    // Stops the runs (a folder being read is finished first) and frees what was not taken.
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    // The folder of that name as read ahead, with its directory's listing offered to the scans; waits
    // for a thread that is reading it. Null when no thread had begun it: the scan reads it itself.
    std::unique_ptr<InfFileReadAhead> Take(const CString& name);

    // Reads one folder as a thread of the read-ahead does; callable from every thread.
    static std::unique_ptr<InfFileReadAhead> Read(const Folder& folder);

private:
    enum class State
    {
        waiting,
        reading,
        done,
        taken
    };
    struct Slot
    {
        Folder folder;
        State state = State::waiting;
        std::unique_ptr<InfFileReadAhead> result;
    };

    void Work();

    std::vector<Slot> m_Slots;
    QHash<QString, size_t> m_ByName;
    size_t m_Next = 0;
    bool m_Stop = false;
    std::mutex m_Mutex;
    std::condition_variable m_Finished;
    PoolRuns m_Runs;
};
