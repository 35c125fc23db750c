#pragma once
// The program started in the test's own process: the application object with a command line, its
// start-up, the delayed start-up of its main frame and its shut-down.

#include "app/CmainApp.h"

#include <QString>

class CMainFrame;

class RunningApplication
{
public:
    // Records the command line and runs the start-up; Started() tells whether it succeeded.
    explicit RunningApplication(const QString& commandLine = QString());
    // Closes the frame when it is still open and runs the shut-down.
    ~RunningApplication();
    RunningApplication(const RunningApplication&) = delete;
    RunningApplication& operator=(const RunningApplication&) = delete;

    bool Started() const { return m_Started; }
    CMainFrame* Frame() const;
    // Waits until the frame ran its delayed start-up.
    bool WaitForDelayedStartup();
    // Closes the main window as the user does; false when the window stayed open.
    bool CloseFrame();
    // The shut-down (once); answers its exit code.
    int Exit();

    CmainApp app;

private:
    CString m_PreviousCommandLine;
    bool m_Started = false;
    bool m_Exited = false;
};
