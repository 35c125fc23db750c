/*
 * Takes a window that is also a CTwain connection through scanning sessions and checks what comes
 * back. The first two tests use the SANE test configuration with its dialogs, the next two a
 * FakeTwainManager put in through SetEntryPoint, and the last has no manager. A session runs in a
 * fixed order: open the source manager, choose or open a source, enable it with Acquire. After
 * that the event loop drives everything: the window offers its events to the connection, and pages
 * and close requests arrive in the overridden handlers, which record them for the tests to wait
 * on.
 */
#include "capture/CTwain.h"
#include "platform/DibHeader.h"
#include "platform/TwainMemory.h"
#include "platform/TwainSelectionDialog.h"
#include "platform/TwainSourceDialog.h"
#include "tests/capture/FakeTwainManager.h"
#include "tests/platform/SaneTestConfig.h"
#include "tests/platform/TwainTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The main window's part that matters here: its events pass the connection first.
class TwainWindow : public QWidget, public CTwain
{
public:
    struct Transfer
    {
        int bitCount;
        int width;
        int height;
    };
    QList<Transfer> transfers;
    int closeRequests = 0;

    // Only the header at the start of the block is read, and its numbers are copied, so no record
    // points into the bitmap after the unlock.
    void OnImageTransferred(TW_HANDLE dib, const TW_IMAGEINFO& /*info*/) override
    {
        const auto* header = static_cast<const BITMAPINFOHEADER*>(LockMemory(dib));
        // ASSERT_NE returns from this void function when the lock gives null, so the header is not
        // read through a null pointer.
        ASSERT_NE(header, nullptr);
        transfers.append({header->biBitCount, header->biWidth, header->biHeight});
        UnlockMemory(dib);
    }
    // Counts first, then leaves the decision to the base class, so the tests see the connection's
    // own way of closing.
    int OnCloseRequest() override
    {
        ++closeRequests;
        return CTwain::OnCloseRequest();
    }

protected:
    // An event the connection claims ends here. Without this override the events would go straight
    // to QWidget, and the connection would see just those that a test hands to ProcessEvent
    // itself.
    bool event(QEvent* event) override
    {
        if (ProcessEvent(event))
            return true;
        return QWidget::event(event);
    }
};

class CTwainTest : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too. The answerer is set outside the fixture and may hold
    // references to locals of the finished test, so it must be taken back. A fake manager of the
    // test is already destroyed here; its entry point then answers Shutdown with TWRC_FAILURE.
    void TearDown() override
    {
        m_Window.Shutdown();
        SetTwainSelectionAnswerer(nullptr);
    }
    TwainWindow m_Window;
};

} // namespace

TEST_F(CTwainTest, FeederPagesAreTransferredAndTheSourceStaysEnabledUntilClosed)
{
    SaneTestConfig sane;
    ASSERT_TRUE(m_Window.OpenSourceManager(&m_Window));
    EXPECT_TRUE(m_Window.IsDsmOpen());
    // The identity the manager sees is the one of the program.
    EXPECT_EQ(m_Window.AppIdentity().productName, "Zorur Irod");
    // Takes the place of the user in the selection dialog by returning an index into the offered
    // names. If the name is missing, indexOf gives -1, which counts as cancelled, and SelectSource
    // returns false.
    SetTwainSelectionAnswerer(
        [](const QStringList& sources, int) { return sources.indexOf("Noname frontend-tester (test:0)"); });
    ASSERT_TRUE(m_Window.SelectSource());
    EXPECT_EQ(m_Window.SourceProductName(), "frontend-tester");
    ASSERT_TRUE(m_Window.OpenSource());
    ASSERT_TRUE(m_Window.Acquire(-1));
    EXPECT_TRUE(m_Window.IsSourceEnabled());

    // A QPointer turns null when the dialog is destroyed, which the end of the test relies on.
    QPointer<TwainSourceDialog> dialog = VisibleSourceDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->FeederList(), nullptr);
    dialog->FeederList()->setCurrentText("Automatic Document Feeder");
    QTest::mouseClick(dialog->ScanButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForCondition([&] { return dialog->Status() == "10 Seiten gescannt."; }))
        << dialog->Status().q().toStdString();
    ASSERT_TRUE(WaitForCondition([&] { return m_Window.transfers.size() == 10; }));
    // The wait above ends at the tenth page, so a surplus eleventh could still be under way.
    // Another 100 ms of event handling would bring it in.
    QTest::qWait(100);
    EXPECT_EQ(m_Window.transfers.size(), 10);
    EXPECT_EQ(m_Window.transfers.first().bitCount, 8);
    // 20 × 10 mm at 300 dpi: a device used for the first time scans readable pages, not at its 50 dpi.
    EXPECT_EQ(m_Window.transfers.first().width, 236);
    // 20 / 25.4 * 300 is 236.2 and 10 / 25.4 * 300 is 118.1; at 50 dpi the width would be about 39
    // pixels.
    EXPECT_EQ(m_Window.transfers.first().height, 118);
    EXPECT_TRUE(m_Window.IsSourceEnabled());
    EXPECT_TRUE(dialog->isVisible());
    // The window's handler frees no bitmap, so a count of zero means that the connection released
    // the pages after handing them over.
    EXPECT_EQ(TwainGlobalBlockCount(), 0u);

    // Other events of the window are not the source's.
    QEvent foreign(QEvent::User);
    EXPECT_FALSE(m_Window.ProcessEvent(&foreign));

    QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForCondition([&] { return m_Window.closeRequests == 1; }));
    EXPECT_FALSE(m_Window.IsSourceEnabled());
    EXPECT_FALSE(m_Window.IsSourceOpen());
    // Closing the source closes its window.
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(VisibleSourceDialog(), nullptr);
    EXPECT_TRUE(m_Window.IsDsmOpen());
}

TEST_F(CTwainTest, HeldSourceSurvivesScansAndACancelledSelection)
{
    SaneTestSettings settings;
    settings.devices = 2;
    SaneTestConfig sane(settings);
    ASSERT_TRUE(m_Window.OpenSourceManager(&m_Window));

    // Nothing held and the selection cancelled: still nothing held, and a scan takes the default.
    SetTwainSelectionAnswerer([](const QStringList&, int) { return -1; });
    EXPECT_FALSE(m_Window.SelectSource());
    EXPECT_FALSE(m_Window.IsSourceHeld());
    ASSERT_TRUE(m_Window.OpenSource());
    // Kept as a copy, because the identity in the connection changes with the next selection.
    const TW_UINT32 defaultSource = m_Window.SourceIdentity().Id;
    m_Window.CloseSource();

    // Neither an index nor the cancel value -1, so an answerer that is not called can be told from
    // one that gets no current source.
    int offeredCurrent = -2;
    SetTwainSelectionAnswerer([&](const QStringList&, int current) {
        offeredCurrent = current;
        return 1;
    });
    ASSERT_TRUE(m_Window.SelectSource());
    EXPECT_EQ(offeredCurrent, 0);
    const TW_UINT32 chosen = m_Window.SourceIdentity().Id;
    EXPECT_NE(chosen, defaultSource);

    SetTwainSelectionAnswerer([&](const QStringList&, int current) {
        offeredCurrent = current;
        return -1;
    });
    EXPECT_FALSE(m_Window.SelectSource());
    EXPECT_EQ(offeredCurrent, 1);
    EXPECT_TRUE(m_Window.IsSourceHeld());
    EXPECT_EQ(m_Window.SourceIdentity().Id, chosen);
    // The second round shows that closing and reopening does not wear the choice down to the
    // default source.
    for (int scan = 0; scan < 2; ++scan) {
        m_Window.CloseSource();
        ASSERT_TRUE(m_Window.OpenSource());
        EXPECT_EQ(m_Window.SourceIdentity().Id, chosen);
    }
}

TEST_F(CTwainTest, TransferCountRefusedWithCheckStatusIsReadAndSetAgain)
{
    FakeTwainManager fake;
    fake.checkStatusOnSignedCount = true;
    fake.currentCount = 5;
    // The entry point has to be set before the manager is opened, so that the opening already goes
    // to the fake.
    m_Window.SetEntryPoint(FakeTwainManager::Entry());
    ASSERT_TRUE(m_Window.OpenSourceManager(&m_Window));
    ASSERT_TRUE(m_Window.Acquire(-1));
    // The count -1 goes out as INT16, whose 16 bits read as 65535. The fake answers
    // TWRC_CHECKSTATUS, so the connection asks for the current count, gets 5 and sets that as
    // UINT16. Only then is the source enabled.
    EXPECT_EQ(fake.calls, (QStringList{"SET INT16 65535", "GET any", "SET UINT16 5", "ENABLEDS"}));
    EXPECT_TRUE(m_Window.IsSourceEnabled());
}

TEST_F(CTwainTest, FailedNativeTransferResetsAndKeepsItsStatus)
{
    FakeTwainManager fake;
    fake.nativeResult = TWRC_FAILURE;
    fake.nativeCondition = TWCC_LOWMEMORY;
    m_Window.SetEntryPoint(FakeTwainManager::Entry());
    ASSERT_TRUE(m_Window.OpenSourceManager(&m_Window));
    ASSERT_TRUE(m_Window.Acquire(-1));
    // Drops what Acquire recorded, so the list compared below holds just the calls of the
    // transfer.
    fake.calls.clear();
    QEvent ready(FakeTwainManager::ReadyEventType());
    // Handed over directly instead of posted, so the transfer has been tried by the time
    // ProcessEvent returns.
    EXPECT_TRUE(m_Window.ProcessEvent(&ready));
    EXPECT_EQ(fake.calls, (QStringList{"NATIVEXFER", "RESET"}));
    EXPECT_TRUE(m_Window.transfers.isEmpty());
    // The reason for the failure must still be readable after the RESET that follows it.
    EXPECT_EQ(m_Window.ConditionCode(), TWCC_LOWMEMORY);
    EXPECT_TRUE(m_Window.IsSourceEnabled());
}

TEST_F(CTwainTest, NoManagerNoScan)
{
    EXPECT_FALSE(m_Window.OpenSourceManager(nullptr));
    EXPECT_FALSE(m_Window.IsDsmLoaded());
    // The calls go on after the first false on purpose: each must fail by itself when no manager
    // is loaded.
    EXPECT_FALSE(m_Window.OpenSource());
    EXPECT_FALSE(m_Window.Acquire(-1));
    TW_STATUS status{};
    EXPECT_FALSE(m_Window.CallDsm(nullptr, nullptr, DG_CONTROL, DAT_STATUS, MSG_GET, &status));
    EXPECT_EQ(m_Window.LastReturnCode(), TWRC_FAILURE);
}
