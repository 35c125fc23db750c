/*
 * Checks how the browser pane picks its engine, what it loads for an address, and that its PDF
 * view comes to rest at many sizes. The fixture forces the text engine through the command line,
 * so page content can be read back from a QTextBrowser without the web engine. A browser has to be
 * created inside a parent before it navigates; after that the tests read its address, its load
 * count and the widgets inside its window. Command line, options and the remembered web engine
 * check are shared by the process, so the fixture sets them back after each test.
 */
#include "preview/CAlternateBrowser.h"

#include "files/CommandLine.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "options/COptions.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPdfView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

namespace {

// Calls back for every event the watched object receives.
class EventCounter : public QObject
{
public:
    // Qt drops the filter when the counter is destroyed, so the counter may go before the object
    // it watches. What the callback captures by reference must outlive the counter.
    EventCounter(QObject* watched, std::function<void(QEvent*)> seen) : m_Seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        m_Seen(event);
        // False lets the event go on to the watched object, so watching does not change its
        // behaviour.
        return false;
    }

private:
    std::function<void(QEvent*)> m_Seen;
};

class CAlternateBrowserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetCommandLineText("/NOWEBVIEWER");
        // Whether the web engine can be used is decided anew after this call. It has to follow a
        // change of the command line or the Chromium flags, or an earlier answer could still hold.
        ForgetWebViewAvailability();
    }
    void TearDown() override
    {
        SetCommandLineText("");
        ForgetWebViewAvailability();
        theOptions.ResetToDefaults();
    }

    // Outlives the browsers, which are locals of the test bodies and place their windows in it.
    QWidget m_parent;
};

TEST_F(CAlternateBrowserTest, TheSwitchInAnyCaseOrTheSettingGiveTheTextEngine)
{
    struct Case
    {
        const char* commandLine;
        int setting;
    };
    // The first three cases leave the setting at 1, so the switch alone must bring the text
    // engine, also in other case and inside a longer argument. The last has no switch, so the
    // setting alone must do it.
    const std::vector<Case> cases = {
        {"/NOWEBVIEWER", 1},
        {"projekt.vkp /nowebviewer", 1},
        {"-x/NoWebViewerY", 1},
        {"", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.commandLine);
        SetCommandLineText(test.commandLine);
        ForgetWebViewAvailability();
        theOptions.SetMicrosoft_Webviewer_verwenden(test.setting);
        CAlternateBrowser browser;
        EXPECT_EQ(browser.Create(&m_parent, 1012), 1);
        EXPECT_EQ(browser.GetMode(), 1);
        ASSERT_TRUE(browser.IsReady());
        // The engine's window carries an id one above the one given to Create: 1012 becomes 1013.
        EXPECT_EQ(browser.GetWindow()->property("controlId").toInt(), 1013);
        EXPECT_EQ(browser.GetWindow()->parentWidget(), &m_parent);
    }
}

TEST_F(CAlternateBrowserTest, AsRootTheEngineNeedsItsSandboxOff)
{
    // A build without the web engine expects false throughout; with it, the second query depends
    // on the user the test runs as.
    const bool built = QString(VELK_TEST_HAVE_WEBENGINE) == "1";
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    SetCommandLineText("projekt.vkp");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    ForgetWebViewAvailability();
    EXPECT_EQ(IsWebViewAvailable(), built);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    ForgetWebViewAvailability();
    // Logging is on for the second query alone, the one that can fall back because of root.
    SetLogEnabled(true);
    EXPECT_EQ(IsWebViewAvailable(), built && geteuid() != 0);
    SetLogEnabled(false);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    // Falling back because of root is said in the log.
    QFile log(LogFilePath(QDate::currentDate()).q());
    const bool logged = log.open(QIODevice::ReadOnly) && log.readAll().contains("als root");
    EXPECT_EQ(logged, built && geteuid() == 0);
}

TEST_F(CAlternateBrowserTest, TheTextEngineLoadsALocalPageHoweverItIsNamed)
{
    const QString root = TestEnvironment::TemporaryRoot();
    QFile page(root + "/seite.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>Lokale Seite</p>");
    page.close();
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    struct Case
    {
        // A page shown in the pane is local; for the other address the pane must show a link
        // instead, which the check for href finds.
        QString address;
        bool local;
    };
    const Case cases[] = {
        {root + "/seite.html", true},
        {QUrl::fromLocalFile(root + "/seite.html").toString(), true},
        {"seite.html", true},
        // A web address is offered to the system's browser.
        {"https://example.invalid/seite.html", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.address.toStdString());
        CAlternateBrowser browser;
        ASSERT_EQ(browser.Create(&m_parent, 1012), 1);
        auto* text = browser.GetWindow()->findChild<QTextBrowser*>();
        ASSERT_NE(text, nullptr);
        browser.Navigate(CString(test.address));
        EXPECT_EQ(text->toPlainText().contains("Lokale Seite"), test.local);
        EXPECT_EQ(text->toHtml().contains("href="), !test.local);
        if (test.local) {
            // A plain path, a file URL and a name relative to the current folder end up as the
            // same file URL.
            EXPECT_EQ(browser.GetCurrentAddress().q(), QUrl::fromLocalFile(root + "/seite.html").toString());
        }
    }
    QDir::setCurrent(previous);
}

TEST_F(CAlternateBrowserTest, TheSameAddressLoadsOnce)
{
    const QString root = TestEnvironment::TemporaryRoot();
    for (const char* name : {"/eins.html", "/zwei.html"}) {
        QFile file(root + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<p>") + name + "</p>");
    }
    CAlternateBrowser browser;
    EXPECT_FALSE(browser.IsReady());
    browser.Navigate(CString(root + "/eins.html"));
    // Navigating before Create loads nothing and is not remembered: the same address loads after
    // Create and counts as the first load.
    EXPECT_EQ(browser.GetLoadCount(), 0);
    ASSERT_EQ(browser.Create(&m_parent, 7), 1);
    auto* text = browser.GetWindow()->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);

    browser.Navigate(CString(root + "/eins.html"));
    browser.Navigate(CString(root + "/eins.html"));
    EXPECT_EQ(browser.GetLoadCount(), 1);
    EXPECT_EQ(browser.GetCurrentAddress().q(), "file://" + root + "/eins.html");
    EXPECT_TRUE(text->toPlainText().contains("eins"));
    browser.Navigate(CString(root + "/zwei.html"));
    browser.Navigate(CString(root + "/eins.html"));
    // The repeated call above added nothing. Going to zwei and back to eins adds two, since the
    // address is compared with the current one, not with those seen before.
    EXPECT_EQ(browser.GetLoadCount(), 3);

    // A page given as text clears the address, so the same file loads again afterwards.
    browser.ShowHtml("<p>Direkt</p>");
    EXPECT_TRUE(text->toPlainText().contains("Direkt"));
    EXPECT_TRUE(browser.GetCurrentAddress().IsEmpty());
    browser.Navigate(CString(root + "/eins.html"));
    // ShowHtml counted as the fourth load and this navigation as the fifth.
    EXPECT_EQ(browser.GetLoadCount(), 5);

    // PDF goes to the PDF view.
    browser.Navigate(CString(root + "/leer.pdf"));
    // The test writes no leer.pdf, so the address alone must bring the PDF view to the front.
    auto* engine = static_cast<QStackedWidget*>(browser.GetWindow());
    EXPECT_NE(qobject_cast<QPdfView*>(engine->currentWidget()), nullptr);
}

// A PDF fitted to the width in a column of pages: at widths where the page only just fits the height,
// showing the scroll bar narrows the page so it fits, which hides the bar again; the view must settle.
TEST_F(CAlternateBrowserTest, ThePdfViewSettlesAtEveryWidth)
{
    const CString shipped = BuildFilename(GetProgramFolder(), "empty.pdf");
    ASSERT_TRUE(QFile::exists(shipped.q())) << "the build puts empty.pdf beside the program";
    CAlternateBrowser browser;
    ASSERT_EQ(browser.Create(&m_parent, 1012), 1);
    m_parent.resize(800, 800);
    m_parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_parent));
    browser.Navigate(shipped);
    auto* view = browser.GetWindow()->findChild<QPdfView*>();
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = view->verticalScrollBar();
    int flips = 0;
    EventCounter counter(bar, [&flips](QEvent* event) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            ++flips;
    });
    // Three heights with 184 widths each, from 150 to 699, give 552 sizes, close enough together
    // to meet those where the bar is on the verge of showing.
    for (int height : {300, 420, 560}) {
        for (int width = 150; width <= 700; width += 3) {
            browser.MoveTo(QRect(0, 0, width, height));
            // The bar may change while the new layout settles, so these rounds come before the
            // count is cleared. After that a single show or hide is a failure.
            for (int round = 0; round < 20; ++round)
                QApplication::processEvents();
            flips = 0;
            for (int round = 0; round < 10; ++round)
                QApplication::processEvents();
            ASSERT_EQ(flips, 0) << "the scroll bar keeps flipping at " << width << " x " << height;
        }
    }
}

// An address with a scheme stays as it is, and a blank in a local path is not escaped.
TEST(BrowserUrlForTest, LocalPathsBecomeFileUrls)
{
    EXPECT_EQ(BrowserUrlFor("/home/u/a b.pdf"), "file:///home/u/a b.pdf");
    EXPECT_EQ(BrowserUrlFor("https://example.invalid/x?y=1"), "https://example.invalid/x?y=1");
    EXPECT_EQ(BrowserUrlFor("about:blank"), "about:blank");
}

} // namespace
