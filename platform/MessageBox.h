#pragma once
// The one message box of the program. The program shows a modal QMessageBox on the user-interface
// thread; a test installs an answerer that records every box and answers it, so nothing ever blocks.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>

enum : UINT {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
    MB_APPLMODAL = 0x0000,
    MB_TASKMODAL = 0x2000,
    MB_TOPMOST = 0x40000,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest
{
    CString text;
    CString caption;
    UINT type = MB_OK;
};

using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;

// Shows the box and answers the pressed button (IDOK, IDYES, ...). Callable from any thread.
int ShowMessageBox(const CString& text, const CString& caption, UINT type = MB_OK);
// The box with the program's name as its caption.
int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);

// Replaces the dialog by an answerer; an empty answerer brings the dialog back. Answers the one before.
MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
// True while an answerer stands in for the dialog; the program's other modal message windows then go to
// it as well, so that no test ever waits for a window.
bool MessageBoxAnswererInstalled();

// The button a box answers when the user only confirms its default.
int DefaultMessageBoxButton(UINT type);
