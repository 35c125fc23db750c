/*
 * Searches an object array from the front, comparing pointers and not contents.
 */
#include "files/ObArrayAccess.h"

int IndexOfObject(const CObArray& array, const CObject* object)
{
    for (int i = 0; i < array.GetSize(); ++i) {
        if (array.GetAt(i) == object)
            return i;
    }
    return -1;
}
