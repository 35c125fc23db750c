/*
 * Builds the main window, runs it and takes it down. The constructor reads settings and hooks up
 * the worker messages; LoadFrame creates and docks bars and panes, restores the stored layout and
 * only then publishes the frame, starts the timer and posts the delayed start-up. From then on
 * menu and toolbar actions go to RunCommand, posted messages arrive in event, and timerEvent
 * drives the job list and the button states. Closing asks about modified projects first;
 * StoreStateAtClose then does its work once, called from closeEvent or else from the destructor.
 */
#include "app/CMainFrame.h"

#include "app/CMainOp.h"
#include "app/FolderHostInstall.h"
#include "app/MainWindowParts.h"
#include "app/PaneLayout.h"
#include "app/ProgramVersion.h"
#include "app/RunSelfTests.h"
#include "app/SaveAllModifiedProjects.h"
#include "capture/CScripte.h"
#include "files/CommandLine.h"
#include "files/DateText.h"
#include "files/ThreadTest.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "panes/CIndex.h"
#include "panes/COrdnerliste.h"
#include "panes/CSuchfenster.h"
#include "panes/CTerminkalender.h"
#include "panes/CVerzeichnisbaum.h"
#include "panes/CVorlagen.h"
#include "platform/COleDateTime.h"
#include "platform/ClipboardFormats.h"
#include "platform/RegisteredMessage.h"
#include "preview/CFoto_1.h"
#include "preview/CPreview.h"
#include "resources/StringTable.h"
#include "tree/CJobList.h"
#include "ui/CWin11VisualManager.h"
#include "ui/ResourcePictures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTimerEvent>
#include <QToolBar>

namespace {

// Set late in LoadFrame, after bars, panes and layout. Code that runs while those are being
// created still gets null from GetMainFrame, and so does everyone after a LoadFrame that failed.
CMainFrame* theMainFrame = nullptr;

// The toolbar's button pictures: one SVG resource a button, from this id on in button order.
constexpr int FirstToolbarPicture = 40100;
constexpr int CaptionPicture = 1378;
constexpr int BackgroundPicture = 1402;

// The MDI client that paints the frame's background behind the document windows.
class CMainFrameMdiArea : public QMdiArea
{
public:
    explicit CMainFrameMdiArea(const CMainFrame& frame) : m_Frame(frame) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMdiArea::paintEvent(event);
        // QMdiArea is a scroll area, so the painter must be opened on its viewport and not on the
        // widget itself. The base class paints first; otherwise it would cover the background.
        QPainter painter(viewport());
        CMdiBackgroundPainter(m_Frame.BackgroundData()).Paint(painter, viewport()->rect());
    }

private:
    const CMainFrame& m_Frame;
};

// A failed load or an empty result gives a null icon, and the pane simply has no picture.
QIcon PaneIcon(int paneId, const QWidget* window)
{
    std::vector<QImage> images;
    int size = 0;
    if (!LoadDpiScaledBitmaps(images, size, paneId, 1, 16, window) || images.empty())
        return QIcon();
    return QIcon(QPixmap::fromImage(images.front()));
}

} // namespace

CMainFrame* GetMainFrame()
{
    return theMainFrame;
}

// The same pointer seen through its base class MainFrameTexts; null as long as no frame is loaded.
MainFrameTexts* GetLoadedMainFrameTexts()
{
    return theMainFrame;
}

CMainFrame::CMainFrame()
{
    m_nProjectTreeWidth = GetProcessProjectTreeWidth();
    // Only remembered here; CreateBars applies the theme once the bars exist.
    m_nApplicationLook =
        static_cast<int>(GetProfileInt("Settings", "ApplicationLook", DefaultApplicationLook));
    setWindowTitle(StringTableText(1511).IsEmpty() ? CString("VELK") : StringTableText(1511));
    InstallWorkerMessages();
    TheApplicationFolderHost().SetMainFrame(this);
}

CMainFrame::~CMainFrame()
{
    // Covers a window destroyed without an accepted close event. After a normal close the flag is
    // set and nothing is stored twice.
    if (!m_bClosed)
        StoreStateAtClose();
    qApp->removeEventFilter(this);
    StopScanBackEnds();
    // Only the registered frame clears the pointer; destroying a frame that never finished loading
    // leaves another one registered.
    if (theMainFrame == this)
        theMainFrame = nullptr;
    RemoveMainWindowParts(this);
    TheApplicationFolderHost().SetMainFrame(nullptr);
    // The panes go with the window; nobody may reach them through the process-wide pointers after.
    SetCalendarPane(nullptr);
    SetDocumentViewPane(nullptr);
    SetScanInboxPane(nullptr);
    SetInformationPane(nullptr);
    SetPromptTemplatePane(nullptr);
    SetSearchPane(nullptr);
    SetFolderListPane(nullptr);
    SetKeywordIndexPane(nullptr);
    SetTemplatePane(nullptr);
}

bool CMainFrame::LoadFrame(unsigned int resourceId)
{
    if (resourceId != IDR_MAINFRAME)
        return false;
    SetMenuFontSegoeUI();
    ApplyWin11TitleBar(this);
    RecordMainThread();
    // The options come first because they name the language, and the language module comes before
    // the bars because the menu texts are read from the resources.
    LoadOptionsFromRegistry(theOptions);
    LoadLanguageModule(theOptions.Sprache);

    m_pMdiArea = new CMainFrameMdiArea(*this);
    m_pMdiArea->setViewMode(QMdiArea::TabbedView);
    setCentralWidget(m_pMdiArea);
    if (!CreateBars())
        return false;
    if (!CreatePanes())
        return false;
    DockPanes();
    // Restoring needs the toolbars and docked panes in place, so it follows CreateBars and
    // DockPanes; what it brings back replaces the default arrangement.
    RestoreWindowState();
    LoadProjectTreeWidth();
    theMainFrame = this;
    InstallMainWindowParts({this, m_pMdiArea, this, this});

    OpenSourceManager(this);
    QPixmap background;
    // The picture id becomes part of the resource path: 1402 gives ":/png/1402.png". If loading
    // fails, m_BackgroundImage stays empty and the start goes on.
    if (background.load(QStringLiteral(":/png/%1.png").arg(BackgroundPicture)))
        m_BackgroundImage = background;
    for (const char* format : {"FileNameW", "FileContents", "FileGroupDescriptorW"})
        RegisterClipboardFormat(format);
    m_Accelerators = LoadAcceleratorResource(1);
    m_DesktopKeys = LoadAcceleratorResource(IDR_MAINFRAME);
    // On the application object the filter sees the events of every widget, not just the frame's
    // own. The destructor removes it again.
    qApp->installEventFilter(this);

    // The tests find bars, panes and window parts complete, while the timer is not yet running, so
    // no job step of timerEvent comes between.
    if (HasCommandLineSwitch("Test"))
        RunSelfTests();
    m_nTimerId = startTimer(100);
    // The view receives the address of a frame member, so the frame must outlive its use of the
    // options.
    m_pFoto->SetViewOptions(&m_ViewOptions);
    // Posted rather than called, so that it is handled from the event loop with the window
    // complete.
    PostCommand(this, RegisterWindowMessage("TORANPOSTCREATEWINDOW"));
    return true;
}

bool CMainFrame::CreateBars()
{
    m_pMenuBar = new QMenuBar(this);
    if (!LoadMenuBarResource(m_pMenuBar, IDR_MAINFRAME))
        return false;
    setMenuBar(m_pMenuBar);
    for (QAction* top : m_pMenuBar->actions())
        if (QMenu* popup = top->menu())
            ConnectMenuActions(popup);

    m_pToolBar = new QToolBar(this);
    // Qt's saveState and restoreState recognise a toolbar by its object name; a renamed bar no
    // longer matches a layout stored that way.
    m_pToolBar->setObjectName("ToolBar-150");
    m_pToolBar->setWindowTitle("Standard");
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setAllowedAreas(Qt::TopToolBarArea);
    // Neither bar appears in the menu of panes that can be shown or hidden.
    m_pToolBar->toggleViewAction()->setVisible(false);
    m_pToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    if (!FillToolBar())
        return false;
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    // The caption bar at the bottom: a text on the left, today's date and a picture on the right.
    m_pCaptionBar = new QWidget(this);
    m_pCaptionBar->setObjectName("CaptionBar");
    m_pCaptionBar->setProperty("controlId", CaptionBarId);
    auto* layout = new QHBoxLayout(m_pCaptionBar);
    layout->setContentsMargins(6, 2, 6, 2);
    m_pCaptionText = new QLabel(m_pCaptionBar);
    m_pCaptionDate = new QLabel(FormatDate(COleDateTime::GetCurrentTime()), m_pCaptionBar);
    m_pCaptionPicture = new QLabel(m_pCaptionBar);
    QImage picture;
    if (RenderSvgResource(CaptionPicture, 16, picture))
        m_pCaptionPicture->setPixmap(QPixmap::fromImage(picture));
    // Stretch 1 gives the text all spare width and keeps date and picture at the right edge.
    layout->addWidget(m_pCaptionText, 1);
    layout->addWidget(m_pCaptionDate);
    layout->addWidget(m_pCaptionPicture);
    // A toolbar area accepts only toolbars, so the caption widget is put inside a fixed one.
    auto* captionDock = new QToolBar(this);
    captionDock->setObjectName("CaptionBar-6063");
    captionDock->setMovable(false);
    captionDock->setFloatable(false);
    captionDock->setAllowedAreas(Qt::BottomToolBarArea);
    captionDock->toggleViewAction()->setVisible(false);
    captionDock->setContextMenuPolicy(Qt::PreventContextMenu);
    captionDock->addWidget(m_pCaptionBar);
    addToolBar(Qt::BottomToolBarArea, captionDock);

    ApplyTheme(m_nApplicationLook);
    InstallFrameCommands();
    return true;
}

bool CMainFrame::FillToolBar()
{
    // Emptying the bar first allows it to be filled again without doubling the buttons.
    m_pToolBar->clear();
    const std::vector<UINT> buttons = LoadToolbarResource(IDR_MAINFRAME);
    int buttonCount = 0;
    for (UINT command : buttons) {
        if (command == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        // Sharing the menu's action gives the button the same text, enabled state and trigger, so
        // no second connection is made here.
        QAction* action = CommandAction(command);
        if (!action) {
            // A button without a menu item still carries its command.
            action = new QAction(QString::number(command), m_pToolBar);
            action->setProperty("commandId", command);
            connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        }
        m_pToolBar->addAction(action);
        // Separators are not counted, because the pictures follow the buttons alone: button,
        // separator, button gives 2, with pictures 40100 and 40101.
        ++buttonCount;
    }
    if (buttonCount == 0)
        return false;
    if (!SetToolbarImagesDpi(m_pToolBar, FirstToolbarPicture, buttonCount, 24))
        m_pToolBar->setIconSize(QSize(24, 24));
    return true;
}

// Walks the menu and its submenus. Each menu refreshes its command states just before it opens,
// and each entry with a command id runs that command. Call it once for a menu: Qt keeps duplicate
// connections, and a second call would run every command twice.
void CMainFrame::ConnectMenuActions(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateCommandStates(menu); });
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            ConnectMenuActions(sub);
            continue;
        }
        const UINT command = ActionCommandId(action);
        if (command != 0)
            connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
}

bool CMainFrame::CreatePanes()
{
    m_pTerminkalender = new CTerminkalender(this);
    m_pFoto = new CFoto_1(this);
    m_pVerzeichnisbaum = new CVerzeichnisbaum(this);
    m_pPreview = new CPreview(this);
    m_pScripte = new CScripte(this);
    m_pSuchfenster = new CSuchfenster(this);
    m_pOrdnerliste = new COrdnerliste(this);
    m_pIndex = new CIndex(this);
    m_pVorlagen = new CVorlagen(this);
    // The list borrows the panes, which belong to the frame as its children. Its order is the
    // order in which DockPanes docks them.
    m_Panes = {m_pTerminkalender, m_pFoto,        m_pVerzeichnisbaum, m_pPreview, m_pScripte,
               m_pSuchfenster,    m_pOrdnerliste, m_pIndex,           m_pVorlagen};
    for (CDockablePane* pane : m_Panes) {
        pane->resize(80, 80);
        pane->setWindowIcon(PaneIcon(pane->GetPaneId(), this));
    }
    // From here on the rest of the program can reach the panes. A pane added here also needs its
    // reset to null in the destructor.
    SetCalendarPane(m_pTerminkalender);
    SetDocumentViewPane(m_pFoto);
    SetScanInboxPane(m_pVerzeichnisbaum);
    SetInformationPane(m_pPreview);
    SetPromptTemplatePane(m_pScripte);
    SetSearchPane(m_pSuchfenster);
    SetFolderListPane(m_pOrdnerliste);
    SetKeywordIndexPane(m_pIndex);
    SetTemplatePane(m_pVorlagen);
    return true;
}

void CMainFrame::DockPanes()
{
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    for (CDockablePane* pane : m_Panes) {
        pane->setAllowedAreas(Qt::AllDockWidgetAreas);
        addDockWidget(Qt::BottomDockWidgetArea, pane);
    }
}

CDockablePane* CMainFrame::PaneById(int paneId) const
{
    for (CDockablePane* pane : m_Panes)
        if (pane->GetPaneId() == paneId)
            return pane;
    return nullptr;
}

int CMainFrame::PaneAlignment(const CDockablePane* pane) const
{
    if (!pane || pane->isFloating())
        return 0;
    // dockWidgetArea takes a non-const pointer but only looks the pane up. A pane that is not in
    // the layout ends in the default case.
    switch (dockWidgetArea(const_cast<CDockablePane*>(pane))) {
    case Qt::LeftDockWidgetArea:
        return PaneAlignLeft;
    case Qt::TopDockWidgetArea:
        return PaneAlignTop;
    case Qt::RightDockWidgetArea:
        return PaneAlignRight;
    case Qt::BottomDockWidgetArea:
        return PaneAlignBottom;
    default:
        return 0;
    }
}

QAction* CMainFrame::CommandAction(UINT commandId) const
{
    if (!m_pMenuBar)
        return nullptr;
    std::vector<QMenu*> menus;
    for (QAction* top : m_pMenuBar->actions())
        if (top->menu())
            menus.push_back(top->menu());
    // A stack replaces recursion, so the last top menu is searched first, and a menu's own entries
    // before its submenus. If the first and the last top menu both hold the id, the action from
    // the last one is returned.
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        for (QAction* action : menu->actions()) {
            if (action->menu())
                menus.push_back(action->menu());
            else if (ActionCommandId(action) == commandId)
                return action;
        }
    }
    return nullptr;
}

void CMainFrame::ShowCaptionText(const CString& text)
{
    // The label is missing until CreateBars has run; a text shown earlier is dropped.
    if (m_pCaptionText)
        m_pCaptionText->setText(text);
}

CString CMainFrame::GetCaptionText() const
{
    return m_pCaptionText ? CString(m_pCaptionText->text()) : CString();
}

CString CMainFrame::GetCaptionDateText() const
{
    return m_pCaptionDate ? CString(m_pCaptionDate->text()) : CString();
}

void CMainFrame::ShowStatusText(const CString& text)
{
    // Without a timeout the message stays until another one replaces or clears it.
    statusBar()->showMessage(text);
}

void CMainFrame::InitAppIdentity()
{
    // The base class goes first, so that the values set below are the ones that remain.
    CTwain::InitAppIdentity();
    m_AppIdentity.majorVersion = VELK_VERSION_MAJOR;
    m_AppIdentity.minorVersion = VELK_VERSION_MINOR;
    m_AppIdentity.language = 6;
    m_AppIdentity.country = 49;
    m_AppIdentity.versionInfo = TwainIdentityText(VELK_VERSION_TEXT);
    m_AppIdentity.manufacturer = TwainIdentityText("Toran");
    m_AppIdentity.productFamily = TwainIdentityText("VELK");
    m_AppIdentity.productName = TwainIdentityText("TORAN-VELK");
}

void CMainFrame::timerEvent(QTimerEvent* event)
{
    // Timers other than the frame's own belong to the base class.
    if (event->timerId() != m_nTimerId) {
        CScanMainframe::timerEvent(event);
        return;
    }
    // One job step per tick, about every 100 ms, on the window's own thread: a long step holds up
    // the user interface. The states are refreshed afterwards so that they show its effect.
    GetJobList().RunStep();
    UpdateToolbarStates();
    if (m_pFoto)
        m_pFoto->UpdateButtonStates();
}

bool CMainFrame::event(QEvent* event)
{
    // Ordinary Qt events fail this cast and go straight to the base class.
    const auto* message = dynamic_cast<const CMessageEvent*>(event);
    if (!message)
        return CScanMainframe::event(event);
    // A command counts as handled whatever OnCommand answers, so it never reaches the base class.
    if (message->Message() == WM_COMMAND) {
        OnCommand(message->WParam(), message->LParam());
        return true;
    }
    // The number of a registered message is assigned at run time, so it is compared here and
    // cannot be a case label.
    if (message->Message() == RegisterWindowMessage("TORANDOCUMENTPREVIEWCHANGED")) {
        OnDocumentPreviewChanged();
        return true;
    }
    if (OnWorkerMessage(event))
        return true;
    return CScanMainframe::event(event);
}

void CMainFrame::OnDocumentPreviewChanged()
{
    if (m_pVerzeichnisbaum)
        m_pVerzeichnisbaum->ClearPreviewMark();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Every modified project is asked about first; a cancel keeps the program running.
    if (!SaveAllModifiedProjects()) {
        event->ignore();
        return;
    }
    CScanMainframe::closeEvent(event);
    // The base class can still refuse the close; state is stored only when the window really goes.
    if (!event->isAccepted())
        return;
    StoreStateAtClose();
}

void CMainFrame::StoreStateAtClose()
{
    if (m_bClosed)
        return;
    // Set before the work starts, so that a repeated call returns at once.
    m_bClosed = true;
    if (m_bSaveStateAtClose)
        SaveWindowState();
    // While loaded settings wait for a restart, the width in the profile is theirs and must not be
    // overwritten by the current one.
    if (!m_bKeepLoadedLayout)
        WriteProfileInt("MainFrame", "ProjektTreeSizeX", GetProjectTreeWidth());
    // Stops the job steps before Shutdown; the zero marks the timer as gone.
    if (m_nTimerId != 0) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    SaveOptionsToRegistry(theOptions);
    WriteProfileString("COptions", "Version", CString(ProgramVersionTag));
    Shutdown();
}
