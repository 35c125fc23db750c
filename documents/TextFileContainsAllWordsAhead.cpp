#include "documents/TextFileContainsAllWordsAhead.h"

#include "documents/TextFileContainsAllWords.h"

#include <algorithm>

namespace {

// The paths are handed to the workers so many at a time.
constexpr qsizetype publishEvery = 64;

} // namespace

TextFileContainsAllWordsAhead::TextFileContainsAllWordsAhead(const CStringArray& words, qsizetype capacity,
                                                             int workers)
    : m_words(words), m_items(new Item[static_cast<size_t>(std::max<qsizetype>(capacity, 0))]),
      m_capacity(std::max<qsizetype>(capacity, 0)), m_ownTest(std::make_unique<TextFileWordTest>(words))
{
    // A worker the pool has not begun leaves its files to the others and to the walk.
    m_workers.Start(workers, [this] { Work(); });
}

TextFileContainsAllWordsAhead::~TextFileContainsAllWordsAhead()
{
    m_stop.store(true);
    Wake();
    m_workers.Join();
}

int TextFileContainsAllWordsAhead::WorkerCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 0u, 0u, 4u));
}

void TextFileContainsAllWordsAhead::Wake()
{
    m_generation.fetch_add(1);
    m_generation.notify_all();
}

void TextFileContainsAllWordsAhead::Add(const CString& path)
{
    if (m_added >= m_capacity || m_finished.load(std::memory_order_relaxed))
        return;
    m_items[m_added++].path = path;
    // Handed over in batches: the workers watch the count, and a store for every path would take its
    // cache line from them each time.
    if (m_added % publishEvery == 0) {
        m_published.store(m_added, std::memory_order_release);
        Wake();
    }
}

void TextFileContainsAllWordsAhead::Finish()
{
    m_published.store(m_added, std::memory_order_release);
    m_finished.store(true);
    Wake();
}

bool TextFileContainsAllWordsAhead::TestIfFree(qsizetype index, TextFileWordTest& test)
{
    Item& item = m_items[index];
    unsigned char expected = waiting;
    if (!item.state.compare_exchange_strong(expected, reading, std::memory_order_acquire))
        return false;
    bool contains = false;
    try {
        contains = test.Contains(item.path);
    } catch (...) {
        // A worker that fails (no memory for a block) leaves the file to the walk's own thread, where
        // the failure meets the search as it did without workers.
        if (&test == m_ownTest.get())
            throw;
        item.state.store(waiting, std::memory_order_release);
        item.state.notify_all();
        return true;
    }
    item.state.store(contains ? present : absent, std::memory_order_release);
    item.state.notify_all();
    return true;
}

bool TextFileContainsAllWordsAhead::TestNextFree()
{
    qsizetype index = m_next.load();
    while (index < m_published.load(std::memory_order_acquire)) {
        if (!m_next.compare_exchange_weak(index, index + 1))
            continue;
        if (TestIfFree(index, *m_ownTest))
            return true;
        index = m_next.load();
    }
    return false;
}

void TextFileContainsAllWordsAhead::Work()
{
    TextFileWordTest test(m_words);
    for (;;) {
        const unsigned generation = m_generation.load();
        if (m_stop.load())
            return;
        qsizetype index = m_next.load();
        const qsizetype published = m_published.load(std::memory_order_acquire);
        if (index < published) {
            if (m_next.compare_exchange_weak(index, index + 1))
                TestIfFree(index, test);
            continue;
        }
        if (m_finished.load())
            return;
        m_generation.wait(generation);
    }
}

bool TextFileContainsAllWordsAhead::Contains(const CString& path)
{
    const qsizetype published = m_added;
    qsizetype index = -1;
    if (m_cursor < published && m_items[m_cursor].path == path) {
        index = m_cursor++;
    } else {
        // The walk left the order handed over (the tree changed while it ran): found by path from now on.
        if (m_index.isEmpty()) {
            m_index.reserve(published);
            for (qsizetype i = published - 1; i >= 0; --i)
                m_index.insert(m_items[i].path.q(), i);
        }
        index = m_index.value(path.q(), -1);
    }
    if (index < 0)
        return m_ownTest->Contains(path);
    Item& item = m_items[index];
    unsigned char state = waiting;
    do {
        TestIfFree(index, *m_ownTest);
        state = item.state.load(std::memory_order_acquire);
        while (state == reading) {
            // While a worker reads this file the walk reads one that no worker has taken yet, rather
            // than spin or sleep until the answer is there.
            if (!TestNextFree())
                item.state.wait(reading, std::memory_order_acquire);
            state = item.state.load(std::memory_order_acquire);
        }
    } while (state == waiting);
    return state == present;
}
