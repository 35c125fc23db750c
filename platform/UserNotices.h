#pragma once
// Notices to the user from code that may run before any window exists: the settings are read at the
// start, long before the main window. A notice waits until the program has its main window up and is
// then shown once, when the user-interface thread is free; one that comes later is shown the same way.
// Every notice goes through the program's message box (platform/MessageBox.h), so a test's answerer
// takes it and nothing blocks. Callable from any thread; the caller may hold its own locks.

#include "platform/CString.h"

#include <QStringList>

void NoticeUser(const CString& text);
// From now on the notices are shown: the waiting ones first. Called once the main window is shown.
void StartShowingUserNotices();
// The notices wait again (the program's shut-down).
void StopShowingUserNotices();
// Takes the notices not shown yet away (tests look at them without a window).
QStringList TakePendingUserNotices();
