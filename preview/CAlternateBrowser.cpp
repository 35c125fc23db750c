#include "preview/CAlternateBrowser.h"

#include "files/CommandLine.h"
#include "files/LogFile.h"
#include "options/COptions.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfView>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QUrl>
#include <unistd.h>

#ifdef VELK_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

namespace {

int theAvailability = -1;

// QWebEngineView::setHtml refuses pages above 2 MB; setContent takes them.
constexpr qsizetype LargePageBytes = 1024 * 1024;

bool IsLocalPath(const QString& text)
{
    return text.startsWith('/') || text.startsWith("\\\\") || (text.size() >= 2 && text[1] == ':');
}

#ifdef VELK_HAVE_WEBENGINE
// The engine's browser process ends the whole program when it is started as root with its sandbox on.
bool SandboxForbidsTheEngine()
{
    if (geteuid() != 0)
        return false;
    if (qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox") ||
        qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    WriteLogLine("Browser: als root verweigert die Sandbox der Web-Engine den Start; die einfache Ansicht "
                 "wird verwendet.");
    return true;
}
#endif

// The local file an address names: a path, a "file:" address, or the name of an existing file;
// empty for a web address.
QString LocalFileOf(const QString& text)
{
    if (IsLocalPath(text))
        return text;
    const QUrl url(text);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme().isEmpty() && QFileInfo(text).isFile())
        return QFileInfo(text).absoluteFilePath();
    return QString();
}

#ifdef VELK_HAVE_WEBENGINE
// The engine is made for trusted content. Files from the user's folders and addresses are not: they
// are shown without scripts, plugins, clipboard or access to other local or remote addresses. Only the
// pages the program writes itself as text (the information pane with its copy button) run their
// script. The engine's PDF viewer is its only plugin: it stays on for a PDF file, which runs no script
// of its own here. Set before every load; the engine applies it to the navigation that follows.
void TrustPage(QWebEngineView* view, bool ownPage, bool pdfFile = false)
{
    QWebEngineSettings* settings = view->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, ownPage);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, ownPage);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, pdfFile);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
}
#endif

void SetControlId(QWidget* window, int id)
{
    window->setProperty("controlId", id);
}

} // namespace

bool IsWebViewAvailable()
{
    if (theAvailability >= 0)
        return theAvailability == 1;
    CString commandLine = GetCommandLineText();
    commandLine.MakeUpper();
#ifdef VELK_HAVE_WEBENGINE
    theAvailability = commandLine.Find("/NOWEBVIEWER") >= 0 || SandboxForbidsTheEngine() ? 0 : 1;
#else
    theAvailability = 0;
#endif
    return theAvailability == 1;
}

void ForgetWebViewAvailability()
{
    theAvailability = -1;
}

QString BrowserUrlFor(const CString& address)
{
    const QString text = address.q();
    if (IsLocalPath(text))
        return QUrl::fromLocalFile(text).toString();
    return text;
}

CAlternateBrowser::CAlternateBrowser() = default;

CAlternateBrowser::~CAlternateBrowser()
{
    delete m_webView.data();
    delete m_textEngine.data();
    delete m_pdfDocument;
}

int CAlternateBrowser::Create(QWidget* parent, int id)
{
    m_parent = parent;
    m_controlId = id;
    if (theOptions.GetMicrosoft_Webviewer_verwenden() != 0 && IsWebViewAvailable()) {
        m_mode = 0;
        if (m_webView) {
            m_webView->show();
            return 1;
        }
#ifdef VELK_HAVE_WEBENGINE
        auto* view = new QWebEngineView(parent);
        TrustPage(view, false);
        view->setGeometry(0, 0, 500, 500);
        SetControlId(view, id);
        view->show();
        m_webView = view;
        return 1;
#else
        return -1;
#endif
    }
    m_mode = 1;
    if (m_textEngine) {
        m_textEngine->show();
        return 1;
    }
    auto* engine = new QStackedWidget(parent);
    SetControlId(engine, id + 1);
    auto* browser = new QTextBrowser(engine);
    browser->setOpenExternalLinks(true);
    auto* pdfView = new QPdfView(engine);
    if (!m_pdfDocument)
        m_pdfDocument = new QPdfDocument(nullptr);
    pdfView->setDocument(m_pdfDocument);
    pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    // Fitted to the width, a page that only just fits the height would show the scroll bar, become
    // narrower and so fit, hide the bar, become wider again and so on without end: the bar stays.
    pdfView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    engine->addWidget(browser);
    engine->addWidget(pdfView);
    engine->show();
    m_textEngine = engine;
    m_textBrowser = browser;
    m_pdfView = pdfView;
    return 1;
}

bool CAlternateBrowser::IsReady() const
{
    return GetWindow() != nullptr;
}

QWidget* CAlternateBrowser::GetWindow() const
{
    return m_mode == 0 ? m_webView.data() : static_cast<QWidget*>(m_textEngine.data());
}

void CAlternateBrowser::MoveTo(const QRect& rect, bool repaint)
{
    if (QWidget* window = GetWindow()) {
        window->setGeometry(rect);
        if (repaint)
            window->update();
    }
}

void CAlternateBrowser::Navigate(const CString& address)
{
    const QString localFile = LocalFileOf(address.q());
    const QString url = localFile.isEmpty() ? BrowserUrlFor(address) : QUrl::fromLocalFile(localFile).toString();
    if (url == m_currentAddress.q() || !IsReady())
        return;
    m_currentAddress = CString(url);
    ++m_loadCount;
#ifdef VELK_HAVE_WEBENGINE
    if (m_mode == 0) {
        auto* view = static_cast<QWebEngineView*>(m_webView.data());
        TrustPage(view, false, QFileInfo(localFile).suffix().compare("pdf", Qt::CaseInsensitive) == 0);
        view->setUrl(QUrl(url));
        return;
    }
#endif
    LoadInTextEngine(url, localFile);
}

void CAlternateBrowser::LoadInTextEngine(const QString& url, const QString& localFile)
{
    if (!m_textEngine)
        return;
    if (!localFile.isEmpty() && QFileInfo(localFile).suffix().compare("pdf", Qt::CaseInsensitive) == 0) {
        m_pdfDocument->close();
        m_pdfDocument->load(localFile);
        m_textEngine->setCurrentWidget(m_pdfView);
        return;
    }
    m_textEngine->setCurrentWidget(m_textBrowser);
    if (!localFile.isEmpty()) {
        m_textBrowser->setSource(QUrl::fromLocalFile(localFile), QTextDocument::HtmlResource);
        return;
    }
    // The text engine loads no web pages: it offers the address to the system's browser.
    const QString escaped = url.toHtmlEscaped();
    m_textBrowser->setHtml("<p><a href=\"" + escaped + "\">" + escaped + "</a></p>");
}

void CAlternateBrowser::ShowHtml(const CString& html)
{
    if (!IsReady())
        return;
    m_currentAddress.Empty();
    ++m_loadCount;
#ifdef VELK_HAVE_WEBENGINE
    if (m_mode == 0) {
        auto* view = static_cast<QWebEngineView*>(m_webView.data());
        TrustPage(view, true);
        const QByteArray bytes = html.q().toUtf8();
        if (bytes.size() > LargePageBytes)
            view->page()->setContent(bytes, "text/html;charset=UTF-8");
        else
            view->setHtml(html.q());
        return;
    }
#endif
    m_textEngine->setCurrentWidget(m_textBrowser);
    m_textBrowser->setHtml(html.q());
}
