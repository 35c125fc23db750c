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
    SortDetail::ShellSortPlaces(
        int(entries.size()),
        [&entries](int later, int earlier, int& order) {
            order = Before(entries[size_t(later)].name, entries[size_t(earlier)].name) ? -1 : 0;
            return true;
        },
        [&entries](int later, int earlier) { std::swap(entries[size_t(later)], entries[size_t(earlier)]); });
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
