#pragma once

#include "platform/CString.h"

// Hands the file to the desktop's program for it (xdg-open, detached); false when that cannot start.
bool OpenWithDesktop(const CString& path);
