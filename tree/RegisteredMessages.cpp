/*
 * Each variable gets its number from the system by name during static initialisation, before main
 * runs. At start-up, RegisterStartupMessages asks again for seven of them and assigns the answers
 * to the same variables.
 */
#include "tree/RegisteredMessages.h"

#include "platform/RegisteredMessage.h"

// A static initialiser in another source file may run before these and would then still read 0, so
// the numbers should not be copied into other static objects.
UINT g_nReturnPressedMessage = RegisterWindowMessage("TORANReturnPressed");
UINT g_nSpacePressedMessage = RegisterWindowMessage("TORANSpacePressed");
UINT g_nCtrlSpacePressedMessage = RegisterWindowMessage("TORANCtrlSpacePressed");
UINT g_nDeletePressedMessage = RegisterWindowMessage("TORANDeletePressed");
UINT g_nMarkedTreeEntryChangedMessage = RegisterWindowMessage("TORANMARKEDTREEENTRYCHANGED");
UINT g_nExpandItemMessage = RegisterWindowMessage("TORANExpandItem");
// The spelling is part of the key: whoever registers the name elsewhere must write it with the
// single "l" to get the same number.
UINT g_nColapseItemMessage = RegisterWindowMessage("TORANColapseItem");
UINT g_nScrollLeftMessage = RegisterWindowMessage("TORANScrollLeft");
UINT g_nSelectNextMessage = RegisterWindowMessage("TORANSELECTNEXT");
UINT g_nSelectPrevMessage = RegisterWindowMessage("TORANSELECTPREV");
UINT g_nDocumentPreviewChangedMessage = RegisterWindowMessage("TORANDOCUMENTPREVIEWCHANGED");
UINT g_nPostCreateWindowMessage = RegisterWindowMessage("TORANPOSTCREATEWINDOW");
UINT g_nTreeFileDeleteMessage = RegisterWindowMessage("TORANTREEFILEDELETE");
// These four names serve only as keys. Where other code registers one again, changing the letters
// on one side alone would give the two sides different numbers.
UINT g_nRefreshRequestMessage = RegisterWindowMessage("DIVUZURERIDUDIZOVEVI");
UINT g_nEditChangedMessage = RegisterWindowMessage("DUDEROVIDERAR");
UINT g_nEditPlusKeyMessage = RegisterWindowMessage("REZURIVOZORIVURI");
UINT g_nFormViewChangedMessage = RegisterWindowMessage("DEVOREVOREDUREDAZER");

void RegisterStartupMessages()
{
    g_nMarkedTreeEntryChangedMessage = RegisterWindowMessage("TORANMARKEDTREEENTRYCHANGED");
    g_nSelectPrevMessage = RegisterWindowMessage("TORANSELECTPREV");
    g_nSelectNextMessage = RegisterWindowMessage("TORANSELECTNEXT");
    g_nReturnPressedMessage = RegisterWindowMessage("TORANRETURNPRESSED");
    g_nCtrlSpacePressedMessage = RegisterWindowMessage("TORANCTRLSPACEPRESSED");
    g_nSpacePressedMessage = RegisterWindowMessage("TORANSPACEPRESSED");
    g_nTreeFileDeleteMessage = RegisterWindowMessage("TORANTREEFILEDELETE");
}
