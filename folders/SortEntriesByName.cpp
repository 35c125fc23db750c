#include "folders/SortEntriesByName.h"

#include "files/SortObArray.h"
#include "folders/CompareEntriesByName.h"
#include "tree/CTreeEntry.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace {

struct Keyed
{
    QString name;
    CObject* element;
};

bool Before(const QString& first, const QString& second)
{
    return first.compare(second, Qt::CaseSensitive) < 0;
}

// The Shell sort of SortObArray, step for step, on the names made beforehand.
void ShellSortKeyed(std::vector<Keyed>& entries)
{
    const int count = int(entries.size());
    if (count < 1)
        return;
    int gap = 1;
    do {
        gap = 3 * gap + 1;
    } while (gap <= count);
    while (gap > 2) {
        gap /= 3;
        for (int i = gap; i < count; ++i) {
            for (int k = i - gap; k >= 0; k -= gap) {
                if (!Before(entries[size_t(k + gap)].name, entries[size_t(k)].name))
                    break;
                std::swap(entries[size_t(k + gap)], entries[size_t(k)]);
            }
        }
    }
}

} // namespace

void SortEntriesByName(CObArray* list)
{
    if (!list)
        return;
    const int count = list->GetSize();
    std::vector<Keyed> entries;
    entries.reserve(size_t(count));
    for (int index = 0; index < count; ++index) {
        CObject* element = list->GetAt(index);
        if (!SortDetail::IsOfClass<CTreeEntry>(element)) {
            // The Shell sort stops at the first pair with such an element, wherever that pair lies.
            const std::function<int(CTreeEntry*, CTreeEntry*)> compare = CompareEntriesByName;
            SortObArray<CTreeEntry>(list, compare);
            return;
        }
        entries.push_back(Keyed{static_cast<CTreeEntry*>(element)->GetBezeichnung().q(), element});
    }
    // The Shell sort moves an entry only past a greater one: a list in order stays as it is.
    const auto disorder =
        std::adjacent_find(entries.begin(), entries.end(),
                           [](const Keyed& a, const Keyed& b) { return Before(b.name, a.name); });
    if (disorder == entries.end())
        return;
    std::vector<Keyed> sorted = entries;
    std::sort(sorted.begin(), sorted.end(),
              [](const Keyed& a, const Keyed& b) { return Before(a.name, b.name); });
    // Without equal names there is one order; equal ones stand as the Shell sort leaves them.
    const bool equalNames =
        std::adjacent_find(sorted.begin(), sorted.end(), [](const Keyed& a, const Keyed& b) {
            return a.name.compare(b.name, Qt::CaseSensitive) == 0;
        }) != sorted.end();
    if (equalNames) {
        ShellSortKeyed(entries);
        sorted.swap(entries);
    }
    for (int index = 0; index < count; ++index)
        list->SetAt(index, sorted[size_t(index)].element);
}
