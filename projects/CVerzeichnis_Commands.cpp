// The directory entry's context menu and its commands.

#include "projects/CVerzeichnis.h"

#include "files/PathFunctions.h"
#include "folders/CMappe.h"
#include "folders/COrdner.h"
#include "folders/SingleName.h"
#include "platform/CCmdUI.h"
#include "preview/OpenWithDesktop.h"
#include "projects/EntryMenu.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/EntryCommands.h"
#include "tree/NewChildGuard.h"
#include "ui/CEingabe_Ordnername.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

namespace {

// The menu, the state query and the dispatch below work with the same ids. Open in Explorer is
// missing from the list given to BuildEntryMenu and is looked up in the finished menu instead.
constexpr UINT kDirectoryMenu = 13016;
constexpr UINT kCopy = 13017;
constexpr UINT kDelete = 13018;
constexpr UINT kPaste = 13019;
constexpr UINT kNewBinder = 13020;
constexpr UINT kNewFolder = 13021;
constexpr UINT kOpenInExplorer = 13022;

} // namespace

QMenu* CVerzeichnis::GetContextMenu()
{
    QMenu* menu =
        BuildEntryMenu(m_ContextMenu, kDirectoryMenu, {kCopy, kDelete, kPaste, kNewBinder, kNewFolder});
    // The lookup may find nothing, so the pointer is tested. The state is set at each request for
    // the menu, because the directory can be chosen after an earlier one.
    if (QAction* open = FindMenuCommand(menu, kOpenInExplorer))
        open->setEnabled(!m_Verzeichnis.IsEmpty());
    return menu;
}

// Returns 1 for the two commands answered here and 0 for the others, copy, delete and paste
// included. commandState may be null; the result is then the same and no state is set.
int CVerzeichnis::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    if (commandId == kNewBinder) {
        if (commandState)
            commandState->Enable(TRUE);
        return 1;
    }
    if (commandId == kOpenInExplorer) {
        // This is the same condition as in GetContextMenu; change both together, or menu and
        // command state disagree.
        if (commandState)
            commandState->Enable(m_Verzeichnis.IsEmpty() ? FALSE : TRUE);
        return 1;
    }
    return 0;
}

// The result is 0 for known and unknown ids alike, so it does not tell whether a command ran.
int CVerzeichnis::OnTreeCommand(UINT commandId)
{
    switch (commandId) {
    case kCopy:
        CopyToClipboard();
        break;
    case kDelete:
        DeleteBinderEntryWithQuestion(this);
        break;
    case kPaste:
        PasteFromClipboard();
        break;
    case kNewBinder:
        // Without a document around this entry no binder is made.
        if (CTreeDocument* document = FindTreeDocument(this)) {
            RefreshAllViews(document);
            CObArray* list = &m_Mappen;
            NewChildGuard guard(std::make_unique<CMappe>(), this, &list, 0);
            guard.SetIndex(0);
            guard.SetMark(1);
            guard.Finish();
        }
        break;
    case kNewFolder:
        NewFolderFromDialog();
        break;
    case kOpenInExplorer:
        OpenInExplorer();
        break;
    default:
        break;
    }
    return 0;
}

// Cancelling the input returns before anything is allocated. Otherwise the folder gets its name
// and path before Finish, and its inf file is saved only after the guard's scope has ended.
void CVerzeichnis::NewFolderFromDialog()
{
    CEingabe_Ordnername input;
    if (!CEingabe_Ordnername::Edit(&input))
        return;
    auto* folder = new COrdner;
    CObArray* list = &m_Ordner;
    {
        // The guard takes over ownership; the raw pointer is kept because the folder is still
        // filled and used afterwards.
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(folder), this, &list, 0);
        guard.SetIndex(0);
        folder->SetBezeichner(input.GetName());
        // The folder's directory lies below this one: its path is one name.
        folder->SetPfad(AsOneName(input.GetPath(), "Neuer Ordner: "));
        guard.Finish();
    }
    folder->SaveInfFile();
    // The lambda holds only a raw pointer, so it checks that the folder still exists at the moment
    // it runs, and looks up the document then rather than earlier.
    RunInMainThread([folder] {
        if (!IsValidPointer(folder))
            return;
        if (CTreeDocument* document = FindTreeDocument(folder))
            document->SendModifyHint(folder, nullptr);
    });
    folder->SendMarkHint(0);
}

void CVerzeichnis::OpenInExplorer()
{
    if (m_Verzeichnis.IsEmpty())
        return;
    // The stored value decides whether there is anything to open, but the resolved directory is
    // what gets opened.
    const CString directory = GetResolvedDirectory();
    WriteDir(directory, 0);
    // The directory goes to the file manager as one argument, never through a shell; nothing waits for
    // it. Platforms without desktop services (the offscreen one) start xdg-open detached.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(directory.q())))
        OpenWithDesktop(directory);
}
