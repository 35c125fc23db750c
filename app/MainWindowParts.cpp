/*
 * Keeps one process-wide copy of the main window's parts, which the getters read on every call; a
 * caller sees null again once the window has removed its parts.
 */
#include "app/MainWindowParts.h"

namespace {

MainWindowParts theParts;

} // namespace

void InstallMainWindowParts(const MainWindowParts& parts)
{
    theParts = parts;
}

void RemoveMainWindowParts(const QWidget* window)
{
    // Only the window that installed the parts can clear them: if a second window has installed
    // its own meanwhile, the first one's removal leaves those in place.
    if (theParts.window == window)
        theParts = MainWindowParts();
}

QWidget* GetMainWindow()
{
    return theParts.window;
}

QMdiArea* GetMainMdiArea()
{
    return theParts.projectWindows;
}

CommandHost* GetMainCommandHost()
{
    return theParts.commands;
}

MainWindowSettings* GetMainWindowSettings()
{
    return theParts.settings;
}
