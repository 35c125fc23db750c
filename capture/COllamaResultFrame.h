#pragma once
// The window that shows the answer of a prompt-template analysis: a Markdown answer as an HTML page in
// the browser, any other answer as plain text, with "In Zwischenablage kopieren" and "Schließen". It is
// a top-level window owned by the main window that deletes itself when closed; several can be open.
// Its placement is kept in the profile section "COllamaResultFrame".

#include "platform/CString.h"

#include <QFont>
#include <QWidget>

#include <memory>

class CAlternateBrowser;
class QPlainTextEdit;
class QPushButton;

class COllamaResultFrame : public QWidget
{
public:
    enum : int
    {
        IDC_CONTENT = 1001,
        IDC_COPY = 1002,
        IDC_CLOSE = 1003,
    };

    COllamaResultFrame(const CString& title, const CString& answer, QWidget* owner);
    ~COllamaResultFrame() override;

    bool IsBrowserView() const { return m_browserView; }
    // The page's temporary file; empty in the plain view and once the window closed.
    CString GetPageFile() const { return m_pageFile; }
    const CString& GetAnswer() const { return m_answer; }
    CAlternateBrowser* GetBrowser() const { return m_browser.get(); }
    QPlainTextEdit* GetEdit() const { return m_edit; }

    void CopyAnswer();
    // Places the content and the buttons for the client size.
    void LayoutControls();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreatePlainView();
    void SavePlacementAndRemovePage();

    CString m_answer;
    CString m_pageFile;
    bool m_browserView = false;
    QFont m_font;
    std::unique_ptr<CAlternateBrowser> m_browser;
    QPlainTextEdit* m_edit = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    bool m_closed = false;
};

// Opens a new result window with the title and the answer; the window owns itself from then on. The
// window, or null when it could not be made.
COllamaResultFrame* OpenKiResultWindow(const CString& title, const CString& answer);

// Writes the text as UTF-8 without a byte-order mark; true when the file could be opened.
bool WriteUtf8File(const CString& path, const CString& text);
