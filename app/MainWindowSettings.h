#pragma once
// What the settings file and the version check change of the main window: the loaded settings
// applied, the layout written at once, the bars reset for a new version.

#include "platform/CString.h"

class MainWindowSettings
{
public:
    virtual ~MainWindowSettings() = default;
    // Applies settings loaded from a file, with the text in the caption and the offered restart.
    virtual void ApplyLoadedWindowSettings(const CString& text) = 0;
    virtual int GetProjectTreeWidth() const = 0;
    // Whether the layout is stored when the window closes.
    virtual void SetSaveStateAtClose(bool save) = 0;
    // Writes the window layout and placement and beside them the per-pane values.
    virtual void SaveWindowState() = 0;
    // Writes which panes are shown.
    virtual void SavePaneVisibility() = 0;
    // Resets the bars and pane captions after a program version change.
    virtual void ResetBarsForNewVersion() = 0;
};
