#pragma once
// The warning sound of the edit controls (a refused character, a cut text). Tests listen to it.

#include "platform/WinTypes.h"

#include <functional>

// MB_OK or MB_ICONWARNING (platform/MessageBox.h).
void MessageBeep(UINT type);

// Replaces the sound by a listener; an empty listener brings the sound back. Answers the one before.
std::function<void(UINT)> SetMessageBeepListener(std::function<void(UINT)> listener);
