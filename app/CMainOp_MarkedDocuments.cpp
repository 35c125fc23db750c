/*
 * Hands the active tree document to the free function; the leading :: is needed because the member
 * of the same name hides it.
 */
#include "app/CMainOp.h"

#include "documents/MarkedDocumentsClipboard.h"
#include "tree/TreeEntryHooks.h"

void CMainOp::CopyMarkedDocumentsToClipboard()
{
    ::CopyMarkedDocumentsToClipboard(GetActiveTreeDocument());
}
