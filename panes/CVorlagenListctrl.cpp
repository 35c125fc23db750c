/*
 * Lists the files of the template folder and lets the user preview, copy or open them. Filling
 * reads the folder, filters the names and stores the disk path with each row. Selecting a row
 * shows that file in the document view, while a double click or a menu command acts on the
 * selected row. Copying asks for a name and sends a request to the current tree entry, which
 * passes it on to the place that takes the file.
 */
#include "panes/CVorlagenListctrl.h"

#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "preview/CFoto_1.h"
#include "preview/OpenWithDesktop.h"
#include "text/ResourceText.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeRequests.h"
#include "ui/CNeuerName.h"
#include "ui/MenuResource.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>

QList<TemplateFile> TemplateFiles(const CString& folder, const CString& extensions)
{
    QList<TemplateFile> files;
    // An empty path would make QDir read the current directory, so it has to be caught here.
    if (folder.IsEmpty())
        return files;
    const QString allowed = extensions.q().toUpper();
    const QFileInfoList entries =
        QDir(folder.q()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        CString drive, directory, title, ext;
        SplitPath(CString(entry.absoluteFilePath()), drive, directory, title, ext);
        const QString upperExt = ext.q().toUpper();
        // The extension is searched as a piece of the whole list text, not as a separate item: a
        // list containing ".docx" lets ".DOCX" through, and ".DOC" as well. The two name prefixes
        // are compared with case.
        if (title.q().startsWith('~') || title.q().startsWith("Preview_") || !allowed.contains(upperExt))
            continue;
        // "Brief.docx" gives the row text "Brief.DOCX" and keeps "Brief.docx" as its file name.
        files.append({title.q() + upperExt, entry.fileName()});
    }
    return files;
}

QStringList TemplateRows(const CString& folder, const CString& extensions)
{
    QStringList rows;
    for (const TemplateFile& file : TemplateFiles(folder, extensions))
        rows << file.row;
    return rows;
}

CVorlagenListctrl::CVorlagenListctrl(QWidget* parent) : CTreeEntryListctrl(parent)
{
    setObjectName("CVorlagenListctrl");
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    InsertColumn(0, LoadResString(11089), LVCFMT_LEFT, 624);
    // One sort type per column; the count passed below has to match the array, so a second column
    // needs a second type.
    const BYTE types[] = {LIST_SORT_TEXT_NOCASE};
    SetColumnSortTypes(types, 1);
    EnableSort(1);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { ShowSelectedTemplate(); });
}

void CVorlagenListctrl::Fill()
{
    clear();
    const CString folder = theOptions.GetVorlagen_Verzeichnis();
    for (const TemplateFile& file : TemplateFiles(folder, theOptions.GetErweiterungen())) {
        const int row = InsertItem(GetItemCount(), CString(file.row));
        // The row shows the extension in capitals; opening needs the name as it stands on disk.
        topLevelItem(row)->setData(0, Qt::UserRole, BuildFilename(folder, CString(file.fileName)).q());
    }
}

// Returns the path Fill stored with the row, so it still points to the folder used at that time
// even if the option has changed since. The list allows a single selection, so the first selected
// row is the one wanted.
CString CVorlagenListctrl::SelectedTemplateFile() const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (!IsRowSelected(row))
            continue;
        return GetItemText(row, 0).IsEmpty() ? CString()
                                             : CString(topLevelItem(row)->data(0, Qt::UserRole).toString());
    }
    return CString();
}

// Unlike SelectedTemplateFile this joins the visible row text to the folder as the options give it
// now, so the extension comes out in capitals.
CString CVorlagenListctrl::SelectedTemplatePath() const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (!IsRowSelected(row))
            continue;
        const CString text = GetItemText(row, 0);
        return text.IsEmpty() ? CString() : BuildFilename(theOptions.GetVorlagen_Verzeichnis(), text);
    }
    return CString();
}

void CVorlagenListctrl::ShowSelectedTemplate()
{
    const CString path = SelectedTemplateFile();
    // Clearing the selection also raises the signal; the path is then empty and the view keeps
    // what it shows.
    if (path.IsEmpty())
        return;
    if (CFoto_1* view = GetDocumentViewPane())
        view->ShowFile(path);
}

void CVorlagenListctrl::NewDocumentFromTemplate()
{
    const CString path = SelectedTemplatePath();
    if (path.IsEmpty())
        return;
    CNeuerName name;
    // The dialog starts with the template's own title. Cancelling it ends the command before a
    // request exists.
    name.SetName(GetTitleOfPath(path));
    if (!CNeuerName::Edit(&name))
        return;
    // The request lives on the stack, so the receiving entry must not keep the pointer after
    // AcceptToTop returns. Without a current tree entry the name is dropped and nothing is
    // inserted.
    CInsertNewFile request;
    request.SetSource(path);
    request.SetName(name.GetName());
    if (CTreeEntry* entry = GetCurrentTreeEntry())
        entry->AcceptToTop(&request);
}

void CVorlagenListctrl::OpenSelectedTemplate()
{
    const CString path = SelectedTemplateFile();
    if (!path.IsEmpty())
        OpenWithDesktop(path);
}

void CVorlagenListctrl::OpenTemplateFolder()
{
    const CString folder = theOptions.GetVorlagen_Verzeichnis();
    // Without a configured folder there is nothing to open.
    if (!folder.IsEmpty())
        OpenWithDesktop(folder);
}

void CVorlagenListctrl::OnCommand(UINT command)
{
    switch (command) {
    case ID_DOKUMENT_UBERNEHMEN:
        NewDocumentFromTemplate();
        break;
    case ID_VORLAGE_BEARBEITEN:
        OpenSelectedTemplate();
        break;
    case ID_VORLAGENORDNER_OFFNEN:
        OpenTemplateFolder();
        break;
    case ID_AKTUALISIEREN:
        Fill();
        break;
    default:
        break;
    }
}

void CVorlagenListctrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class is not called, so its own handling of a double click does not run. The
    // command takes the selected row and does not look at the mouse position.
    event->accept();
    NewDocumentFromTemplate();
}

void CVorlagenListctrl::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu resource;
    LoadMenuResource(&resource, IDR_KONTEXTMENU);
    // The commands may sit inside a first submenu of the loaded resource. value(0) gives null for
    // an empty menu, and then, or if the first action has no submenu, the loaded menu itself is
    // shown.
    QAction* first = resource.actions().value(0);
    QMenu* popup = first && first->menu() ? first->menu() : &resource;
    // exec returns null when the menu is closed without a choice. The local menu stays alive until
    // the chosen action's command id has been read.
    if (QAction* chosen = popup->exec(event->globalPos()))
        OnCommand(ActionCommandId(chosen));
    event->accept();
}
