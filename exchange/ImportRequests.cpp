/*
 * Registers the message classes of the import run and supplies the class id of its visitor.
 */
#include "exchange/ImportRequests.h"

#include "tree/CIDCreator.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CImport_Begin)
VELK_IMPLEMENT_MESSAGE_CLASS(CImport_End)
VELK_IMPLEMENT_MESSAGE_CLASS(CImport_NewTreeEntry)
VELK_IMPLEMENT_MESSAGE_CLASS(CImport_Info)
VELK_IMPLEMENT_MESSAGE_CLASS(CImport_Find_Identity)
VELK_IMPLEMENT_MESSAGE_CLASS(CImport_AddImportfield)

int RunImportVisitorTypeId()
{
    // Drawn on the first call only; later calls return the same id.
    static const int id = NextMessageId(TheIDCreator());
    return id;
}
