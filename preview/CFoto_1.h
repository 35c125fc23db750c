#pragma once
// The document-view pane "Dokumentenansicht": pictures on the picture page in the image viewer with
// its nine buttons; PDF, HTML, web addresses and previews of office files on the browser page with the
// menu button and the file's name above; a notice page for missing or unpreviewable files.

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "preview/CAlternateBrowser.h"
#include "preview/CPixwaOptions.h"
#include "ui/CDockablePane.h"

#include <QPointer>
#include <memory>

class CBitmapDisplay;
class CObject;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QToolButton;

class CFoto_1 : public CDockablePane
{
public:
    static constexpr int PaneId = 1567;
    static constexpr UINT CaptionId = 19729;
    static constexpr UINT MenuButtonId = 1010;
    static constexpr UINT LabelId = 1011;
    static constexpr UINT BrowserId = 1012;
    static constexpr UINT OpenCommandId = 19721;
    // LibreOffice gets this long before it is ended.
    static constexpr int DefaultConversionTimeoutMs = 120000;

    explicit CFoto_1(QWidget* parent = nullptr);
    ~CFoto_1() override;

    // Shows a file; the same file on the first page is only redrawn.
    virtual void ShowFile(const CString& path, CObject* document = nullptr);
    // Shows an address or a page made elsewhere on the browser page; it becomes the current file.
    virtual void ShowInBrowser(const CString& path);
    // Empties the image viewer (before its file is changed); the current file stays.
    virtual void ClearDisplay();
    virtual void ResetCurrentFile() { m_strCurrentFile.Empty(); }
    // Shows the program's own empty page "empty.pdf": no file of the user's stays shown or open.
    virtual void ShowEmptyDocument();
    // The marked tree entry changed: the command menu is built for it. An entry that shows no file of
    // its own (the root, a directory, a folder, a binder) empties the view and the information pane,
    // and a document selected just before it is not shown any more.
    virtual void OnMarkedEntryChanged();
    virtual void ToggleFitToWindow();
    virtual void SetViewOptions(CPixwaOptions* options);
    void ReloadTexts() override;
    // Prints what the pane shows: the viewer's picture on the picture page, every page of the PDF on the
    // browser page (a document's own or an office document's preview); each page fitted into the
    // printable area with its proportions kept. An HTML page prints nothing. The printer is the pane's
    // own unless given. Says "kein Drucker gefunden" when the printer has no device: no printer of the
    // system, no PDF file.
    virtual void PrintPicture(QPrinter* printer = nullptr);
    // The printer the pane prints with, once made; the pane owns it from then on.
    QPrinter* GetPrinter() const { return m_pPrinter.get(); }
    // The pane's printer, made at the first use: the system's default printer with the application's
    // stored orientation and copies (every print of the pane starts from them, whichever command asks).
    QPrinter& Printer();
    void SetPrinter(std::unique_ptr<QPrinter> printer);

    // The picture commands of the main window.
    void NextPage();
    void PreviousPage();
    void FitWidth();
    void FitHeight();
    void RotateLeft90();
    void RotateRight90();
    void Rotate180();
    void MirrorVertical();
    void MirrorHorizontal();
    bool CanGoToNextPage() const;
    bool CanGoToPreviousPage() const;
    // The update of the nine buttons, run with the frame's other command states: the page buttons
    // 1000 and 1001 are enabled only while the current file exists and has a next or previous page.
    void UpdateButtonStates();
    // Runs a command of the pane (1000 to 1008, 19721); false for another id.
    bool OnCommand(UINT commandId);
    // A chosen item of the menu button.
    void OnMenuCommand(UINT commandId);

    CString GetCurrentFile() const { return m_strCurrentFile; }
    void SetCurrentFile(const CString& file) { m_strCurrentFile = file; }
    CString GetText() const { return m_strText; }
    void SetText(const CString& text) { m_strText = text; }
    CObject* GetDocumentEntry() const { return m_pDocumentEntry; }
    void SetDocumentEntry(CObject* entry) { m_pDocumentEntry = entry; }
    void SetLabelText(CString fileName);
    CString GetLabelText() const;
    bool IsFitToWindow() const { return m_bFitToWindow; }
    CPixwaOptions* GetViewOptions() const { return m_pOptions; }
    int IsBrowserPageShown() const { return m_nBrowserPage; }
    CBitmapDisplay* GetViewer() const { return m_pViewer; }
    CAlternateBrowser* GetBrowser() { return &m_Browser; }
    QMenu* GetMenuButtonMenu() const;
    QToolButton* GetMenuButton() const { return m_pMenuButton; }

    // The preview look-up: true when the name (replaced by its preview's name when there is one) can go
    // to the browser.
    bool FindPreviewFile(CString& fileName);
    // Whether the preview file was made from this document: by the record beside it, or, for a
    // preview without one, while no other document of the base name could have made it.
    static bool IsPreviewOfDocument(const CString& preview, const CString& document);
    // A preview moved with its document: the record of what it was made from follows it and names the
    // document's new file name. Nothing happens for a preview without a record.
    static void CarryPreviewRecord(const CString& fromPreview, const CString& toPreview,
                                   const CString& documentFileName);
    void ConvertWithLibreOffice(const CString& fileName);
    void ShowNoticePage(const CString& fileName, const CString& title, const CString& message);
    void SetConversionTimeout(int milliseconds) { m_nConversionTimeoutMs = milliseconds; }

    // Pictures by their extension: ".PNG", ".GIF", ".JPG", ".JPEG", ".BMP", ".TIF" in any case.
    static bool IsImageFile(const CString& fileName);
    bool IsQuickViewFile(const CString& fileName);
    // The notice page's text; it is written to the private temporary folder.
    static CString BuildNoticePage(const CString& fileName, const CString& title, const CString& message);

protected:
    bool event(QEvent* event) override;

private:
    void ShowPicture(const CString& fileName);
    void ShowNonImageFile(const CString& fileName);
    void BrowseFile(CString fileName);
    void ShowBrowserPage();
    void NavigateBrowser(const CString& address);
    void RefreshPicture();
    void ResetDisplay();
    void RebuildCommandMenu(CObject* entry);
    void RunConversionTable(const CString& fileName);
    int ShowNeighbourDocument(int direction);
    bool ShowsOrWillShow(const CObject* entry) const;
    // The empty page, and the information pane emptied with it.
    void ShowNoDocument();
    void OnEntryDeleted(CObject* entry);

    CString m_strCurrentFile;
    CString m_strText;
    // What the browser page shows: a PDF by its own name (not its temporary copy), a page, an address.
    CString m_strBrowsedFile;
    CObject* m_pDocumentEntry = nullptr;
    CPixwaOptions m_OwnOptions;
    CPixwaOptions* m_pOptions = &m_OwnOptions;
    int m_nBrowserPage = 0;
    int m_nConversionTimeoutMs = DefaultConversionTimeoutMs;
    bool m_bFitToWindow = false;
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<QMenu> m_PaneMenu;
    std::unique_ptr<QMenu> m_CommandMenu;
    QStackedWidget* m_pPages = nullptr;
    QWidget* m_pPicturePage = nullptr;
    QWidget* m_pBrowserPage = nullptr;
    QWidget* m_pBrowserArea = nullptr;
    CBitmapDisplay* m_pViewer = nullptr;
    QToolButton* m_pMenuButton = nullptr;
    QLabel* m_pLabel = nullptr;
    QPushButton* m_Buttons[9] = {};
    CAlternateBrowser m_Browser;
};

// Escapes "&", "<", ">" and the double quote.
CString EscapeHtml(const CString& text);
// The office document beside a PDF of the same base name, or an empty name.
CString FindOfficeOriginal(const CString& fileName);

// The pane of the main window; null before it is created.
CFoto_1* GetDocumentViewPane();
void SetDocumentViewPane(CFoto_1* pane);
// Clears the pointer once at start-up.
void InitDocumentViewPanePointer();
