#pragma once
// The browser of the document view, the information pane and the AI result window. Mode 0 is the
// embedded web engine (when the program was built with it, the setting "Microsoft_Webviewer_verwenden"
// is on and "/NOWEBVIEWER" is not on the command line); mode 1 shows HTML in a text browser and PDF in
// a PDF view. The mode is chosen afresh by every Create.

#include "platform/CString.h"

#include <QPointer>
#include <QRect>

class QPdfDocument;
class QPdfView;
class QStackedWidget;
class QTextBrowser;
class QWidget;

class CAlternateBrowser
{
public:
    CAlternateBrowser();
    virtual ~CAlternateBrowser();
    CAlternateBrowser(const CAlternateBrowser&) = delete;
    CAlternateBrowser& operator=(const CAlternateBrowser&) = delete;

    virtual int GetMode() const { return m_mode; }
    virtual void SetMode(int mode) { m_mode = mode; }
    // 1 on success, -1 when the engine's window could not be made (never 0). Mode 1 uses id + 1.
    virtual int Create(QWidget* parent, int id);

    // Whether the window of the engine in use exists.
    bool IsReady() const;
    // The window of the engine in use; null before Create.
    QWidget* GetWindow() const;
    void MoveTo(const QRect& rect, bool repaint = true);
    // A file path or an address; the same address as the last one is not loaded again.
    void Navigate(const CString& address);
    // A whole HTML page given as text.
    void ShowHtml(const CString& html);

    // The address last navigated to; empty after an HTML text was shown.
    CString GetCurrentAddress() const { return m_currentAddress; }
    // How many pages were loaded, HTML texts included.
    int GetLoadCount() const { return m_loadCount; }
    int GetControlId() const { return m_controlId; }

private:
    void LoadInTextEngine(const QString& url, const QString& localFile);

    int m_mode = 1;
    int m_controlId = 0;
    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_webView;
    QPointer<QStackedWidget> m_textEngine;
    QPointer<QTextBrowser> m_textBrowser;
    QPointer<QPdfView> m_pdfView;
    QPdfDocument* m_pdfDocument = nullptr;
    CString m_currentAddress;
    int m_loadCount = 0;
};

// Whether the embedded web engine can be used: built with it, "/NOWEBVIEWER" (any letter case,
// anywhere in the command line) absent, and not run as root with the engine's sandbox on (its browser
// process would end the program). Decided once per run.
bool IsWebViewAvailable();
// Lets the next IsWebViewAvailable decide again (after the command line was set anew).
void ForgetWebViewAvailability();
// A local path as a file URL; any other text (a web address) unchanged.
QString BrowserUrlFor(const CString& address);
