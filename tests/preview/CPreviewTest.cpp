/*
 * Drives the preview pane with the web viewer switched off, so that its page lands in a
 * QTextBrowser whose plain text can be read back at once: first the placeholder, then a page made
 * from the given text, then the placeholder again for an empty text.
 */
#include "preview/CPreview.h"

#include "files/CommandLine.h"
#include "preview/CAlternateBrowser.h"

#include <QMainWindow>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

TEST(CPreviewTest, TheTextIsShownAsItsPage)
{
    SetCommandLineText("/NOWEBVIEWER");
    ForgetWebViewAvailability();
    QMainWindow window;
    auto* pane = new CPreview(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, pane);
    window.show();
    ASSERT_TRUE(pane->GetBrowser()->IsReady());
    EXPECT_FALSE(pane->HasPendingText());
    auto* text = pane->GetBrowser()->GetWindow()->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains("Keine Vorschau verfügbar"))
        << text->toPlainText().toStdString();

    pane->ShowText("Projekt, Akten\r\nDateiname: /daten/Akten/Vertrag.pdf\r\nVertragstext & mehr");
    EXPECT_TRUE(text->toPlainText().contains("Vertrag.pdf"));
    EXPECT_TRUE(text->toPlainText().contains("Vertragstext & mehr"));
    EXPECT_TRUE(text->toPlainText().contains("Akten"));
    // The placeholder is the first load and this text the second; a text loaded twice would give
    // 3.
    EXPECT_EQ(pane->GetBrowser()->GetLoadCount(), 2);

    pane->ShowText("");
    EXPECT_TRUE(text->toPlainText().contains("Keine Vorschau verfügbar"));
    SetCommandLineText("");
    ForgetWebViewAvailability();
}

} // namespace
