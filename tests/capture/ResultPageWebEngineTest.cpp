// The result window's page in the embedded web engine, as a user sees a Markdown answer. Chromium refuses
// to run as root without "--no-sandbox"; the GPU is not used offscreen.

#include "capture/COllamaResultFrame.h"
#include "files/CommandLine.h"
#include "options/COptions.h"
#include "preview/CAlternateBrowser.h"
#include "tests/support/WebEngineTestFlags.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#if VELK_TEST_HAVE_WEBENGINE_VALUE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace {

// Before the application object exists: the engine shares OpenGL contexts and gets its flags.
const bool thePrepared = PrepareWebEngineForTests();

TEST(ResultPageWebEngineTest, MarkdownAnswerIsShownAsItsPage)
{
    ASSERT_TRUE(thePrepared);
    SetCommandLineText("");
    ForgetWebViewAvailability();
    theOptions.SetMicrosoft_Webviewer_verwenden(1);

    QPointer<COllamaResultFrame> frame =
        OpenKiResultWindow("Ollama Analyse-Ergebnis (Vorlage - qwen3:8b)",
                           "## Rechnung\n| Posten | Betrag |\n|---|---|\n| Miete | **800 EUR** |");
    ASSERT_FALSE(frame.isNull());
    ASSERT_TRUE(frame->IsBrowserView());
#if !VELK_TEST_HAVE_WEBENGINE_VALUE
    // Built without the web engine, the page is shown in the text browser.
    EXPECT_EQ(frame->GetBrowser()->GetMode(), 1);
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    theOptions.ResetToDefaults();
#else
    ASSERT_EQ(frame->GetBrowser()->GetMode(), 0);
    auto* view = qobject_cast<QWebEngineView*>(frame->GetBrowser()->GetWindow());
    ASSERT_NE(view, nullptr);
    const QString page = frame->GetPageFile().q();
    EXPECT_EQ(view->url().toLocalFile(), page);

    // The shown text, asked for again until the page has it.
    QString text;
    const bool shown = QTest::qWaitFor(
        [&] {
            if (!view->page()->isLoading())
                view->page()->toPlainText([&](const QString& current) { text = current; });
            QTest::qWait(100);
            return text.contains("Rechnung");
        },
        30000);
    ASSERT_TRUE(shown) << "The web engine did not show the page offscreen within 30 s: "
                       << text.toStdString();
    EXPECT_TRUE(text.contains("Rechnung")) << text.toStdString();
    EXPECT_TRUE(text.contains("800 EUR")) << text.toStdString();
    EXPECT_FALSE(text.contains("**")) << text.toStdString();

    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(page));
    theOptions.ResetToDefaults();
#endif
}

} // namespace
