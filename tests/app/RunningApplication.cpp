/*
 * Takes the application object through start-up and shut-down within the test process. The command
 * line is swapped in before InitInstance runs, and the destructor closes the frame before
 * ExitInstance, then restores the shared state. A test may close the frame or exit earlier itself,
 * since both steps do nothing the second time.
 */
#include "tests/app/RunningApplication.h"

#include "app/CMainFrame.h"
#include "app/MdiStateValues.h"
#include "files/CommandLine.h"
#include "options/AppProfile.h"
#include "tree/CJobList.h"

#include <QPointer>
#include <QTest>

RunningApplication::RunningApplication(const QString& commandLine)
    : m_PreviousCommandLine(SetCommandLineText(commandLine))
{
    m_Started = app.InitInstance() != FALSE;
}

RunningApplication::~RunningApplication()
{
    CloseFrame();
    Exit();
    GetJobList().RemoveAll();
    SetCommandLineText(m_PreviousCommandLine);
    // The windows a run leaves open would come back in the next case's start-up.
    RegistryStore::DeleteValue(HKEY_CURRENT_USER, GetAppRegistryKeyPath() + "\\" + MdiStateSection,
                               MdiStateDocumentsValue);
}

CMainFrame* RunningApplication::Frame() const
{
    return app.GetMainWnd();
}

bool RunningApplication::WaitForDelayedStartup()
{
    CMainFrame* frame = Frame();
    return frame && QTest::qWaitFor([frame] { return frame->DelayedStartupDone(); }, 5000);
}

bool RunningApplication::CloseFrame()
{
    // The guarded pointer turns null when the frame is deleted, which the wait below relies on.
    QPointer<CMainFrame> frame = Frame();
    if (!frame)
        return true;
    const bool closed = frame->close();
    // The frame deletes itself once its window closed.
    const bool gone = QTest::qWaitFor([&frame] { return frame.isNull(); }, 2000);
    return closed && gone;
}

int RunningApplication::Exit()
{
    // A repeated call answers 0, not the first exit code.
    if (m_Exited)
        return 0;
    m_Exited = true;
    return app.ExitInstance();
}
