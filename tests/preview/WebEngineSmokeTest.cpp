// The embedded web engine in a real run: it starts offscreen and shows a page given as text and a file.
// Chromium refuses to run as root without "--no-sandbox"; the GPU is not used offscreen.

#include "files/CommandLine.h"
#include "options/COptions.h"
#include "preview/CAlternateBrowser.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WebEngineTestFlags.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#if VELK_TEST_HAVE_WEBENGINE_VALUE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace {

// Before the application object exists: the engine shares OpenGL contexts and gets its flags.
const bool thePrepared = PrepareWebEngineForTests();

TEST(WebEngineSmokeTest, APageAndAFileAreShown)
{
    ASSERT_TRUE(thePrepared);
#if !VELK_TEST_HAVE_WEBENGINE_VALUE
    // Built without the web engine, the document view falls back to the text browser and PDF view.
    SetCommandLineText("");
    ForgetWebViewAvailability();
    theOptions.SetMicrosoft_Webviewer_verwenden(1);
    EXPECT_FALSE(IsWebViewAvailable());
    QWidget parent;
    CAlternateBrowser browser;
    ASSERT_EQ(browser.Create(&parent, 1012), 1);
    EXPECT_EQ(browser.GetMode(), 1);
    theOptions.ResetToDefaults();
#else
    SetCommandLineText("");
    ForgetWebViewAvailability();
    theOptions.SetMicrosoft_Webviewer_verwenden(1);
    QWidget parent;
    parent.resize(400, 300);
    CAlternateBrowser browser;
    ASSERT_EQ(browser.Create(&parent, 1012), 1);
    ASSERT_EQ(browser.GetMode(), 0);
    EXPECT_EQ(browser.GetWindow()->property("controlId").toInt(), 1012);
    parent.show();
    auto* view = qobject_cast<QWebEngineView*>(browser.GetWindow());
    ASSERT_NE(view, nullptr);

    bool loaded = false;
    bool ok = false;
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool success) {
        loaded = true;
        ok = success;
    });
    browser.ShowHtml("<html><head><title>Probe</title></head><body>Hallo</body></html>");
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000))
        << "The web engine did not show the page offscreen within 30 s.";
    EXPECT_TRUE(ok);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->title() == "Probe"; }, 5000));

    const QString file = TestEnvironment::TemporaryRoot() + "/seite.html";
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head><title>Datei</title></head><body>Datei</body></html>");
    page.close();
    loaded = false;
    browser.Navigate(CString(file));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
    EXPECT_TRUE(ok);
    EXPECT_EQ(view->url().toLocalFile(), file);
    EXPECT_EQ(view->title(), "Datei");
    theOptions.ResetToDefaults();
#endif
}

} // namespace
