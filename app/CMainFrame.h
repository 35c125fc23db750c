#pragma once
// The program's one main window: menu bar, toolbar "Standard", the caption bar at the bottom and the
// nine docking panes around the document windows. It also carries the in-process scanner connection
// (through CScanMainframe), finishes the start-up once its window is complete and routes the
// registered messages of the project tree and the document view. Only the application object and the
// hook installers know the class; the rest of the program reaches the window through the parts it
// installs (MainWindowParts).

#include "app/COllamaStatusPopup.h"
#include "app/CommandHost.h"
#include "app/MainFrameTexts.h"
#include "app/MainWindowSettings.h"
#include "app/ProjectTreeWidth.h"
#include "capture/CScanMainframe.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "preview/CVelkPixwaOptions.h"
#include "ui/CMdiBackgroundPainter.h"
#include "ui/MenuResource.h"

#include <QPixmap>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CCmdUI;
class CDockablePane;
class CFoto_1;
class CIndex;
class COrdnerliste;
class CPreview;
class CScripte;
class CSuchfenster;
class CTerminkalender;
class CTreeEntry;
struct KiResult;
struct Twain32ScanResult;
struct WiaScanResult;
class CVerzeichnisbaum;
class CVorlagen;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QToolBar;

// The id of the frame resource: menu bar and toolbar.
inline constexpr unsigned int IDR_MAINFRAME = 150;
// The colour theme stored when none or an unknown one is stored.
inline constexpr int DefaultApplicationLook = 6036;
// The caption bar's window id.
inline constexpr int CaptionBarId = 6063;

class CMainFrame : public CScanMainframe, public CommandHost, public MainWindowSettings, public MainFrameTexts
{
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates bars, panes, docking, the scanner connection and timer 1, and posts the command that
    // runs the delayed start-up. False when a bar or a pane cannot be created.
    bool LoadFrame(unsigned int resourceId = IDR_MAINFRAME);

    // Applies and stores a colour theme given as its menu command id; an unknown id is 6036.
    void ApplyTheme(int commandId);
    // Applies the stored theme again.
    void ApplyTheme() { ApplyTheme(m_nApplicationLook); }
    int GetApplicationLook() const { return m_nApplicationLook; }

    // The left caption text; an empty text clears it, the date on the right stays.
    void ShowCaptionText(const CString& text) override;
    CString GetCaptionText() const;
    CString GetCaptionDateText() const;

    // Finishes the start-up that needs the complete window; runs once.
    virtual void OnDelayedStartup();
    bool DelayedStartupDone() const { return m_bDelayedStartupDone; }
    // The routing of registered messages and commands; TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    bool RunCommand(UINT commandId) override;
    void SetCommandHandler(UINT commandId, std::function<void()> handler,
                           std::function<void(CCmdUI&)> update = {}) override;
    // Runs the update rules of the actions of the menu (and its submenus) or of the toolbar.
    void UpdateCommandStates(QMenu* menu);
    void UpdateToolbarStates();
    // The message a message-string text shows in the status bar.
    void ShowStatusText(const CString& text) override;

    bool RestorePaneSizes();
    bool StoredPaneLayoutDiffers() const;
    void RestorePaneVisibility();
    void SavePaneVisibility() override;
    // Writes the window layout and placement and beside them the per-pane values the program reads.
    void SaveWindowState() override;
    // Brings back the stored layout of bars and panes.
    bool RestoreWindowState();
    // The project window of a stored document name: the project opened through the document
    // template, its window answered; null for an empty name or when the project cannot be opened.
    QWidget* CreateDocumentWindow(const CString& documentName);
    // Reopens the project windows recorded at the last exit, through CreateDocumentWindow; a recorded
    // file that is gone is left out. The recent projects stay as they were. True when one opened.
    bool LoadMdiState();
    void ApplyLoadedWindowSettings(const CString& text) override;
    bool RestartProgram();
    void ReloadFrameWindowPlacement();
    void ResetBarsForNewVersion() override;
    void LoadProjectTreeWidth();
    int GetProjectTreeWidth() const override;
    // Set while loaded settings wait for a restart: the close then keeps the stored tree width.
    bool KeepsLoadedLayout() const { return m_bKeepLoadedLayout != 0; }
    // Whether the layout is stored when the window closes (off for a run after loaded settings).
    bool SavesStateAtClose() const { return m_bSaveStateAtClose; }
    void SetSaveStateAtClose(bool save) override { m_bSaveStateAtClose = save; }
    // Command 6069.
    void OnResetToStandardSettings();
    // Sets the texts of the menu bar, the toolbar and every pane again from the current resource module.
    void ReloadTexts();
    // The pane a "&Fenster" command shows and hides (6014 ... 6054), else null.
    CDockablePane* PaneOfCommand(UINT commandId) const;
    // Shows the pane of the command when it is hidden, hides it when it is shown, and runs the pane's
    // extra action after a show (the AI templates: after every toggle).
    void TogglePane(UINT commandId);

    // The pane of the id (1568, 1567, 1545, 1546, 1591, 1563, 1564, 1565, 1566), else null.
    CDockablePane* PaneById(int paneId) const;
    // The pane's docking edge as a PaneAlign value, 0 when floating or hidden.
    int PaneAlignment(const CDockablePane* pane) const;
    QMdiArea* MdiArea() const { return m_pMdiArea; }
    QMenuBar* MainMenuBar() const { return m_pMenuBar; }
    QToolBar* StandardToolBar() const { return m_pToolBar; }
    QWidget* CaptionBar() const { return m_pCaptionBar; }
    QAction* CommandAction(UINT commandId) const override;
    const CMdiBackgroundData& BackgroundData() const { return m_MdiBackgroundData; }
    const QPixmap& BackgroundImage() const { return m_BackgroundImage; }

    CTerminkalender* Terminkalender() const { return m_pTerminkalender; }
    CFoto_1* Foto() const { return m_pFoto; }
    CVerzeichnisbaum* Verzeichnisbaum() const { return m_pVerzeichnisbaum; }
    CPreview* Preview() const { return m_pPreview; }
    CScripte* Scripte() const { return m_pScripte; }
    CSuchfenster* Suchfenster() const { return m_pSuchfenster; }
    COrdnerliste* Ordnerliste() const { return m_pOrdnerliste; }
    CIndex* Index() const { return m_pIndex; }
    CVorlagen* Vorlagen() const { return m_pVorlagen; }

    void InitAppIdentity() override;

    // The workers' messages: text recognition ended, AI batch progress, AI request running. True when
    // the event was one of them.
    bool OnWorkerMessage(QEvent* event);
    void OnOcrFinished(WPARAM failed, const CString* text);
    void OnKiBatchProgress(int done, int total);
    void OnKiResult(std::unique_ptr<KiResult> result);
    void OnKiStatus(WPARAM running, const CString* text);
    // The scan side: command 6023, the scan start (1 when a scan started) and the scan state.
    void OnScanner_auswahlen();
    int StartScan();
    bool IsScanRunning() const { return m_bScanRunning; }
    const CString& GetTwain32WorkDir() const { return m_strTwain32WorkDir; }
    int GetTwain32PageCount() const { return m_nTwain32PageCount; }
    // The bridge's and WIA's messages (+213, +214, +215); true when the event was one of them.
    bool OnScanMessage(QEvent* event);
    void OnTwain32Page(long long pageNumber);
    void OnTwain32Done(std::unique_ptr<Twain32ScanResult> result);
    void OnWiaDone(std::unique_ptr<WiaScanResult> result);
    // The text of the current scanner choice and the kind the choice dialog preselects.
    CString CurrentScannerSelectionText() const;
    int PreselectedScannerKind() const;

    COllamaStatusPopup* OllamaStatusPopup() const { return m_pOllamaStatusPopup.data(); }
    int OllamaRunningCount() const { return m_nOllamaRunning; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // The key handling before a key reaches its widget: Ctrl+K for a marked document file, the
    // accelerators, the scanner connection. True when the key was consumed.
    virtual bool PreTranslateKey(QKeyEvent* event);

private:
    // Becomes the target of the workers' messages and registers the AI hooks.
    void InstallWorkerMessages();

    struct CommandEntry
    {
        std::function<void()> handler;
        std::function<void(CCmdUI&)> update;
    };

    bool CreateBars();
    // Puts the buttons of toolbar resource 150 with their pictures on the toolbar; false without any.
    bool FillToolBar();
    bool CreatePanes();
    void DockPanes();
    void InstallFrameCommands();
    // The menu commands of the frame and those on the marked entry (their own files).
    void InstallMenuCommands();
    void InstallEntryCommands();
    void InstallScanCommands();
    void OnScannen();
    void OnCaptureMode(int mode);
    void BringMainWindowToFront();
    // The bridge stopped and the WIA windows closed, as the window goes.
    void StopScanBackEnds();
    // Loads the page file, stores it through the page store and deletes it; true when stored.
    bool StoreScannedFile(const CString& path);
    // The menu bar rebuilt from the current resource module, its commands connected again.
    void ResetMenuBar();
    // 6002: the options dialog, then the language module when "Sprache" changed.
    void OnOptionsAndLanguage();
    // 6070: after the question, the window sections of the standard settings file.
    void OnResetWindowSettings();
    void ConnectMenuActions(QMenu* menu);
    void UpdateCommandState(QAction* action);
    void StoreStateAtClose();
    void OnDocumentPreviewChanged();
    void OnUnmarkAll();

    CTerminkalender* m_pTerminkalender = nullptr;
    CFoto_1* m_pFoto = nullptr;
    CVerzeichnisbaum* m_pVerzeichnisbaum = nullptr;
    CPreview* m_pPreview = nullptr;
    CScripte* m_pScripte = nullptr;
    CSuchfenster* m_pSuchfenster = nullptr;
    COrdnerliste* m_pOrdnerliste = nullptr;
    CIndex* m_pIndex = nullptr;
    CVorlagen* m_pVorlagen = nullptr;
    std::vector<CDockablePane*> m_Panes;

    CVelkPixwaOptions m_ViewOptions;
    CMdiBackgroundData m_MdiBackgroundData;
    int m_nProjectTreeWidth = DefaultProjectTreeWidth;
    int m_bKeepLoadedLayout = 0;
    QPixmap m_BackgroundImage;
    int m_nApplicationLook = DefaultApplicationLook;

    QMdiArea* m_pMdiArea = nullptr;
    QMenuBar* m_pMenuBar = nullptr;
    QToolBar* m_pToolBar = nullptr;
    // Owned as a child of the frame; gone when the last running request ended.
    QPointer<COllamaStatusPopup> m_pOllamaStatusPopup;
    int m_nOllamaRunning = 0;
    // A scan through the bridge or WIA runs; the bridge's work folder and its pages stored so far.
    bool m_bScanRunning = false;
    CString m_strTwain32WorkDir;
    int m_nTwain32PageCount = 0;
    QWidget* m_pCaptionBar = nullptr;
    QLabel* m_pCaptionText = nullptr;
    QLabel* m_pCaptionDate = nullptr;
    QLabel* m_pCaptionPicture = nullptr;

    std::map<UINT, CommandEntry> m_Commands;
    std::vector<Accelerator> m_Accelerators;
    // Ctrl+S, Ctrl+Shift+S, Ctrl+P and Ctrl+Q, which table 1 leaves free; Shift counts here.
    std::vector<Accelerator> m_DesktopKeys;
    int m_nTimerId = 0;
    bool m_bDelayedStartupDone = false;
    bool m_bSaveStateAtClose = true;
    bool m_bClosed = false;
};

// The process-wide main frame: set when the frame is created, cleared when it goes.
CMainFrame* GetMainFrame();
