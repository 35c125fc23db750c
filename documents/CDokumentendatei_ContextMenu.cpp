// The context menu 12532 of a document file and the rules that enable its commands.

#include "documents/CDokumentendatei.h"

#include "files/PathFunctions.h"
#include "platform/CCmdUI.h"
#include "ui/MenuFunctions.h"
#include "ui/MenuResource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

// Builds the document file's context menu and decides which of its commands are available.
// GetContextMenu loads the menu, removes two ranges of command ids, enables or greys the rest and
// keeps the result in the document. Both the finished menu and OnUpdateTreeCommand ask
// IsTreeCommandEnabled, so a rule changed there takes effect in both.
constexpr UINT kDocumentMenu = 12532;

enum : UINT
{
    kPaste = 12535,
    kSaveAsPdf = 12540,
    kShowInExplorer = 12542,
    kGroupMarked = 12545,
    kDetachPage = 12546,
    kResubmission = 12552,
};

const QMimeData* ClipboardMimeData()
{
    // The clipboard needs a running GUI application; without one the result is null, which
    // IsTreeCommandEnabled treats as nothing to paste.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard()->mimeData();
}

void RemoveCommandRange(QMenu* menu, UINT first, UINT last)
{
    // actions() returns a list of its own, so removing actions from the menu does not disturb the
    // loop.
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu()) {
            RemoveCommandRange(submenu, first, last);
            continue;
        }
        const UINT id = ActionCommandId(action);
        if (id >= first && id <= last) {
            // removeAction only detaches the action, so it is deleted separately.
            menu->removeAction(action);
            delete action;
        }
    }
}

void ApplyEnabling(QMenu* menu, CDokumentendatei& document)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu()) {
            ApplyEnabling(submenu, document);
            continue;
        }
        // An action with command id 0 keeps the state it was loaded with.
        if (const UINT id = ActionCommandId(action))
            action->setEnabled(document.IsTreeCommandEnabled(id));
    }
}

} // namespace

bool CDokumentendatei::IsTreeCommandEnabled(UINT commandId)
{
    switch (commandId) {
    case kPaste: {
        const QMimeData* data = ClipboardMimeData();
        return data && CanPaste(data);
    }
    case kSaveAsPdf:
        return CanSaveAsPdf();
    case kShowInExplorer:
        return FileExists(GetFullPath());
    case kGroupMarked:
        return HasMarkedSibling();
    case kDetachPage:
        // A page can be detached only while its parent is itself a document file.
        return dynamic_cast<CDokumentendatei*>(GetParent()) != nullptr;
    default:
        return true;
    }
}

QMenu* CDokumentendatei::GetContextMenu()
{
    // The previous menu is released first, so a pointer from an earlier call must not be used
    // after this one, even if loading then fails.
    if (m_Rare)
        m_Rare->contextMenu.reset();
    auto menu = std::make_shared<QMenu>();
    if (!LoadMenuResource(menu.get(), kDocumentMenu))
        return nullptr;
    // The document shares ownership, which keeps the returned raw pointer valid after this method
    // ends.
    Rare().contextMenu = menu;
    RemoveCommandRange(menu.get(), 13100, 13119);
    RemoveCommandRange(menu.get(), 13200, 13219);
    ApplyEnabling(menu.get(), *this);
    TidyMenu(menu.get());
    return menu.get();
}

// Returns 1 for the ids it decides and 0 for others. A null commandState is accepted and only
// yields that answer.
int CDokumentendatei::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    switch (commandId) {
    case kPaste:
    case kSaveAsPdf:
    case kShowInExplorer:
    case kGroupMarked:
    case kDetachPage:
    case kResubmission:
        if (commandState)
            commandState->Enable(IsTreeCommandEnabled(commandId) ? TRUE : FALSE);
        return 1;
    default:
        return 0;
    }
}

bool CDokumentendatei::CanSaveAsPdf()
{
    CString drive, folder, name, ext;
    SplitPath(GetFullPath(), drive, folder, name, ext);
    // A PDF of the same name beside the file rules the command out: with scan.pdf present,
    // scan.tif cannot be saved as PDF.
    if (FileExists(BuildFilename(drive + folder, name + ".pdf")))
        return false;
    // Makes the test ignore case, so .tif passes; .tiff and .jpeg do not.
    ext.MakeUpper();
    return ext == ".TIF" || ext == ".PNG" || ext == ".JPG";
}

bool CDokumentendatei::HasMarkedSibling()
{
    CObArray* list = GetParentObArray();
    if (!list || list->GetSize() == 0)
        return false;
    for (int index = int(list->GetSize()) - 1; index >= 0; --index) {
        auto* sibling = dynamic_cast<CDokumentendatei*>(list->GetAt(index));
        // The document itself does not count, so marking it alone leaves grouping disabled.
        if (sibling && sibling != this && sibling->Getmarkiert())
            return true;
    }
    return false;
}
