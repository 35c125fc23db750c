/*
 * Sorts the entries among a list's leading elements by pulling them out, ordering them and writing
 * them back to the slots they came from.
 */
#include "tree/CPropertySort.h"

#include "files/ArchiveClone.h"
#include "tree/CTreeEntry.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CPropertySort, CObArray, 1)

void CPropertySort::Sort(int count)
{
    const int limit = count < 0 || count > GetSize() ? GetSize() : count;
    // With B, a non-entry and A, places holds 0 and 2, so A goes to 0, B to 2 and slot 1 is
    // untouched.
    std::vector<int> places;
    std::vector<CTreeEntry*> entries;
    for (int i = 0; i < limit; ++i) {
        if (auto* entry = dynamic_cast<CTreeEntry*>(GetAt(i))) {
            places.push_back(i);
            entries.push_back(entry);
        }
    }
    const CString key = m_SortKey;
    auto value = [&key](CTreeEntry* entry) {
        return key.IsEmpty() ? entry->GetBezeichnung().q() : entry->GetPropertyValue(key).q();
    };
    const bool descending = m_SortFlag != 0;
    std::stable_sort(entries.begin(), entries.end(), [&](CTreeEntry* a, CTreeEntry* b) {
        const int order = QString::localeAwareCompare(value(a), value(b));
        // Both directions compare strictly, so equal values answer false and the stable sort keeps
        // their order when descending too.
        return descending ? order > 0 : order < 0;
    });
    for (size_t i = 0; i < places.size(); ++i)
        SetAt(places[i], entries[i]);
}

void CPropertySort::Reset()
{
    m_SortKey.Empty();
    m_SortFlag = 0;
}

CPropertySort* CPropertySort::Clone()
{
    return static_cast<CPropertySort*>(CloneThroughArchive(this));
}
