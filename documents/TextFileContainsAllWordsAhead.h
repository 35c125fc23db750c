#pragma once
// The full-text tests of one search run done ahead on threads of the shared pool: the run first hands over
// the text paths in the order its walk will test them, then its walk asks for each answer in that order and
// gets it at once when a worker has it, waits for the one file a worker is reading, or reads the file
// itself when no worker has come to it yet. The answers are those of TextFileContainsAllWords; only the
// thread that reads a file differs.

#include "platform/CString.h"
#include "platform/SharedThreadPool.h"

#include <QHash>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class TextFileWordTest;

class TextFileContainsAllWordsAhead
{
public:
    // At most capacity paths are taken; the workers are queued at once and wait for paths.
    TextFileContainsAllWordsAhead(const CStringArray& words, qsizetype capacity, int workers);
    // Stops the workers: each ends the file it is reading.
    ~TextFileContainsAllWordsAhead();
    TextFileContainsAllWordsAhead(const TextFileContainsAllWordsAhead&) = delete;
    TextFileContainsAllWordsAhead& operator=(const TextFileContainsAllWordsAhead&) = delete;

    // The next path the walk will test. Called by the thread that made the object.
    void Add(const CString& path);
    // No more paths follow.
    void Finish();
    // The answer for a path, from the same thread. A path that was not handed over, or is asked for out
    // of its order, is tested as well.
    bool Contains(const CString& path);

    // The number of workers a search uses on this machine.
    static int WorkerCount();

private:
    enum State : unsigned char
    {
        waiting,
        reading,
        absent,
        present
    };
    struct Item
    {
        CString path;
        std::atomic<unsigned char> state{waiting};
    };

    void Work();
    // Tests the item when nobody has taken it yet; false when another thread has.
    bool TestIfFree(qsizetype index, TextFileWordTest& test);
    // The walk's thread takes the next item no worker has taken, as a worker would; false when none
    // is left.
    bool TestNextFree();
    void Wake();

    CStringArray m_words;
    std::unique_ptr<Item[]> m_items;
    qsizetype m_capacity;
    // Paths added by the walk's thread; the first m_published of them are handed to the workers, which
    // read no item above. Each counter the threads share has its own cache line.
    qsizetype m_added = 0;
    alignas(64) std::atomic<qsizetype> m_published{0};
    // The next item a worker takes.
    alignas(64) std::atomic<qsizetype> m_next{0};
    // Raised whenever there is something new for a sleeping worker.
    alignas(64) std::atomic<unsigned> m_generation{0};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_stop{false};
    PoolRuns m_workers;

    // The walk's side.
    std::unique_ptr<TextFileWordTest> m_ownTest;
    qsizetype m_cursor = 0;
    QHash<QString, qsizetype> m_index;
};
