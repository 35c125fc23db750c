#pragma once
// Shows a file in the desktop's file manager with the file selected (the freedesktop FileManager1 call
// on the session bus); without a file manager that answers, the file's folder is opened instead.
// Nothing waits: the call's answer arrives later on the user-interface thread.

#include "platform/CString.h"

void ShowFileInFileManager(const CString& path);
