#pragma once
// The main window's caption bar and status line as the folder host sees them, without the window's
// class.

#include "platform/CString.h"

class MainFrameTexts
{
public:
    // The left caption text; an empty text clears it.
    virtual void ShowCaptionText(const CString& text) = 0;
    // The message a message-string text shows in the status bar.
    virtual void ShowStatusText(const CString& text) = 0;

protected:
    ~MainFrameTexts() = default;
};

// The texts of the main window from its load until it goes; null before and after.
MainFrameTexts* GetLoadedMainFrameTexts();
