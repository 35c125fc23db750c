#pragma once
// The registered window messages of the program's windows, one process-wide number per name. Every
// sender and every receiver compares these variables, so both sides always hold the same number; the
// names compare without regard to case, so a second registration in other letters changes nothing.
// All but "TORANDOCUMENTPREVIEWCHANGED" travel as the command id of a WM_COMMAND with lParam 0.

#include "platform/WinTypes.h"

// Project tree view: Return, Space, Ctrl+Space, "." and a handled selection change, to the main frame.
extern UINT g_nReturnPressedMessage;          // "TORANReturnPressed"
extern UINT g_nSpacePressedMessage;           // "TORANSpacePressed"
extern UINT g_nCtrlSpacePressedMessage;       // "TORANCtrlSpacePressed"
extern UINT g_nDeletePressedMessage;          // "TORANDeletePressed"
extern UINT g_nMarkedTreeEntryChangedMessage; // "TORANMARKEDTREEENTRYCHANGED"
// Commands to the project tree view.
extern UINT g_nExpandItemMessage;  // "TORANExpandItem"
extern UINT g_nColapseItemMessage; // "TORANColapseItem"
extern UINT g_nScrollLeftMessage;  // "TORANScrollLeft"
// The picture view of the document view pane, Down and Up keys, to the main frame.
extern UINT g_nSelectNextMessage; // "TORANSELECTNEXT"
extern UINT g_nSelectPrevMessage; // "TORANSELECTPREV"
// The document view pane after showing a new file: a message of its own to the main window.
extern UINT g_nDocumentPreviewChangedMessage; // "TORANDOCUMENTPREVIEWCHANGED"
// The main frame to itself at the end of its creation: the delayed start-up.
extern UINT g_nPostCreateWindowMessage; // "TORANPOSTCREATEWINDOW"
// Registered at start-up; nobody sends it.
extern UINT g_nTreeFileDeleteMessage; // "TORANTREEFILEDELETE"
// The tree document's refresh request, to the main window; no window acts on it.
extern UINT g_nRefreshRequestMessage; // "DIVUZURERIDUDIZOVEVI"
// The change-signalling edits and the form views (registered there too, under the same names).
extern UINT g_nEditChangedMessage;     // "DUDEROVIDERAR"
extern UINT g_nEditPlusKeyMessage;     // "REZURIVOZORIVURI"
extern UINT g_nFormViewChangedMessage; // "DEVOREVOREDUREDAZER"

// The start-up's registration of its seven messages, in capital letters: "TORANMARKEDTREEENTRYCHANGED",
// "TORANSELECTPREV", "TORANSELECTNEXT", "TORANRETURNPRESSED", "TORANCTRLSPACEPRESSED",
// "TORANSPACEPRESSED", "TORANTREEFILEDELETE". The numbers stay those of the static registration.
void RegisterStartupMessages();
