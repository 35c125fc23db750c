/*
 * Builds the main frame for tests step by step, where a step that fails records a non-fatal
 * failure and returns null, so the caller has to check the result and the unique_ptr destroys the
 * half-started frame.
 */
#include "tests/app/ShownMainFrame.h"

#include "app/ApplicationHosts.h"
#include "app/CMainFrame.h"
#include "options/COptions.h"
#include "platform/Registry.h"

#include <QTest>
#include <gtest/gtest.h>

std::unique_ptr<CMainFrame> MakeShownMainFrame()
{
    RegistryStore::Reset();
    theOptions.ResetToDefaults();
    // The start-up installs them before the frame is made.
    InstallApplicationHosts();
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame()) {
        ADD_FAILURE() << "the main frame did not load";
        return nullptr;
    }
    frame->resize(1000, 700);
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame.get())) {
        ADD_FAILURE() << "the main frame was not shown";
        return nullptr;
    }
    // The posted command runs the delayed start-up.
    CMainFrame* shown = frame.get();
    // Processes events while it waits, for up to 2000 ms, since a posted command is delivered from
    // event processing.
    if (!QTest::qWaitFor([shown] { return shown->DelayedStartupDone(); }, 2000)) {
        ADD_FAILURE() << "the delayed start-up did not run";
        return nullptr;
    }
    return frame;
}
