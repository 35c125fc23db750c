#pragma once
// What the directory scan needs of the main frame above it, registered by the application at start-up.
// Unset, there is no main frame: a scan finds known subfolders but creates none.

#include "platform/CString.h"

#include <functional>

using MainFrameCaptionFunction = std::function<void(const CString& text)>;

// Set while the main frame exists; the function shows the text in its caption bar.
void SetMainFrameCaptionFunction(MainFrameCaptionFunction function);
bool MainFrameExists();
void ShowMainFrameCaptionText(const CString& text);
