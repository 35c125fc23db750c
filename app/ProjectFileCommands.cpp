/*
 * Carries out the project commands of the main frame. InstallProjectCommands binds the command
 * numbers to the handlers here; save, save as and close find their project through
 * GetActiveProjectDocument, while opening, closing and the recent list go through the project
 * template. UpdateRecentFileMenu turns that list into menu actions, which lead back through the
 * host to OnOpenRecentFile. The only state kept here is the replaceable path chooser.
 */
#include "app/ProjectFileCommands.h"

#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/CjbAktualisieren.h"
#include "app/CommandHost.h"
#include "app/CreateStartDirectory.h"
#include "app/MainWindowParts.h"
#include "files/PathFunctions.h"
#include "platform/CCmdUI.h"
#include "platform/CInvalidArgException.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "text/ResourceText.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>

namespace {

constexpr UINT kRecentFileMissing = 11141;
// Marks the actions UpdateRecentFileMenu creates, so that a rebuild deletes these and no others.
const char kRecentActionProperty[] = "velkRecentProject";
const char kRecentPlaceholderText[] = "Zuletzt geöffnetes Projekt";

OpenPathChooser& Chooser()
{
    // Starts empty, which makes AskOpenPath use the file dialog.
    static OpenPathChooser chooser;
    return chooser;
}

CString AskOpenPath()
{
    if (Chooser())
        return Chooser()();
    return CString(QFileDialog::getOpenFileName(QApplication::activeWindow(), "Öffnen", QString(),
                                                "VELK-Projekt (*.vkp);;Alle Dateien (*)", nullptr,
                                                QFileDialog::ReadOnly));
}

CString RecentMenuText(int index, const CString& path)
{
    CString text;
    // The numbers shown count from one: index 1 with "/p/a.vkp" gives "&2 /p/a.vkp".
    text.Format("&%d %s", index + 1, path);
    return text;
}

QMenu* MenuOf(QAction* action)
{
    // An action can also sit in a toolbar or another widget; the first menu among its places is
    // taken.
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu;
    }
    return nullptr;
}

} // namespace

OpenPathChooser SetOpenPathChooser(OpenPathChooser chooser)
{
    return std::exchange(Chooser(), std::move(chooser));
}

CVELK_Dokument* GetActiveProjectDocument()
{
    if (CProjectTree* tree = GetActiveProjectTree()) {
        // A tree whose document is of another class falls through to the lookup below.
        if (auto* document = dynamic_cast<CVELK_Dokument*>(tree->GetDocument()))
            return document;
    }
    return dynamic_cast<CVELK_Dokument*>(FindActiveTreeDocument());
}

void OnFileNew()
{
    CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
    if (!document)
        return;
    CreateStartDirectory(document->GetProjekt(), document);
    // The entry every new project starts with is no change of the user's: closing asks nothing.
    document->SetModifiedFlag(FALSE);
}

void OnFileOpen()
{
    const CString path = AskOpenPath();
    if (!path.IsEmpty())
        GetProjectTemplate().OpenDocumentFile(path);
}

void OnFileClose()
{
    // Closing without the question would lose the project's changes.
    if (CVELK_Dokument* document = GetActiveProjectDocument())
        GetProjectTemplate().CloseDocument(document, true);
}

void OnFileSave()
{
    CVELK_Dokument* document = GetActiveProjectDocument();
    if (!document)
        return;
    // Taken before the save, which can change the path. A project going from no path to "/p/a.vkp"
    // is added to the list; one saved again under its old path is not.
    const CString previousPath = document->GetPathName();
    // A project saved under a new name joins the recent projects, as an opened one does.
    if (document->DoFileSave() && document->GetPathName() != previousPath)
        GetProjectTemplate().GetRecentFiles().Add(document->GetPathName());
}

void OnFileSaveAs()
{
    if (CVELK_Dokument* document = GetActiveProjectDocument()) {
        // A cancelled or failed save leaves the recent list as it was; after a successful one the
        // path is read anew, since it may be a new one.
        if (document->DoSave(CString()))
            GetProjectTemplate().GetRecentFiles().Add(document->GetPathName());
    }
}

void OnOpenRecentFile(UINT commandId)
{
    CRecentFileList& list = GetProjectTemplate().GetRecentFiles();
    // Both numbers become signed before the subtraction: 57618 gives 2, and 57615 gives -1, which
    // the range check catches, where unsigned arithmetic would wrap round.
    const int index = static_cast<int>(commandId) - static_cast<int>(FirstRecentFileCommand);
    if (index < 0 || index >= list.GetSize())
        throw CInvalidArgException();
    const CString path = list.GetAt(index);
    // An index within the list's size can still name an empty place; then nothing is opened,
    // reported or removed.
    if (path.IsEmpty())
        return;
    if (FileExists(path)) {
        GetProjectTemplate().OpenDocumentFile(path);
        return;
    }
    AfxMessageBox(ReplacePlaceholder1(StringTableText(kRecentFileMissing), path, false), MB_OK);
    list.Remove(index);
    if (CommandHost* host = GetMainCommandHost())
        UpdateRecentFileMenu(host);
}

void UpdateRecentFileMenu(CommandHost* host)
{
    // Without a host, without the first command's action or without a menu that holds it, there is
    // nothing to rebuild and the function returns.
    QAction* first = host ? host->CommandAction(FirstRecentFileCommand) : nullptr;
    QMenu* menu = first ? MenuOf(first) : nullptr;
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (action->property(kRecentActionProperty).toBool())
            delete action;
    }
    const CRecentFileList& list = GetProjectTemplate().GetRecentFiles();
    // The first action belongs to the command and is never deleted. With an empty list it stays as
    // a disabled placeholder and so keeps the position for later entries.
    if (list.GetCount() == 0) {
        first->setText(kRecentPlaceholderText);
        first->setEnabled(false);
        return;
    }
    first->setText(RecentMenuText(0, list.GetAt(0)).q());
    first->setEnabled(true);
    // Read again after the deletions, so that the neighbour found is one that still exists. If the
    // first action is the last of the menu, the neighbour is null and insertAction appends.
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(first);
    QAction* before = at + 1 < actions.size() ? actions[at + 1] : nullptr;
    // Each entry goes in front of the same neighbour, so the order of the list is kept: before a
    // following item X, entries 2 and 3 end up as 1, 2, 3, X.
    for (int index = 1; index < list.GetCount(); ++index) {
        auto* action = new QAction(RecentMenuText(index, list.GetAt(index)).q(), menu);
        action->setProperty(kRecentActionProperty, true);
        const UINT command = FirstRecentFileCommand + static_cast<UINT>(index);
        // The action is also the context object, so its connection ends when a rebuild deletes it.
        // The host is held as a plain pointer and must outlive the menu's actions.
        QObject::connect(action, &QAction::triggered, action, [host, command] { host->RunCommand(command); });
        menu->insertAction(before, action);
    }
}

void InstallProjectCommands(CommandHost* host)
{
    if (!host)
        return;
    host->SetCommandHandler(6001, [] { OnFileNew(); });
    host->SetCommandHandler(6004, [] { OnFileOpen(); });
    host->SetCommandHandler(6008, [] { OnFileClose(); });
    host->SetCommandHandler(6011, [] { OnFileSave(); });
    // Save as is greyed without a project. Save and close have no update rule here; their handlers
    // return without effect in that case.
    host->SetCommandHandler(
        6015, [] { OnFileSaveAs(); },
        [](CCmdUI& state) { state.Enable(GetActiveProjectDocument() != nullptr); });
    host->SetCommandHandler(6038, [] { RefreshOnCommand(); });
    // Covers the sixteen numbers 57616 to 57631, whatever the list holds now, so entries added
    // later already have their handlers. Each lambda keeps its own copy of the number.
    for (UINT command = FirstRecentFileCommand; command <= LastRecentFileCommand; ++command) {
        host->SetCommandHandler(
            command, [command] { OnOpenRecentFile(command); },
            [host, command](CCmdUI& state) {
                // Only the first command rebuilds the menu, so an update pass over all sixteen
                // does this once.
                if (command == FirstRecentFileCommand)
                    UpdateRecentFileMenu(host);
                state.Enable(
                    !GetProjectTemplate().GetRecentFiles().GetAt(command - FirstRecentFileCommand).IsEmpty());
            });
    }
    // Fills the menu at once, before any update rule has run.
    UpdateRecentFileMenu(host);
}
