/*
 * Drives the AI page of the options dialog against a local test server and checks what the user
 * then sees: the entries and text of the model box, the status line with its colour, and the check
 * state. The server, or a port nobody listens on, is set up before the dialog opens; a click then
 * starts the query, and the result is checked after a wait. Most of this runs through the
 * fixture's LoadModels. Tests that press OK or hold the answer back run the dialog themselves,
 * because they act between these steps.
 */
#include "options/COptions.h"
#include "tests/capture/LocalAiServer.h"
#include "tests/options/OptionsDialogRunner.h"
#include "ui/CEditEx.h"
#include "ui/CVerticalIconTabCtrl.h"
#include "ui/LayoutScale.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// The status line's colours: red for a failed query, amber before any answer and for a server
// without models, green for a loaded list.
const COLORREF red = RGB(180, 32, 32);
const COLORREF amber = RGB(157, 93, 0);
const COLORREF green = RGB(16, 124, 16);

// Still shown while a query is running, so the slow-server test can tell that the click alone does
// not change the status.
const QString initialHint =
    "Hinweis: Klicken Sie auf 'Prüfen / Laden', um installierte Ollama-Modelle abzurufen.";

// Lets the event loop run until the server has received that many requests.
bool WaitForRequests(const LocalAiServer& server, int count)
{
    // Bounds the wait, so a request that never comes fails the test instead of hanging it.
    QDeadlineTimer deadline(60000);
    while (server.RequestCount() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Counted again after the loop, so a request arriving just as the time runs out is still
    // accepted.
    return server.RequestCount() >= count;
}

// Returns the entries in list order, so a comparison also covers order and number. Text typed into
// the edit field is not among them.
QStringList Entries(QComboBox* list)
{
    QStringList entries;
    for (int index = 0; index < list->count(); ++index)
        entries.append(list->itemText(index));
    return entries;
}

class ModelList : public ::testing::Test
{
protected:
    // The factor is set outside the fixture and outlasts it, so TearDown sets 0.0 to keep 1.0 from
    // carrying over to later tests.
    void SetUp() override { SetLayoutScaleFactorOverride(1.0); }
    void TearDown() override { SetLayoutScaleFactorOverride(0.0); }

    // Opens the dialog on the AI page with the model field holding the text, presses "Prüfen / Laden"
    // and hands the dialog to the check.
    void LoadModels(const QString& typed, const std::function<void(COptions_Dialog&, QComboBox*)>& check)
    {
        // Gives the box exactly one entry before the query. The error tests rely on it to see that
        // the old list was kept.
        options.SetKiOllamaModel("qwen3:8b");
        RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
            dialog.GetTabControl()->setCurrentIndex(7);
            auto* list = DialogControl<QComboBox>(dialog, 1111);
            // A failed ASSERT leaves just this lambda: the check is then not called, but the test
            // goes on behind RunOptionsDialog.
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(Entries(list), QStringList{"qwen3:8b"});
            EXPECT_EQ(ShownTextColour(dialog, 1113), amber);
            // Has to come before the click, as the text in the field decides what is selected
            // after loading.
            list->setEditText(typed);
            Click(dialog, 1112);
            // The click returns before the answer is there; without this wait the check would see
            // the old list.
            ASSERT_TRUE(WaitForModelList(dialog));
            check(dialog, list);
        });
    }

    COptions options;
};

} // namespace

TEST_F(ModelList, ThreeInstalledModelsFillTheListAndSelectTheFirst)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetModels({"llama3.2:latest", "qwen3:8b", "gemma3:4b"});
    // With an empty field there is no name to keep, so the first model is selected.
    LoadModels("", [&](COptions_Dialog& dialog, QComboBox* list) {
        EXPECT_EQ(Entries(list), (QStringList{"llama3.2:latest", "qwen3:8b", "gemma3:4b"}));
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->currentText(), "llama3.2:latest");
        EXPECT_EQ(GetWindowTextOf(dialog.GetDlgItem(1113)).q(), "OK: Ollama erreichbar (3 Modelle geladen).");
        EXPECT_EQ(dialog.GetAiCheckState(), 1);
        EXPECT_EQ(ShownTextColour(dialog, 1113), green);
    });
    // One click makes one request; opening the dialog makes none of its own.
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(ModelList, TypedNameIsKeptOrSelected)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetModels({"llama3.2:latest", "qwen3:8b"});
    // The name is not installed: it stays as text, without its outer spaces, and is not added to
    // the entries.
    LoadModels("  mistral:7b ", [&](COptions_Dialog&, QComboBox* list) {
        EXPECT_EQ(Entries(list), (QStringList{"llama3.2:latest", "qwen3:8b"}));
        EXPECT_EQ(list->currentText(), "mistral:7b");
    });
    // An installed name is selected where it stands, here at index 1, not moved to the front.
    LoadModels("qwen3:8b", [&](COptions_Dialog&, QComboBox* list) {
        EXPECT_EQ(list->currentIndex(), 1);
        EXPECT_EQ(list->currentText(), "qwen3:8b");
    });
}

TEST_F(ModelList, ServerWithoutModelsGivesTheAmberHint)
{
    LocalAiServer server;
    server.UseInSettings();
    LoadModels("", [&](COptions_Dialog& dialog, QComboBox* list) {
        // A valid but empty answer also removes the old "qwen3:8b", unlike the errors below, which
        // keep it.
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(GetWindowTextOf(dialog.GetDlgItem(1113)).q(),
                  "Ollama erreichbar, aber noch keine Modelle installiert (z. B. 'ollama pull qwen3:8b').");
        EXPECT_EQ(dialog.GetAiCheckState(), 0);
        EXPECT_EQ(ShownTextColour(dialog, 1113), amber);
    });
}

TEST_F(ModelList, ClosedPortGivesTheRedErrorAndKeepsTheList)
{
    const int port = ClosedLocalPort();
    PointAiClientAt(port);
    LoadModels("eigenes:modell", [&](COptions_Dialog& dialog, QComboBox* list) {
        EXPECT_EQ(Entries(list), QStringList{"qwen3:8b"});
        EXPECT_EQ(list->currentText(), "eigenes:modell");
        EXPECT_EQ(
            GetWindowTextOf(dialog.GetDlgItem(1113)).q(),
            QString("Fehler: Keine Verbindung zu Ollama (127.0.0.1:%1). Läuft der Ollama-Dienst?").arg(port));
        EXPECT_EQ(dialog.GetAiCheckState(), -1);
        EXPECT_EQ(ShownTextColour(dialog, 1113), red);
    });
}

TEST_F(ModelList, AnotherServiceOnThePortGivesTheRedErrorAndKeepsTheList)
{
    LocalAiServer server;
    server.UseInSettings();
    // Status 200 alone does not count as success; the body has to be JSON with "models".
    server.SetAnswer(200, "<html><body>Router-Anmeldung</body></html>");
    LoadModels("eigenes:modell", [&](COptions_Dialog& dialog, QComboBox* list) {
        EXPECT_EQ(Entries(list), QStringList{"qwen3:8b"});
        EXPECT_EQ(list->currentText(), "eigenes:modell");
        EXPECT_EQ(
            GetWindowTextOf(dialog.GetDlgItem(1113)).q(),
            QString("Fehler: Die Antwort auf die Modellabfrage ist keine Modellliste von Ollama (kein JSON "
                    "mit \"models\"). Läuft unter 127.0.0.1:%1 ein anderer Dienst?")
                .arg(server.Port()));
        EXPECT_EQ(dialog.GetAiCheckState(), -1);
        EXPECT_EQ(ShownTextColour(dialog, 1113), red);
    });
}

TEST_F(ModelList, ChosenModelIsStoredOnOk)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetModels({"llama3.2:latest", "gemma3:4b"});
    options.SetKiOllamaModel("qwen3:8b");
    EXPECT_TRUE(RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        dialog.GetTabControl()->setCurrentIndex(7);
        auto* list = DialogControl<QComboBox>(dialog, 1111);
        // Emptied so that loading selects index 0, which makes the later choice of index 1 a real
        // change.
        list->setEditText("");
        Click(dialog, 1112);
        ASSERT_TRUE(WaitForModelList(dialog));
        list->setCurrentIndex(1);
        Click(dialog, 1099);
    }));
    EXPECT_EQ(options.GetKiOllamaModel().q(), "gemma3:4b");
}

TEST_F(ModelList, TheDialogAnswersKeysWhileTheServerIsSlow)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetModels({"llama3.2:latest", "qwen3:8b", "gemma3:4b"});
    // Set before the click, so the answer cannot arrive before the checks of the waiting state.
    server.HoldAnswers();
    RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        dialog.GetTabControl()->setCurrentIndex(7);
        auto* list = DialogControl<QComboBox>(dialog, 1111);
        ASSERT_NE(list, nullptr);
        list->setEditText("");
        Click(dialog, 1112);
        // The click came back although the server has not answered; the button waits for the answer.
        ASSERT_TRUE(WaitForRequests(server, 1));
        EXPECT_TRUE(dialog.IsLoadingModels());
        EXPECT_FALSE(dialog.GetDlgItem(1112)->isEnabled());
        EXPECT_EQ(GetWindowTextOf(dialog.GetDlgItem(1113)).q(), initialHint);
        EXPECT_EQ(ShownTextColour(dialog, 1113), amber);

        auto* folder = DialogControl<CEditEx>(dialog, 1093);
        ASSERT_NE(folder, nullptr);
        folder->setFocus();
        // The keys go to the inner line edit. Their text showing up proves that events are handled
        // while the request is open.
        QTest::keyClicks(folder->LineEdit(), "/ki");
        EXPECT_EQ(GetWindowTextOf(folder).q(), "/ki");

        server.ReleaseAnswers();
        ASSERT_TRUE(WaitForModelList(dialog));
        EXPECT_EQ(Entries(list), (QStringList{"llama3.2:latest", "qwen3:8b", "gemma3:4b"}));
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(GetWindowTextOf(dialog.GetDlgItem(1113)).q(), "OK: Ollama erreichbar (3 Modelle geladen).");
        EXPECT_EQ(ShownTextColour(dialog, 1113), green);
        EXPECT_TRUE(dialog.GetDlgItem(1112)->isEnabled());
    });
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(ModelList, AnAnswerAfterTheDialogClosedTouchesNothing)
{
    LocalAiServer server;
    server.UseInSettings();
    server.SetModels({"llama3.2:latest"});
    server.HoldAnswers();
    options.SetKiOllamaModel("qwen3:8b");
    EXPECT_TRUE(RunOptionsDialog(options, [&](COptions_Dialog& dialog) {
        dialog.GetTabControl()->setCurrentIndex(7);
        Click(dialog, 1112);
        // Makes sure the query is under way before OK closes the dialog; otherwise there might be
        // no late answer to test.
        ASSERT_TRUE(WaitForRequests(server, 1));
        Click(dialog, 1099);
    }));
    // The dialog is gone; its answer arrives now and finds nobody.
    server.ReleaseAnswers();
    // First the pool's threads finish, then the events they posted to this thread are delivered.
    // Only after both would a late change show.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(options.GetKiOllamaModel().q(), "qwen3:8b");
}
