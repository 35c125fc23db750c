/*
 * Adapts a plain comparison to the Shell sort; answering true for each pair keeps the sort going
 * to its end.
 */
#include "files/SortObArray.h"

void SortObArray(CObArray& array, const ObCompare& compare)
{
    SortDetail::ShellSort(array, [&](int a, int b, int& order) {
        order = compare(array.GetAt(a), array.GetAt(b));
        return true;
    });
}
