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
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QTextBrowser>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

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

// A crafted page from the user's folders: it runs a script and tries to read a local secret beside it.
QString CraftedPage(const QString& folder)
{
    QFile secret(folder + "/geheim.txt");
    EXPECT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("GEHEIMNIS-4711");
    QFile crafted(folder + "/angriff.html");
    EXPECT_TRUE(crafted.open(QIODevice::WriteOnly));
    crafted.write("<html><head><title>Angriff</title></head><body><p id=\"out\">unberuehrt</p>"
                  "<iframe id=\"frame\" src=\"geheim.txt\"></iframe>"
                  "<script>document.getElementById('out').textContent = 'Skript lief';"
                  "document.title = 'Skript lief';"
                  "fetch('geheim.txt').then(r => r.text()).then(t => { document.title = t; });"
                  "</script></body></html>");
    return crafted.fileName();
}

QString OnePagePdf(const QString& folder)
{
    const QString pdf = folder + "/brief.pdf";
    QPdfWriter writer(pdf);
    QPainter painter(&writer);
    painter.drawText(QPointF(200, 400), "Brief");
    return pdf;
}

// The document view's browser in the mode this build has: the web engine, or the text browser and PDF
// view without it.
class OutsideDocuments : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(thePrepared);
        SetCommandLineText("");
        ForgetWebViewAvailability();
        theOptions.SetMicrosoft_Webviewer_verwenden(1);
        parent.resize(400, 300);
        ASSERT_EQ(browser.Create(&parent, 1012), 1);
        ASSERT_EQ(browser.GetMode(), VELK_TEST_HAVE_WEBENGINE_VALUE ? 0 : 1);
        parent.show();
    }
    void TearDown() override { theOptions.ResetToDefaults(); }

    QWidget parent;
    CAlternateBrowser browser;
};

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

// Navigates and answers whether the load succeeded, once it finished.
bool Load(QWebEngineView* view, const std::function<void()>& navigate)
{
    bool loaded = false;
    bool ok = false;
    const QMetaObject::Connection connection =
        QObject::connect(view, &QWebEngineView::loadFinished, [&](bool success) {
            loaded = true;
            ok = success;
        });
    navigate();
    const bool finished = QTest::qWaitFor([&] { return loaded; }, 30000);
    QObject::disconnect(connection);
    return finished && ok;
}
#endif

} // namespace

// A document from the user's folders is not trusted: a crafted page that runs a script and tries to
// read a local file shows as text only. The program's own page (the information pane's text) still
// runs its script.
TEST_F(OutsideDocuments, ACraftedPageRunsNoScriptAndReadsNoFileWhileTheProgramsPageRunsItsOwn)
{
    const QString crafted = CraftedPage(TestEnvironment::TemporaryRoot());
#if !VELK_TEST_HAVE_WEBENGINE_VALUE
    // Without the engine the text browser shows the page: it runs no script and loads no frame.
    browser.Navigate(CString(crafted));
    auto* text = browser.GetWindow()->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    const QString shown = text->toPlainText();
    EXPECT_TRUE(shown.contains("unberuehrt")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Skript lief")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("GEHEIMNIS")) << shown.toStdString();
#else
    auto* view = qobject_cast<QWebEngineView*>(browser.GetWindow());
    ASSERT_NE(view, nullptr);
    Load(view, [&] { browser.Navigate(CString(crafted)); });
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

    Load(view, [&] {
        browser.ShowHtml("<html><head><title>Info</title></head><body><p id=\"out\">vorher</p>"
                         "<script>document.getElementById('out').textContent = 'eigenes Skript';</script>"
                         "</body></html>");
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return PlainTextOf(view).contains("eigenes Skript"); }, 5000));
#endif
}

// A PDF from the user's folders still shows: in the engine's own viewer, or in the PDF view without it.
TEST_F(OutsideDocuments, APdfStillShows)
{
    const QString pdf = OnePagePdf(TestEnvironment::TemporaryRoot());
#if !VELK_TEST_HAVE_WEBENGINE_VALUE
    browser.Navigate(CString(pdf));
    auto* view = browser.GetWindow()->findChild<QPdfView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->document(), nullptr);
    EXPECT_EQ(view->document()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(view->document()->pageCount(), 1);
#else
    auto* view = qobject_cast<QWebEngineView*>(browser.GetWindow());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Load(view, [&] { browser.Navigate(CString(pdf)); })) << "the PDF viewer took the file";
#endif
}
