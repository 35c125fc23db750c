/*
 * Compares id lists from the front and copies a list through its archive form.
 */
#include "tree/CIdArray.h"

#include "files/ArchiveClone.h"

#include <algorithm>

IMPLEMENT_SERIAL(CIdArray, CDWordArray, 1)

int CIdArray::CommonPrefixLength(const CIdArray* other)
{
    if (!other || IsEmpty())
        return 0;
    const int length = std::min(GetSize(), other->GetSize());
    int common = 0;
    // 5, 7, 9 against 5, 7, 8, 1 gives 2.
    while (common < length && GetAt(common) == other->GetAt(common))
        ++common;
    return common;
}

CIdArray* CIdArray::Clone()
{
    return static_cast<CIdArray*>(CloneThroughArchive(this));
}
