// The embedded web engine in a real run: it starts offscreen and shows a page given as text and a file.
// Chromium refuses to run as root without "--no-sandbox"; the GPU is not used offscreen.

#include "files/CommandLine.h"
#include "options/COptions.h"
#include "preview/CAlternateBrowser.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WebEngineTestFlags.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <gtest/gtest.h>

#if VELK_TEST_HAVE_WEBENGINE_VALUE
#include <QWebEnginePage>
#include <QWebEngineSettings>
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

#if VELK_TEST_HAVE_WEBENGINE_VALUE
QString PlainTextOf(QWebEngineView* view)
{
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& result) {
        text = result;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return QString();
    return text;
}
#endif

// A document from the user's folders is not trusted: a crafted page that runs a script and tries to
// read a local file shows as text only. The program's own page (the information pane's text) still
// runs its script.
TEST(WebEngineSmokeTest, AnOutsideDocumentRunsNoScriptAndReadsNoFileWhileTheProgramsPageRunsItsOwn)
{
    ASSERT_TRUE(thePrepared);
#if !VELK_TEST_HAVE_WEBENGINE_VALUE
    GTEST_SKIP() << "built without the web engine: documents are shown in the text browser, which runs no script";
#else
    SetCommandLineText("");
    ForgetWebViewAvailability();
    theOptions.SetMicrosoft_Webviewer_verwenden(1);
    QWidget parent;
    parent.resize(400, 300);
    CAlternateBrowser browser;
    ASSERT_EQ(browser.Create(&parent, 1012), 1);
    ASSERT_EQ(browser.GetMode(), 0);
    parent.show();
    auto* view = qobject_cast<QWebEngineView*>(browser.GetWindow());
    ASSERT_NE(view, nullptr);
    bool loaded = false;
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool) { loaded = true; });

    const QString folder = TestEnvironment::TemporaryRoot();
    QFile secret(folder + "/geheim.txt");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("GEHEIMNIS-4711");
    secret.close();
    QFile crafted(folder + "/angriff.html");
    ASSERT_TRUE(crafted.open(QIODevice::WriteOnly));
    crafted.write("<html><head><title>Angriff</title></head><body><p id=\"out\">unberuehrt</p>"
                  "<iframe id=\"frame\" src=\"geheim.txt\"></iframe>"
                  "<script>document.getElementById('out').textContent = 'Skript lief';"
                  "document.title = 'Skript lief';"
                  "fetch('geheim.txt').then(r => r.text()).then(t => { document.title = t; });"
                  "</script></body></html>");
    crafted.close();
    browser.Navigate(CString(crafted.fileName()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
    // Time for a script that might run after the load.
    QTest::qWait(500);
    const QString text = PlainTextOf(view);
    EXPECT_TRUE(text.contains("unberuehrt")) << text.toStdString();
    EXPECT_FALSE(text.contains("Skript lief")) << text.toStdString();
    EXPECT_EQ(view->title(), "Angriff");
    EXPECT_FALSE(text.contains("GEHEIMNIS")) << text.toStdString();
    const QWebEngineSettings* settings = view->settings();
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::JavascriptCanAccessClipboard));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::PluginsEnabled));

    loaded = false;
    browser.ShowHtml("<html><head><title>Info</title></head><body><p id=\"out\">vorher</p>"
                     "<script>document.getElementById('out').textContent = 'eigenes Skript';</script>"
                     "</body></html>");
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return PlainTextOf(view).contains("eigenes Skript"); }, 5000));
    theOptions.ResetToDefaults();
#endif
}

// A PDF from the user's folders still shows in the engine's own viewer.
TEST(WebEngineSmokeTest, AnOutsidePdfStillShows)
{
    ASSERT_TRUE(thePrepared);
#if !VELK_TEST_HAVE_WEBENGINE_VALUE
    GTEST_SKIP() << "built without the web engine: PDF documents are shown in the PDF view";
#else
    SetCommandLineText("");
    ForgetWebViewAvailability();
    theOptions.SetMicrosoft_Webviewer_verwenden(1);
    QWidget parent;
    parent.resize(400, 300);
    CAlternateBrowser browser;
    ASSERT_EQ(browser.Create(&parent, 1012), 1);
    parent.show();
    auto* view = qobject_cast<QWebEngineView*>(browser.GetWindow());
    ASSERT_NE(view, nullptr);
    bool loaded = false;
    bool ok = false;
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool success) {
        loaded = true;
        ok = success;
    });
    const QString pdf = TestEnvironment::TemporaryRoot() + "/brief.pdf";
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(QPointF(200, 400), "Brief");
    }
    browser.Navigate(CString(pdf));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
    EXPECT_TRUE(ok);
    theOptions.ResetToDefaults();
#endif
}

} // namespace
