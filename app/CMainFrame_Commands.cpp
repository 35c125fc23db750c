// The frame's own menu commands: the document view, the pane toggles of "&Fenster", "Parameter" with the
// language switch, the reset of the window settings, printing, the maker's web page and the about box;
// and the reload of every text after the language changed.

#include "app/CMainFrame.h"

#include "app/CAboutbox.h"
#include "app/CMainOp.h"
#include "app/DocumentViewPrinter.h"
#include "app/MakerWebPage.h"
#include "app/ProjectFileCommands.h"
#include "capture/CScripte.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "options/StdConfig.h"
#include "panes/CIndex.h"
#include "panes/COrdnerliste.h"
#include "panes/CSuchfenster.h"
#include "panes/CTerminkalender.h"
#include "panes/CVerzeichnisbaum.h"
#include "panes/CVorlagen.h"
#include "panes/CjbOrdnerSuchen.h"
#include "platform/CCmdUI.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "preview/CPreview.h"
#include "resources/StringTable.h"
#include "text/ResourceText.h"
#include "tree/CJobList.h"
#include "ui/DialogFont.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QToolBar>

namespace {

// The pane of each "&Fenster" command.
struct PaneCommand
{
    UINT command;
    int paneId;
};
// Each row serves twice: InstallMenuCommands registers a toggle for it, and PaneOfCommand searches
// it from the front to find the pane. A command without a row here finds no pane, and TogglePane
// then does nothing.
constexpr PaneCommand PaneCommands[] = {
    {6014, CFoto_1::PaneId},      {6022, CVerzeichnisbaum::PaneId}, {6029, CPreview::PaneId},
    {6037, CSuchfenster::PaneId}, {6040, COrdnerliste::PaneId},     {6043, CTerminkalender::PaneId},
    {6047, CVorlagen::PaneId},    {6050, CIndex::PaneId},           {6054, CScripte::PaneId},
};

// InstallMenuCommands registers exactly these ids, and RunDocumentViewCommand needs a case for
// each. An id that stands only here would be enabled by the last line of
// DocumentViewCommandEnabled and then fall into the empty default.
constexpr UINT DocumentViewCommands[] = {6005, 6010, 6018, 6024, 6032, 6041, 6044, 6048, 6051};

// A pane that was not created counts as hidden. Qt also reports a widget as not visible while one
// of its ancestors is hidden.
bool IsPaneShown(const CDockablePane* pane)
{
    return pane && pane->isVisible();
}

// The document view shows a file that exists.
bool ShowsExistingFile(const CFoto_1* pane)
{
    return pane && !pane->GetCurrentFile().IsEmpty() && FileExists(pane->GetCurrentFile());
}

// The file is tested here again although the update rule already greys the command, because
// RunCommand calls handlers without asking their update rule, for instance for a key.
void RunDocumentViewCommand(CFoto_1* pane, UINT command)
{
    if (!ShowsExistingFile(pane))
        return;
    switch (command) {
    case 6005:
        pane->FitWidth();
        break;
    case 6010:
        pane->FitHeight();
        break;
    case 6018:
        pane->RotateLeft90();
        break;
    case 6024:
        pane->RotateRight90();
        break;
    case 6032:
        pane->Rotate180();
        break;
    case 6041:
        pane->MirrorHorizontal();
        break;
    case 6044:
        pane->MirrorVertical();
        break;
    case 6048:
        pane->PreviousPage();
        break;
    case 6051:
        pane->NextPage();
        break;
    default:
        break;
    }
}

// A shown file is enough for fitting, turning and mirroring. The two page commands depend on the
// page position as well, so at the first page 6048 can be grey while the others stay enabled.
bool DocumentViewCommandEnabled(const CFoto_1* pane, UINT command)
{
    if (!ShowsExistingFile(pane))
        return false;
    if (command == 6048)
        return pane->CanGoToPreviousPage();
    if (command == 6051)
        return pane->CanGoToNextPage();
    return true;
}

} // namespace

CDockablePane* CMainFrame::PaneOfCommand(UINT commandId) const
{
    for (const PaneCommand& entry : PaneCommands)
        if (entry.command == commandId)
            return PaneById(entry.paneId);
    return nullptr;
}

// Shows or hides the pane of the command, and on showing also renews the content of those panes
// that need it.
void CMainFrame::TogglePane(UINT commandId)
{
    CDockablePane* pane = PaneOfCommand(commandId);
    if (!pane)
        return;
    // Taken before the pane is switched, because the refill further down must know the earlier
    // state; asked after show(), the pane would already count as shown.
    const bool wasShown = IsPaneShown(pane);
    if (wasShown) {
        pane->hide();
    } else {
        pane->show();
        pane->raise();
        pane->activateWindow();
    }
    // The docked caption is drawn again, then the whole frame.
    pane->update();
    update();

    // This work belongs to a pane that has just been opened; hiding one skips it.
    if (!wasShown) {
        switch (commandId) {
        case 6040:
            // Jobs of this name leave the list before the new one is queued, so that opening the
            // pane repeatedly does not pile up searches.
            GetJobList().RemoveByName("jbOrdnerSuchen");
            QueueNewJob(new CjbOrdnerSuchen);
            break;
        case 6043:
            if (m_pTerminkalender) {
                m_pTerminkalender->UpdateCalendar();
                m_pTerminkalender->ScrollCalendarToToday();
            }
            break;
        case 6047:
            if (m_pVorlagen)
                m_pVorlagen->FillTemplateList();
            break;
        case 6050:
            // Goes through the command table to the rebuild of the index for the whole project,
            // which itself shows and raises the pane again.
            RunCommand(6003);
            break;
        default:
            break;
        }
    }
    // Unlike the cases above, this list is renewed on hiding too.
    if (commandId == 6054 && m_pScripte)
        m_pScripte->RefreshList();

    // The content is laid out again at the pane's present size.
    QResizeEvent resize(pane->size(), pane->size());
    // Old and new size are the same, and Qt's resize() sends nothing for an unchanged size, so the
    // event is delivered by hand. sendEvent returns only after the pane has handled it, which is
    // why the event can live on the stack.
    QApplication::sendEvent(pane, &resize);
}

void CMainFrame::ResetMenuBar()
{
    if (!m_pMenuBar)
        return;
    // Collected before the resource is loaded, since afterwards the bar's actions are the new ones
    // and the old popups could no longer be found through it.
    std::vector<QMenu*> previous;
    for (QAction* top : m_pMenuBar->actions())
        if (top->menu())
            previous.push_back(top->menu());
    LoadMenuBarResource(m_pMenuBar, IDR_MAINFRAME);
    for (QAction* top : m_pMenuBar->actions())
        if (QMenu* popup = top->menu())
            ConnectMenuActions(popup);
    // The old popups go with their items; the toolbar takes the new items when it is filled again.
    for (QMenu* popup : previous)
        popup->deleteLater();
    UpdateRecentFileMenu(this);
}

// The menu bar has to come first, because the toolbar is filled from its actions. Panes that were
// not created are passed over.
void CMainFrame::ReloadTexts()
{
    ResetMenuBar();
    // The toolbar's buttons are the actions of the new menu bar.
    if (m_pToolBar)
        FillToolBar();
    const CString title = StringTableText(1511);
    setWindowTitle(title.IsEmpty() ? CString("VELK") : title);

    // Each pane sets its own texts and its caption, in the order the program has always used.
    for (CDockablePane* pane : std::initializer_list<CDockablePane*>{
             m_pScripte, m_pTerminkalender, m_pFoto, m_pVorlagen, m_pIndex, m_pOrdnerliste, m_pSuchfenster})
        if (pane) {
            pane->ReloadTexts();
            pane->ReloadCaption();
        }
    if (m_pPreview)
        m_pPreview->ReloadCaption();
    if (m_pVerzeichnisbaum) {
        m_pVerzeichnisbaum->UpdateTexts();
        m_pVerzeichnisbaum->ReloadCaption();
    }
    update();
}

// The lambdas read m_pFoto and look up panes when a command runs, not when it is registered, so
// the panes may be created or replaced after this call.
void CMainFrame::InstallMenuCommands()
{
    for (UINT command : DocumentViewCommands)
        SetCommandHandler(
            command, [this, command] { RunDocumentViewCommand(m_pFoto, command); },
            [this, command](CCmdUI& state) { state.Enable(DocumentViewCommandEnabled(m_pFoto, command)); });

    for (const PaneCommand& entry : PaneCommands) {
        const UINT command = entry.command;
        SetCommandHandler(
            command, [this, command] { TogglePane(command); },
            [this, command](CCmdUI& state) {
                const CDockablePane* pane = PaneOfCommand(command);
                state.SetCheck(IsPaneShown(pane) ? 1 : 0);
            });
    }

    SetCommandHandler(6002, [this] { OnOptionsAndLanguage(); });
    SetCommandHandler(6070, [this] { OnResetWindowSettings(); });
    SetCommandHandler(6034, [this] { ShowDocumentViewPrintDialog(this, m_pFoto); });
    SetCommandHandler(6042, [this] { PrintDocumentView(m_pFoto); });
    SetCommandHandler(6020, [] { OpenMakerWebPage(); });
    SetCommandHandler(6021, [] { theMainOp.CopyMarkedDocumentsToClipboard(); });
    SetCommandHandler(6030, [this] {
        CAboutbox about;
        about.Run(this);
    });
}

void CMainFrame::OnOptionsAndLanguage()
{
    // Kept before the dialog opens, because the dialog changes theOptions itself and the old
    // language could not be compared afterwards.
    const int language = theOptions.Sprache;
    if (!theOptions.ShowDialog())
        return;
    // A setting of 125 percent gives the factor 1.25; the divisor is a double so that the fraction
    // survives. The size applies even when the language stays the same and the method ends below.
    SetDialogFontFactor(theOptions.DialogFontSizePercent / 100.0);
    if (theOptions.Sprache == language)
        return;
    // A module that cannot be loaded is reported there, and the built-in texts are current then.
    LoadLanguageModule(theOptions.Sprache);
    // The language module must be current by now, since ReloadTexts reads the menu and the window
    // title from the resources.
    ResetBarsForNewVersion();
    ReloadTexts();
}

void CMainFrame::OnResetWindowSettings()
{
    if (AfxMessageBox(
            "Möchten Sie nur die Fenstereinstellungen (Fensterlayout und Fensterposition) auf die "
            "Standardeinstellungen zurücksetzen?\n\nDie Einstellungen unter Extras/Parameter bleiben "
            "unverändert.",
            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Receives the reason of a failure. If it stays empty, the general text is shown instead, and
    // in both cases the window settings are not applied.
    CString error;
    if (!ResetWindowSettings(&error)) {
        AfxMessageBox(error.IsEmpty()
                          ? CString("Die Standard-Fenstereinstellungen konnten nicht geladen werden.")
                          : error,
                      MB_OK | MB_ICONERROR);
        return;
    }
    ApplyLoadedWindowSettings("Die Fenstereinstellungen wurden wiederhergestellt.");
}
