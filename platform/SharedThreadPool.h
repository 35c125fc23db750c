#pragma once
// One pool of threads for the work the program spreads over the cores (deflating a picture's rows, the
// info files a scan reads ahead, the text files a search reads ahead), one thread a core, so that two of
// them running at once share the cores instead of each starting threads of its own. Its users never wait
// for a run the pool has not begun: they do that work themselves, so no wait can starve the pool.

#include <functional>
#include <memory>

class QThreadPool;

// The pool; its threads end after a while without work.
QThreadPool& SharedThreadPool();

// Runs of one piece of work on the shared pool, all ended by Join.
class PoolRuns
{
public:
    PoolRuns();
    // Joins.
    ~PoolRuns();
    PoolRuns(const PoolRuns&) = delete;
    PoolRuns& operator=(const PoolRuns&) = delete;

    // Queues count runs of work; called once, and not after Join.
    void Start(int count, std::function<void()> work);
    // Whether any run was queued.
    bool Started() const { return m_started; }
    // A run that has not begun never will; waits for those that have begun to return.
    void Join();

private:
    struct State;
    std::shared_ptr<State> m_state;
    bool m_started = false;
};
