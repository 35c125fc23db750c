#pragma once
// Addresses to archive indices for the archive's object bookkeeping: one flat table with open addressing,
// so that entering and finding an object costs no allocation and little more than one cache line. The
// null address is never a key.

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Value> class PointerIndexMap
{
public:
    const Value* Find(const void* key) const
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.key == key)
                return &slot.value;
            if (!slot.key)
                return nullptr;
        }
    }

    // Makes room for that many more keys, so that Prefetch can look ahead of the inserts.
    void Reserve(size_t more)
    {
        size_t size = m_slots.empty() ? 64 : m_slots.size();
        while ((m_count + more) * 2 > size)
            size *= 2;
        if (size != m_slots.size())
            Grow(size);
    }

    // Starts loading the key's first slot into the cache.
    void Prefetch(const void* key) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[Home(key)], 1);
    }

    // Enters the key, or gives it the new value when it is entered already.
    void Insert(const void* key, Value value)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow(m_slots.empty() ? 64 : m_slots.size() * 2);
        size_t i = Home(key);
        while (m_slots[i].key && m_slots[i].key != key)
            i = (i + 1) & m_mask;
        if (!m_slots[i].key)
            ++m_count;
        m_slots[i] = {key, value};
    }

    bool Erase(const void* key)
    {
        if (m_slots.empty())
            return false;
        size_t hole = Home(key);
        while (m_slots[hole].key != key) {
            if (!m_slots[hole].key)
                return false;
            hole = (hole + 1) & m_mask;
        }
        // Moves back every later key of the run that could not be found past the hole any more.
        for (size_t next = (hole + 1) & m_mask; m_slots[next].key; next = (next + 1) & m_mask) {
            const size_t home = Home(m_slots[next].key);
            const bool staysPut =
                hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (staysPut)
                continue;
            m_slots[hole] = m_slots[next];
            hole = next;
        }
        m_slots[hole].key = nullptr;
        --m_count;
        return true;
    }

private:
    struct Slot
    {
        const void* key = nullptr;
        Value value{};
    };

    // Each 4 KB page of memory goes to a scattered run of 128 slots, one for every 32 bytes (the
    // smallest allocation): objects made one after the other are entered close together, and no run
    // overflows by itself.
    size_t Home(const void* key) const
    {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        std::uint64_t page = address >> 12;
        page ^= page >> 33;
        page *= 0xff51afd7ed558ccdull;
        page ^= page >> 33;
        return static_cast<size_t>((page << 7) + ((address >> 5) & 127)) & m_mask;
    }

    // To the given size, a power of two: the table is filled again once however far it grows.
    void Grow(size_t size)
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(size);
        m_mask = m_slots.size() - 1;
        constexpr size_t kLookAhead = 16;
        for (size_t index = 0; index < old.size(); ++index) {
            if (index + kLookAhead < old.size() && old[index + kLookAhead].key)
                __builtin_prefetch(&m_slots[Home(old[index + kLookAhead].key)], 1);
            const Slot& slot = old[index];
            if (!slot.key)
                continue;
            size_t i = Home(slot.key);
            while (m_slots[i].key)
                i = (i + 1) & m_mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    size_t m_mask = 0;
};
