#pragma once
// Sorting object arrays with a comparison that answers negative, zero or positive: a Shell sort (gaps
// 1, 4, 13, 40, ..., not stable) in an untyped and a typed form, a sortable array, a typed sorted array
// and a quicksort. An empty comparison raises std::bad_function_call at the first comparison.

#include "platform/CTypedPtrArray.h"

#include <functional>

using ObCompare = std::function<int(CObject*, CObject*)>;

namespace SortDetail {

// The Shell sort of count places, comparing through compareAt(k + gap, k, order) (false stops the
// sort) and exchanging through swapAt(k + gap, k).
template <class CompareAt, class SwapAt> void ShellSortPlaces(int count, CompareAt compareAt, SwapAt swapAt)
{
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
                int order = 0;
                if (!compareAt(k + gap, k, order))
                    return;
                if (order >= 0)
                    break;
                swapAt(k + gap, k);
            }
        }
    }
}

// The Shell sort over the array, comparing through compareAt(k + gap, k); compareAt answers false to stop.
template <class CompareAt> void ShellSort(CObArray& array, CompareAt compareAt)
{
    ShellSortPlaces(array.GetSize(), compareAt, [&array](int later, int earlier) {
        CObject* swapped = array.GetAt(later);
        array.SetAt(later, array.GetAt(earlier));
        array.SetAt(earlier, swapped);
    });
}

template <class T> bool IsOfClass(CObject* element)
{
    return element && element->IsKindOf(T::GetThisClass());
}

} // namespace SortDetail

void SortObArray(CObArray& array, const ObCompare& compare);

// Each element of a compared pair must be a T; at the first that is not, the sort stops where it is.
template <class T> void SortObArray(CObArray* array, const std::function<int(T*, T*)>& compare)
{
    if (!array)
        return;
    SortDetail::ShellSort(*array, [&](int a, int b, int& order) {
        CObject* first = array->GetAt(a);
        CObject* second = array->GetAt(b);
        if (!SortDetail::IsOfClass<T>(first) || !SortDetail::IsOfClass<T>(second))
            return false;
        order = compare(static_cast<T*>(first), static_cast<T*>(second));
        return true;
    });
}

class CSortableObArray : public CObArray
{
public:
    void Sort(const ObCompare& compare) { SortObArray(*this, compare); }
};

// Elements are added at the end; the array is in order after Sort.
template <class T> class CSortedArray : public CTypedPtrArray<CObArray, T*>
{
public:
    void Sort(const std::function<int(T*, T*)>& compare)
    {
        SortDetail::ShellSort(*this, [&](int a, int b, int& order) {
            order = compare(static_cast<T*>(CObArray::GetAt(a)), static_cast<T*>(CObArray::GetAt(b)));
            return true;
        });
    }
};

// A quicksort of a range of an object array; elements that are not a T never move by comparison.
template <class T> class CQuickSort
{
public:
    CQuickSort(std::function<int(T*, T*)> compare, CObArray* array)
        : m_Compare(std::move(compare)), m_Array(array)
    {
    }

    // Sorts the half-open range; the whole array is Sort(0, size).
    void Sort(int first, int end)
    {
        while (end - first > 1) {
            const int pivot = Partition(first, end);
            Sort(first, pivot);
            first = pivot + 1;
        }
    }

    // One partition step; answers the pivot's final position.
    int Partition(int first, int end)
    {
        CObject* pivot = m_Array->GetAt(first);
        if (!SortDetail::IsOfClass<T>(pivot) || first + 1 >= end)
            return first;
        int last = first;
        for (int i = first + 1; i < end; ++i) {
            CObject* element = m_Array->GetAt(i);
            if (!SortDetail::IsOfClass<T>(element) ||
                m_Compare(static_cast<T*>(element), static_cast<T*>(pivot)) >= 0)
                continue;
            ++last;
            if (last != i)
                Swap(last, i);
        }
        if (last != first)
            Swap(first, last);
        return last;
    }

private:
    void Swap(int a, int b)
    {
        CObject* swapped = m_Array->GetAt(a);
        m_Array->SetAt(a, m_Array->GetAt(b));
        m_Array->SetAt(b, swapped);
    }

    std::function<int(T*, T*)> m_Compare;
    CObArray* m_Array;
};
