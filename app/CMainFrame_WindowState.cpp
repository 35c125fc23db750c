// The part of the main frame's window state that the frame keeps itself: the project-tree width, the
// panes' visibility and docked sizes beside the saved layout, the application of loaded settings with
// the offered restart, the colour themes and the reaction to a new program version.

#include "app/CMainFrame.h"

#include "app/MainFrameRoutingHooks.h"
#include "app/PaneLayout.h"
#include "app/ProgramStarter.h"
#include "app/SaveAllModifiedProjects.h"
#include "files/PathFunctions.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "options/StdConfig.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/RegistryWriteScope.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CMySplitterWnd.h"
#include "ui/CDockablePane.h"
#include "ui/CWin11VisualManager.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// A function-local static is created on first use, so it is ready whenever it is needed. It starts
// empty, which makes RestartProgram use QProcess; the reference lets SetProgramStarter replace it.
ProgramStarter& CurrentProgramStarter()
{
    static ProgramStarter starter;
    return starter;
}

const char DockingStateKey[] = "Settings\\DockingManager-150";
const char DockingStateValue[] = "MainWindowState";
const char PlacementKey[] = "Settings\\WindowPlacement";

CString ProfilePath(const CString& section)
{
    // All sections in this file are relative to the application's own registry key, under the
    // current user.
    return GetAppRegistryKeyPath() + "\\" + section;
}

CString PaneSection(const char* format, int paneId)
{
    // The format holds one %d for the pane id: "Settings\\Pane-%d" with 1545 names the key
    // Settings\Pane-1545.
    CString section;
    section.Format(format, paneId);
    return section;
}

std::optional<RegistryValue> ReadProfileValue(const CString& section, const CString& name)
{
    return RegistryStore::GetValue(HKEY_CURRENT_USER, ProfilePath(section), name);
}

int ReadProfileDword(const CString& section, const CString& name, int defaultValue)
{
    const std::optional<RegistryValue> value = ReadProfileValue(section, name);
    // A value of another registry type is treated like a missing one, so a damaged entry falls
    // back to the default.
    if (!value || value->type != REG_DWORD)
        return defaultValue;
    return static_cast<int>(value->ToDword());
}

void WriteProfileValue(const CString& section, const CString& name, const RegistryValue& value)
{
    RegistryStore::SetValue(HKEY_CURRENT_USER, ProfilePath(section), name, value);
}

QByteArray RectBytes(const QRect& rect)
{
    // Stored as four little-endian 32-bit integers: left, top, right, bottom, 16 bytes in all.
    // Right and bottom are exclusive: a 300 x 200 rectangle at (10, 20) becomes 10, 20, 310, 220.
    // QRect::right() would give 309, which is why x plus width is written. RectFromBytes relies on
    // the same layout.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << qint32(rect.x()) << qint32(rect.y()) << qint32(rect.x() + rect.width())
           << qint32(rect.y() + rect.height());
    return bytes;
}

bool RectFromBytes(const QByteArray& bytes, QRect& rect)
{
    // Data of any other length is refused and rect keeps its value. The contents are not checked:
    // right may lie left of left, giving a negative width, so the callers test the size
    // themselves.
    if (bytes.size() != 16)
        return false;
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    qint32 left = 0, top = 0, right = 0, bottom = 0;
    stream >> left >> top >> right >> bottom;
    rect = QRect(QPoint(left, top), QSize(right - left, bottom - top));
    return true;
}

// The project windows, the active one first.
std::vector<CMDIChildProjectTreeWithFormular*> ProjectWindows(QMdiArea* area)
{
    std::vector<CMDIChildProjectTreeWithFormular*> windows;
    if (!area)
        return windows;
    // The active window has to come first because GetProjectTreeWidth measures only the first
    // entry. The search in the loop below keeps it from being listed a second time.
    if (auto* active = dynamic_cast<CMDIChildProjectTreeWithFormular*>(area->activeSubWindow()))
        windows.push_back(active);
    for (QMdiSubWindow* child : area->subWindowList()) {
        auto* window = dynamic_cast<CMDIChildProjectTreeWithFormular*>(child);
        if (window && std::find(windows.begin(), windows.end(), window) == windows.end())
            windows.push_back(window);
    }
    return windows;
}

bool ApplyProjectTreeWidth(QMdiArea* area)
{
    // The clamp keeps the width within the permitted range, and the outer max guarantees at least
    // 10 pixels whatever the lower limit is.
    const int width =
        std::max(10, std::clamp(GetProcessProjectTreeWidth(), MinProjectTreeWidth, MaxProjectTreeWidth));
    bool changed = false;
    for (CMDIChildProjectTreeWithFormular* window : ProjectWindows(area)) {
        CMySplitterWnd* splitter = window->GetSplitter();
        if (!splitter || splitter->count() < 2)
            continue;
        QList<int> sizes = splitter->sizes();
        const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
        sizes[0] = width;
        // The second part gives up or gains what the tree takes: sizes 200 and 800 with a width of
        // 300 become 300 and 700. If the splitter is narrower than the tree width, the second part
        // gets 0 rather than a negative size.
        sizes[1] = std::max(0, total - width);
        splitter->setSizes(sizes);
        changed = true;
    }
    return changed;
}

void RedrawFrame(QWidget* frame)
{
    // The children are updated one by one so that each of them repaints with the new look or
    // layout. update() only schedules the painting.
    frame->update();
    for (QWidget* child : frame->findChildren<QWidget*>())
        child->update();
}

} // namespace

ProgramStarter SetProgramStarter(ProgramStarter starter)
{
    // Hands back the previous starter so that the caller can put it in again later. An empty
    // starter restores the QProcess default.
    ProgramStarter previous = std::move(CurrentProgramStarter());
    CurrentProgramStarter() = std::move(starter);
    return previous;
}

QSize StoredDockedSize(const QByteArray& data)
{
    QRect rect;
    // Both sides must exceed 20 pixels: 21 x 300 is accepted, 20 x 300 is not. The invalid QSize
    // returned otherwise is empty, and RestorePaneSizes skips the pane on that.
    if (!RectFromBytes(data, rect) || rect.width() <= 20 || rect.height() <= 20)
        return QSize();
    return rect.size();
}

void CMainFrame::LoadProjectTreeWidth()
{
    const int stored =
        static_cast<int>(GetProfileInt("MainFrame", "ProjektTreeSizeX", DefaultProjectTreeWidth));
    SetProcessProjectTreeWidth(ClampStoredProjectTreeWidth(stored));
    // The member keeps the loaded width apart from the process-wide value, which
    // GetProjectTreeWidth overwrites with measured widths. ApplyLoadedWindowSettings uses it to
    // bring the loaded width back.
    m_nProjectTreeWidth = GetProcessProjectTreeWidth();
    ApplyProjectTreeWidth(m_pMdiArea);
}

int CMainFrame::GetProjectTreeWidth() const
{
    const std::vector<CMDIChildProjectTreeWithFormular*> windows = ProjectWindows(m_pMdiArea);
    // Only the first window is measured, as the break at the end shows: the active one, or the
    // first in the list if no project window is active. Without any window the process-wide value
    // is returned unchanged.
    for (CMDIChildProjectTreeWithFormular* window : windows) {
        int width = 0;
        if (CMySplitterWnd* splitter = window->GetSplitter(); splitter && !splitter->sizes().isEmpty())
            width = splitter->sizes().first();
        // A collapsed splitter part reports 0, so the tree view's own width is tried next.
        if (width < MinProjectTreeWidth && window->GetProjectTreeView())
            width = window->GetProjectTreeView()->width();
        // Too small a width is not taken over, so a collapsed tree does not replace the last
        // usable value. A usable one is recorded for the whole process, although the method is
        // const.
        if (width >= MinProjectTreeWidth)
            SetProcessProjectTreeWidth(width);
        break;
    }
    return GetProcessProjectTreeWidth();
}

void CMainFrame::RestorePaneVisibility()
{
    for (CDockablePane* pane : m_Panes) {
        const CString section = PaneSection("Settings\\BasePane-%d", pane->GetPaneId());
        // The current visibility serves as the default, so a pane without a stored value stays as
        // it is.
        const bool visible = ReadProfileDword(section, "IsVisible", pane->isVisible() ? 1 : 0) != 0;
        pane->setVisible(visible);
    }
}

void CMainFrame::SavePaneVisibility()
{
    // The scope object must live until the loop is done, so that it covers the writes for all
    // panes.
    CRegistryWriteScope scope;
    for (CDockablePane* pane : m_Panes)
        WriteProfileValue(PaneSection("Settings\\BasePane-%d", pane->GetPaneId()), "IsVisible",
                          RegistryValue::Dword(pane->isVisible() ? 1 : 0));
}

void CMainFrame::SaveWindowState()
{
    CRegistryWriteScope scope;
    WriteProfileValue(DockingStateKey, DockingStateValue, RegistryValue::Binary(saveState()));
    // geometry() of a maximized window would be the full screen area. normalGeometry() gives the
    // rectangle it returns to, so leaving the maximized state still works after the next start.
    const QRect placement = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    WriteProfileValue(PlacementKey, "MainWindowRect", RegistryValue::Binary(RectBytes(placement)));
    WriteProfileValue(PlacementKey, "Flags", RegistryValue::Dword(0));
    // ReloadFrameWindowPlacement maximizes the window on a stored 3. A minimized window that is
    // not maximized is saved as 1, so the program does not come back minimized.
    WriteProfileValue(PlacementKey, "ShowCmd", RegistryValue::Dword(isMaximized() ? 3 : 1));
    SavePaneVisibility();
    for (CDockablePane* pane : m_Panes) {
        const CString section = PaneSection("Settings\\Pane-%d", pane->GetPaneId());
        WriteProfileValue(section, "RecentFrameAlignment", RegistryValue::Dword(PaneAlignment(pane)));
        WriteProfileValue(section, "IsFloating", RegistryValue::Dword(pane->isFloating() ? 1 : 0));
        // A floating or hidden pane keeps the docked rectangle it had.
        if (!pane->isFloating() && pane->isVisible())
            WriteProfileValue(section, "RectRecentDocked",
                              RegistryValue::Binary(RectBytes(pane->geometry())));
    }
}

bool CMainFrame::RestoreWindowState()
{
    // The frame gets its size first, because restoreState distributes the docks within the frame
    // as it is then. The return value covers the docking state only; a missing placement does not
    // make it false.
    ReloadFrameWindowPlacement();
    const std::optional<RegistryValue> state = ReadProfileValue(DockingStateKey, DockingStateValue);
    return state && state->type == REG_BINARY && restoreState(state->data);
}

bool CMainFrame::RestorePaneSizes()
{
    bool moved = false;
    for (CDockablePane* pane : m_Panes) {
        // A hidden or floating pane has no divider in the frame that could be moved, so its stored
        // size is left alone.
        if (!pane->isVisible() || pane->isFloating())
            continue;
        const std::optional<RegistryValue> value =
            ReadProfileValue(PaneSection("Settings\\Pane-%d", pane->GetPaneId()), "RectRecentDocked");
        if (!value || value->type != REG_BINARY)
            continue;
        const QSize stored = StoredDockedSize(value->data);
        if (stored.isEmpty())
            continue;
        // The side decides which dimension counts: left and right panes get their stored width,
        // the others their stored height. The other dimension follows from the frame. An offset of
        // 0 means the pane already fits, and no resize is made.
        const int alignment = PaneAlignment(pane);
        const int offset = PaneDividerOffset(alignment, pane->size(), stored);
        if (offset == 0)
            continue;
        // Moving the divider by the offset makes the pane as large as it was stored.
        if (alignment == PaneAlignLeft || alignment == PaneAlignRight)
            resizeDocks({pane}, {stored.width()}, Qt::Horizontal);
        else
            resizeDocks({pane}, {stored.height()}, Qt::Vertical);
        moved = true;
    }
    return moved;
}

// Tells whether a visible pane is stored with another side or floating state than it has now.
// RestorePaneSizes cannot change either of these, so ApplyLoadedWindowSettings offers a restart
// for them. Differences in size alone do not count.
bool CMainFrame::StoredPaneLayoutDiffers() const
{
    for (CDockablePane* pane : m_Panes) {
        if (!pane->isVisible())
            continue;
        const CString section = PaneSection("Settings\\Pane-%d", pane->GetPaneId());
        const int alignment = ReadProfileDword(section, "RecentFrameAlignment", 0);
        // A stored 0, also the default for a missing value, says nothing about the side and is not
        // compared. The mask drops additional bits, so only the side itself has to match.
        if (alignment != 0 && (alignment & PaneAlignMask) != PaneAlignment(pane))
            return true;
        // A missing value reads as docked, so a pane that floats now without a stored entry counts
        // as different.
        const bool floating = ReadProfileDword(section, "IsFloating", 0) != 0;
        if (floating != pane->isFloating())
            return true;
    }
    return false;
}

void CMainFrame::ReloadFrameWindowPlacement()
{
    const std::optional<RegistryValue> rectValue = ReadProfileValue(PlacementKey, "MainWindowRect");
    QRect rect;
    // RectFromBytes checks only the length, so an empty or reversed rectangle is filtered out here
    // and the window keeps its position.
    if (rectValue && rectValue->type == REG_BINARY && RectFromBytes(rectValue->data, rect) &&
        rect.width() > 0 && rect.height() > 0)
        setGeometry(rect);
    // showMaximized would also show a hidden window, so it is left out while the frame is not yet
    // visible. The rectangle is set first so that it remains the size to return to from the
    // maximized state.
    if (ReadProfileDword(PlacementKey, "ShowCmd", 1) == 3 && isVisible())
        showMaximized();
}

// Brings settings that are already in the registry into the running window and then shows the
// given text. Visibility, sizes, position and tree width take effect at once; a different docking
// side or floating state needs the restart offered at the end.
void CMainFrame::ApplyLoadedWindowSettings(const CString& text)
{
    LoadProjectTreeWidth();
    ReloadFrameWindowPlacement();
    RestorePaneVisibility();
    RestorePaneSizes();
    // The tree width is applied a second time because the new frame and pane sizes have meanwhile
    // resized the splitters.
    SetProcessProjectTreeWidth(m_nProjectTreeWidth);
    ApplyProjectTreeWidth(m_pMdiArea);
    RedrawFrame(this);
    if (!StoredPaneLayoutDiffers()) {
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Both flags are set before the question, so they hold even if the user answers No and closes
    // the program later. SaveWindowState would write the present docking over the layout that was
    // just loaded.
    m_bKeepLoadedLayout = 1;
    m_bSaveStateAtClose = false;
    CString question;
    question.Format(
        "%s\n\nEinige Panels sind darin an einer anderen Seite angedockt; das wird erst nach einem "
        "Neustart uebernommen.\n\nMoechten Sie VELK jetzt neu starten?",
        text);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!RestartProgram())
        AfxMessageBox("Der Neustart konnte nicht ausgefuehrt werden. Die Einstellungen werden beim naechsten "
                      "Programmstart vollstaendig uebernommen.",
                      MB_OK | MB_ICONWARNING);
}

// Returns true once the new process has been started, while this one is still open. If there is no
// program path, a project cannot be saved or the start fails, it returns false and the program
// simply keeps running.
bool CMainFrame::RestartProgram()
{
    const CString program = GetProgramPath();
    if (program.IsEmpty())
        return false;
    QStringList arguments;
    const auto& hooks = GetMainFrameRoutingHooks();
    // The hook may be unset and may return an empty path; in both cases the new process starts
    // without a document argument.
    if (hooks.activeDocumentPath) {
        const CString document = hooks.activeDocumentPath();
        if (!document.IsEmpty())
            arguments << document;
    }
    // Saving comes before the start, so the new process finds the projects in their latest state
    // on disk. If it fails, no second process is started.
    if (!SaveAllModifiedProjects())
        return false;
    // The document path is one argument of its own, so no part of it can become a switch or a command.
    const ProgramStarter& starter = CurrentProgramStarter();
    if (!(starter ? starter(program, arguments) : QProcess::startDetached(program, arguments)))
        return false;
    // The close waits for the event loop, so the callers still on the stack can return before the
    // window goes. With this as the context object, the call is dropped if the frame is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { close(); });
    return true;
}

void CMainFrame::ApplyTheme(int commandId)
{
    // An unknown id, for example from an old or damaged profile entry, is replaced before anything
    // uses it. The effective id is therefore also the one written back at the end.
    if (commandId != 6039 && commandId != 6065 && commandId != 6066 && commandId != 6067 && commandId != 6068)
        commandId = DefaultApplicationLook;
    m_nApplicationLook = commandId;
    if (m_pMdiArea) {
        m_pMdiArea->setTabPosition(QTabWidget::North);
        m_pMdiArea->setTabShape(QTabWidget::Rounded);
        m_pMdiArea->setTabsClosable(true);
        m_pMdiArea->setTabsMovable(true);
        m_pMdiArea->setDocumentMode(true);
    }
    switch (commandId) {
    case 6039:
        SetWin11ColorScheme(Win11DarkScheme);
        break;
    case 6065:
    case 6066:
    case 6067:
    case 6068:
        // The ids map to consecutive schemes: 6065 gives 1 and 6068 gives 4.
        SetWin11ColorScheme(commandId - 6064);
        break;
    default:
        SetWin11ColorScheme(0);
        break;
    }
    // The colour scheme is already set at this point, so the visual manager, the title bar and the
    // redraw all work with the new one.
    InstallWin11VisualManager();
    ApplyWin11TitleBar(this);
    RedrawFrame(this);
    WriteProfileInt("Settings", "ApplicationLook", commandId);
}

void CMainFrame::ResetBarsForNewVersion()
{
    if (m_pToolBar)
        FillToolBar();
    // The captions in the order the program has always set them: the AI templates first.
    for (int paneId : {1591, 1568, 1567, 1566, 1565, 1564, 1563, 1546, 1545})
        if (CDockablePane* pane = PaneById(paneId))
            pane->ReloadCaption();
}

void CMainFrame::OnResetToStandardSettings()
{
    if (AfxMessageBox("Möchten Sie die Einstellungen (Fensterlayout, Fensterposition und Parameter) auf die "
                      "Standardeinstellungen zurücksetzen?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CString error;
    // If the reset fails, the method stops before reloading anything, so the options in memory and
    // the window stay as they are. A general text stands in when no specific error is supplied.
    if (!ResetToStandardSettings(&error)) {
        AfxMessageBox(error.IsEmpty() ? CString("Die Standardeinstellungen konnten nicht geladen werden.")
                                      : error,
                      MB_OK | MB_ICONERROR);
        return;
    }
    // The options in memory are refreshed before the window settings, which
    // ApplyLoadedWindowSettings reads from the registry itself. That call also shows the closing
    // message and may offer the restart.
    LoadOptionsFromRegistry(theOptions);
    ApplyLoadedWindowSettings("Die Standardeinstellungen wurden wiederhergestellt.");
}
