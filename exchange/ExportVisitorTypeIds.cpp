/*
 * Keeps each visitor id in a static of its own function, all drawn from the one ID creator.
 */
#include "exchange/ExportVisitorTypeIds.h"

#include "tree/CIDCreator.h"

int ExportLineVisitorTypeId()
{
    static const int id = NextMessageId(TheIDCreator());
    return id;
}

int ExportConditionVisitorTypeId()
{
    static const int id = NextMessageId(TheIDCreator());
    return id;
}

int RunExportVisitorTypeId()
{
    static const int id = NextMessageId(TheIDCreator());
    return id;
}
