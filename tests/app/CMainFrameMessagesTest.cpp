// The workers' messages as the main frame shows them: status texts of text recognition and of the AI
// batch, and the popup "KI-Analyse (Ollama)" while AI requests run.

#include "app/CMainFrame.h"

#include "app/ApplicationHosts.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/KiResult.h"
#include "options/COptions.h"
#include "platform/Registry.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Posts worker messages to a real, shown main frame, lets the event loop deliver them and then
// reads what the user would see. The fixture clears the shared registry store and options before
// it builds the frame, since both outlive a single test. Each test then sends its messages through
// the same posting helper or the same receiver and compares the status bar, the popup or the
// scripted message boxes with the expected German texts.
class CMainFrameMessagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::Reset();
        theOptions.ResetToDefaults();
        // The start-up installs them before the frame is made.
        InstallApplicationHosts();
        m_Frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_Frame->LoadFrame());
        m_Frame->resize(1000, 700);
        m_Frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Frame.get()));
    }
    void TearDown() override
    {
        // The job list is reached through a free function and outlives the frame, so jobs left
        // here would still be queued for the next test.
        m_Frame.reset();
        GetJobList().RemoveAll();
    }
    // Posts through the receiver the workers use and lets it arrive.
    void Post(UINT message, WPARAM wParam, LPARAM lParam, const CString* text = nullptr)
    {
        // With a text the event owns its own copy of the string and lParam is not passed on;
        // callers give 0 there.
        std::unique_ptr<CMessageEvent> event;
        if (text)
            event = std::make_unique<CRecordMessageEvent<CString>>(message, wParam,
                                                                   std::make_unique<CString>(*text));
        else
            event = std::make_unique<CMessageEvent>(message, wParam, lParam);
        ASSERT_TRUE(PostCaptureMessage(CaptureMessageReceiver::MainFrame(), std::move(event)));
        // The second round gives work that the handler itself left to the event loop a chance to
        // run before the test looks.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QString Status() const { return m_Frame->statusBar()->currentMessage(); }

    std::unique_ptr<CMainFrame> m_Frame;
};

// In WM_OCRFINISHED a wParam of 0 means success and 1 means failure. A text sent with the failure
// replaces the general sentence.
TEST_F(CMainFrameMessagesTest, StatusTextsOfRecognitionAndBatch)
{
    Post(WM_OCRFINISHED, 1, 0);
    EXPECT_EQ(Status(), "Hintergrund-Texterkennung fehlgeschlagen.");
    const CString failure = "Tesseract fehlt";
    Post(WM_OCRFINISHED, 1, 0, &failure);
    EXPECT_EQ(Status(), "Tesseract fehlt");
    Post(WM_OCRFINISHED, 0, 0);
    EXPECT_EQ(Status(), "Hintergrund-Texterkennung abgeschlossen.");
    // wParam is the number done and lParam the total: 2 of 3 shows progress, while 3 of 3 switches
    // to the closing sentence.
    Post(WM_KIBATCHPROGRESS, 2, 3);
    EXPECT_EQ(Status(), "KI-Stapelanalyse läuft: 2 / 3 Dokumente...");
    Post(WM_KIBATCHPROGRESS, 3, 3);
    EXPECT_EQ(Status(), "KI-Stapelanalyse abgeschlossen (3 Dokumente).");
}

// A wParam of 1 starts a request and 0 ends one, so the running count goes 1, 2, 1, 0, 0 and 1
// again in this test.
TEST_F(CMainFrameMessagesTest, PopupCountsRequestsSizesToItsTextAndKeepsItsPlace)
{
    const CString shortText = "Ollama KI-Analyse läuft...";
    Post(WM_KISTATUS, 1, 0, &shortText);
    COllamaStatusPopup* popup = m_Frame->OllamaStatusPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->windowTitle(), "KI-Analyse (Ollama)");
    EXPECT_EQ(popup->width(), 420);
    // The shortest text area is 76 pixels high.
    EXPECT_EQ(popup->height(), 76 + 60);
    const QPoint place = popup->pos();

    QString longText;
    // The width stays fixed, so twelve sentences wrap into more lines than the smallest text area
    // holds and the popup has to grow downwards.
    for (int line = 0; line < 12; ++line)
        longText += QString("Zeile %1 eines langen Statustextes, der umbrochen wird. ").arg(line);
    const CString longStatus = longText;
    Post(WM_KISTATUS, 1, 0, &longStatus);
    EXPECT_EQ(m_Frame->OllamaStatusPopup(), popup);
    EXPECT_GT(popup->height(), 76 + 60);
    EXPECT_EQ(popup->pos(), place);
    EXPECT_EQ(popup->TextControl()->text(), longText);
    EXPECT_EQ(m_Frame->OllamaRunningCount(), 2);

    // One of two requests is still running after this end, so the same popup stays; the next end
    // brings the count to 0 and the accessor returns null.
    Post(WM_KISTATUS, 0, 0);
    EXPECT_EQ(m_Frame->OllamaStatusPopup(), popup);
    Post(WM_KISTATUS, 0, 0);
    EXPECT_EQ(m_Frame->OllamaStatusPopup(), nullptr);
    EXPECT_EQ(m_Frame->OllamaRunningCount(), 0);
    // An end without a start removes nothing more and keeps the count at 0.
    Post(WM_KISTATUS, 0, 0);
    EXPECT_EQ(m_Frame->OllamaRunningCount(), 0);
    // Without a text the popup says what runs.
    Post(WM_KISTATUS, 1, 0);
    ASSERT_NE(m_Frame->OllamaStatusPopup(), nullptr);
    EXPECT_EQ(m_Frame->OllamaStatusPopup()->TextControl()->text(), "Ollama KI-Analyse läuft...");
}

TEST_F(CMainFrameMessagesTest, FailedAiResultsAreShownAndFreed)
{
    struct Case
    {
        bool started;
        CString error;
        QString status;
        QString box;
    };
    // The texts depend on two things: whether the program started, and whether it left an error
    // text. Without an error text the exit code is shown, which the test leaves as NewKiResult
    // made it.
    const std::vector<Case> cases = {
        {false, "", "KI-Analyse fehlgeschlagen.", "Die KI-Analyse konnte nicht gestartet werden."},
        {true, "", "KI-Analyse fehlgeschlagen.",
         "Die KI-Analyse hat kein Ergebnis geliefert.\n(Exit-Code: 1)"},
        {true, "Modell fehlt", "KI-Analyse fehlgeschlagen.",
         "Die KI-Analyse hat kein Ergebnis geliefert.\n\nAusgabe von Ollama:\nModell fehlt"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KiResult> result;
        NewKiResult(result);
        result->started = c.started ? 1 : 0;
        result->errorText = c.error;
        // Made anew for each case and before the message is delivered, so the count of 1 belongs
        // to this case alone.
        ScriptedMessageBoxes boxes;
        // The record moves into the event, so result is null from here on.
        ASSERT_TRUE(PostCaptureMessage(
            CaptureMessageReceiver::MainFrame(),
            std::make_unique<CRecordMessageEvent<KiResult>>(WM_KIRESULT, 0, std::move(result))));
        QCoreApplication::processEvents();
        EXPECT_EQ(Status(), c.status);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Texts().front(), c.box);
    }
}

} // namespace
