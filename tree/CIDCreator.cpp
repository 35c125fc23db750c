/*
 * Hands out increasing ids from one counter that the process shares.
 */
#include "tree/CIDCreator.h"

CIDCreator& TheIDCreator()
{
    static CIDCreator creator;
    return creator;
}

int NextMessageId(CIDCreator& creator)
{
    creator.SetCount(creator.GetCount() + 1);
    return creator.GetCount() + 1000;
}
