/*
 * Lists documents with date, name, folder, file and size, and lets the user work through them from
 * the keyboard. AddHit fills a row and ties the tree entry to it; the commands read that entry
 * back from the selected row. Marking a document changes its flags and steps to the next row,
 * while moving and jumping go through the project tree. Copying to a directory or to the clipboard
 * covers the whole list, whatever is selected.
 */
#include "panes/CSuchListctrl.h"

#include "documents/CDokumentendatei.h"
#include "documents/CopyToDirectory.h"
#include "documents/DocumentFunctions.h"
#include "files/CScopeGuard.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "panes/ProjectTreeSelection.h"
#include "platform/FileSystemLayer.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"
#include "tree/CEditEntryScope.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/FolderRefreshEnabled.h"
#include "tree/FolderRequests.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeRequests.h"
#include "ui/CApplicationImageList.h"
#include "ui/CProgressWnd.h"
#include "ui/WindowFunctions.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QThread>

namespace {

// The request climbs from the entry towards the root, and the path is read from it afterwards.
CString FolderPathOf(CTreeEntry* entry)
{
    CttPfadstring request;
    entry->AcceptToTop(&request);
    return request.GetResult();
}

} // namespace

// Pads the size with zeros to 12 digits, so 1536 becomes "000000001536".
CString FileSizeColumnText(const CString& path)
{
    const qint64 size = FsRegularFileSize(path);
    // A negative size means that there is no regular file to measure; the cell then stays empty
    // instead of showing zero.
    if (size < 0)
        return CString();
    // 64 bits: sizes of 2 GiB and more are shown as they are.
    return CString(QString::number(size).rightJustified(12, '0'));
}

CSuchListctrl::CSuchListctrl(QWidget* parent) : CTreeEntryListctrl(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetupColumns();
    // Connected after the columns are set up, so that the setup can't trigger the handler.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
}

void CSuchListctrl::SetupColumns()
{
    // Rows and columns are dropped first, so a repeated call does not append five more columns.
    // Since the rows are lost here, SetColumnTexts is the call for changing the headers of a
    // filled list.
    DeleteAllItems();
    setColumnCount(0);
    // The text ids run from 11034 to 11038 in column order. SetColumnTexts computes them from the
    // column number, so a reordering here has to be matched there.
    static const struct
    {
        UINT text;
        int width;
        int format;
    } columns[] = {{11034, 96, LVCFMT_LEFT},
                   {11035, 144, LVCFMT_LEFT},
                   {11036, 352, LVCFMT_LEFT},
                   {11037, 160, LVCFMT_LEFT},
                   {11038, 192, LVCFMT_RIGHT}};
    int index = 0;
    for (const auto& column : columns)
        InsertColumn(index++, LoadResString(column.text), column.format, column.width);
    // One sort type per column, in the same order as the table above; the count passed below has
    // to match.
    const BYTE sortTypes[] = {LIST_SORT_DATE, LIST_SORT_TEXT_NOCASE, LIST_SORT_TEXT_NOCASE,
                              LIST_SORT_TEXT_NOCASE, LIST_SORT_INTEGER};
    SetColumnSortTypes(sortTypes, 5);
    EnableSort(1);
}

void CSuchListctrl::SetColumnTexts()
{
    if (GetColumnCount() == 0)
        return;
    // The limit of 5 keeps the ids within the table of SetupColumns: column 4 gives 11038, the
    // last one.
    for (int column = 0; column < GetColumnCount() && column < 5; ++column)
        headerItem()->setText(column, LoadResString(11034 + column).q());
}

int CSuchListctrl::AddHit(const CString& date, const CString& name, const CString& folder,
                          const CString& file, CTreeEntry* entry)
{
    const int row = InsertItem(GetItemCount(), date);
    SetItemText(row, 1, name);
    SetItemText(row, 2, folder);
    SetItemText(row, 3, file);
    // A row without an entry shows only the given texts, with no icon and no size, and the
    // commands that need an entry pass over it.
    if (entry) {
        SetRowEntry(row, entry);
        if (CApplicationImageList* images = GetApplicationImageList())
            Row(row)->setIcon(0, images->GetIcon(entry->GetImageIndex()));
        // The size is read from the path the entry itself reports, not from the folder text shown
        // in the row.
        if (!file.IsEmpty())
            SetItemText(row, 4, FileSizeColumnText(BuildFilename(FolderPathOf(entry), file)));
    }
    return row;
}

// The list allows a single selection, so the first selected row is the only one.
int CSuchListctrl::GetSelectedRow() const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (IsRowSelected(row))
            return row;
    }
    return -1;
}

CTreeEntry* CSuchListctrl::GetSelectedEntry() const
{
    // Without a selection the row is -1 and goes to GetEntryAt as it is; the callers test the
    // entry for null.
    return GetEntryAt(GetSelectedRow());
}

void CSuchListctrl::SelectRow(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    // Both are set: the current item is where the arrow keys continue, and the selection is what
    // GetSelectedRow reads.
    setCurrentItem(Row(row));
    SetRowSelected(row, true);
}

void CSuchListctrl::OnSelectionChanged()
{
    CTreeEntry* entry = GetSelectedEntry();
    // The list does not own the entry, which may have been deleted since the row was added.
    if (IsValidPointer(entry))
        entry->OnSelect();
}

// Sets the flags of the selected document and moves on, so that a list can be worked through with
// one key per document. A row whose entry is not a CDokumentendatei is left unchanged, and the
// selection stays on it.
void CSuchListctrl::ReviewSelected(Review review)
{
    const int row = GetSelectedRow();
    auto* document = dynamic_cast<CDokumentendatei*>(GetEntryAt(row));
    if (!document)
        return;
    {
        // The scope compares with its snapshot: a change announces itself once, a no-op not at all.
        CEditEntryScope change(document);
        // Each case writes all three flags, so exactly one of them is 1 afterwards. Marking for
        // deletion leaves the name of the reviewer as it was.
        switch (review) {
        case Review::Checked:
            document->Setuberpruft(1);
            document->Setnoch_mal_uberprufen(0);
            document->SetUberpruft_von(theOptions.Bearbeiter);
            document->SetLoschen(0);
            break;
        case Review::Recheck:
            document->Setuberpruft(0);
            document->Setnoch_mal_uberprufen(1);
            document->SetUberpruft_von(theOptions.Bearbeiter);
            document->SetLoschen(0);
            break;
        case Review::ToDelete:
            document->Setuberpruft(0);
            document->Setnoch_mal_uberprufen(0);
            document->SetLoschen(1);
            break;
        }
    }
    // The arrow-down step: the next row, or the last one stays selected.
    if (row + 1 < GetItemCount())
        SelectRow(row + 1);
}

void CSuchListctrl::MarkChecked()
{
    ReviewSelected(Review::Checked);
}

void CSuchListctrl::MarkRecheck()
{
    ReviewSelected(Review::Recheck);
}

void CSuchListctrl::MarkToDelete()
{
    ReviewSelected(Review::ToDelete);
}

void CSuchListctrl::MoveToMarkedFolder()
{
    CTreeEntry* entry = GetSelectedEntry();
    // The move request works on marked documents, so the selection in the tree is first narrowed
    // to this entry. Otherwise other marked documents would move along.
    if (!entry || !SelectOnlyInProjectTree(entry))
        return;
    CTreeEntry* marked = GetCurrentTreeEntry();
    if (!marked)
        return;
    // The rows go before the request is sent, so the list no longer refers to the entry while it
    // is being moved.
    RemoveEntryRows(entry);
    CttMoveMarkedDocuments request;
    marked->AcceptToTop(&request);
    setFocus();
}

void CSuchListctrl::JumpToEntry()
{
    // Folder refresh stays off while the marks below change and comes back on every return, the
    // early one included.
    CScopeGuard restore([] { SetFolderRefreshEnabled(false); }, [] { SetFolderRefreshEnabled(true); });
    const int row = GetSelectedRow();
    CTreeEntry* entry = GetEntryAt(row);
    if (row < 0 || GetItemText(row, 1).IsEmpty() || !IsValidPointer(entry) || !GetActiveTreeDocument())
        return;
    if (CTreeEntry* marked = GetCurrentTreeEntry()) {
        // With this option the root is marked first and the tree collapsed after that. The old
        // mark is then set again below, before the jump to the target.
        if (theOptions.Bei_Springen_zum_Suchergebnis_den_Projektbaum__einklappen_) {
            if (CTreeDocument* document = marked->GetRootDocument()) {
                if (CTreeEntry* root = document->GetRootEntry())
                    root->SendMarkHint(0);
                document->UpdateAllViews(nullptr, HINT_COLLAPSE, nullptr);
            }
        }
        marked->SendMarkHint(0);
    }
    // For a page of another document the jump goes to that parent document instead of the page.
    CTreeEntry* target = HasDokumentendateiParent(entry) ? entry->GetParent() : entry;
    target->SendMarkHint(0);
}

// Copies the documents of all rows and returns how many succeeded. It returns only after the user
// has closed the progress window.
int CSuchListctrl::CopyToDirectory(const CString& directory, int copyRelated)
{
    CProgressWnd progress(this, LoadResString(13023), TRUE);
    progress.SetRange(0, GetItemCount(), 1);
    int copied = 0;
    for (int row = 0; row < GetItemCount(); ++row) {
        // Handles waiting events, so that a press of the cancel button is noticed before the next
        // document is copied.
        progress.PeekAndPump(TRUE);
        if (progress.m_bCancelled)
            break;
        // Rows of other entries copy nothing but still advance the bar, whose range is the number
        // of rows.
        if (auto* document = dynamic_cast<CDokumentendatei*>(GetEntryAt(row))) {
            progress.SetText(document->GetBezeichnung());
            if (CopyDocumentToDirectory(document, directory, copyRelated != 0))
                ++copied;
        }
        progress.StepIt();
    }
    // The documents actually copied, not the rows: a cancel or a failed copy counts less.
    progress.SetText(ReplacePlaceholder2(LoadResString(11024), IntToStr(copied), directory, false), TRUE);
    // The cancel button now serves to close the window, and the loop below waits for the same
    // flag.
    if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(&progress, CProgressWnd::IDC_CANCEL)))
        button->setText("Schließen");
    // A cancel hid the window: it shows again with the final text until "Schließen" is pressed.
    progress.m_bCancelled = 0;
    progress.Show();
    // The visibility test also ends the wait when the window disappears without the button being
    // pressed. The short sleep keeps the loop from using the processor fully.
    while (!progress.m_bCancelled && progress.isVisible()) {
        progress.PeekAndPump(TRUE);
        QThread::msleep(10);
    }
    return copied;
}

CString CSuchListctrl::ClipboardText() const
{
    CString text;
    for (int row = 0; row < GetItemCount(); ++row) {
        CTreeEntry* entry = GetEntryAt(row);
        if (!entry)
            continue;
        auto* document = dynamic_cast<CDokumentendatei*>(entry);
        // One line per entry, with a tab between caption and path. An entry that is not a
        // CDokumentendatei keeps the tab but has nothing after it, so the columns stay aligned
        // when pasted into a table.
        text += entry->GetBezeichnung() + "\t" + (document ? document->GetFullPath() : CString()) + "\r\n";
    }
    return text;
}

void CSuchListctrl::CopyToClipboard()
{
    CopyUnicodeTextToClipboard(ClipboardText());
}

void CSuchListctrl::keyPressEvent(QKeyEvent* event)
{
    // Plus and minus count only from the number pad; on the main keyboard they go to the base
    // class like other keys.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter; both are
    // accepted.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ShiftModifier)
            MoveToMarkedFolder();
        else
            MarkChecked();
        return;
    }
    if (keypad && event->key() == Qt::Key_Plus) {
        MarkRecheck();
        return;
    }
    if (keypad && event->key() == Qt::Key_Minus) {
        MarkToDelete();
        return;
    }
    CTreeEntryListctrl::keyPressEvent(event);
}

void CSuchListctrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click first, because JumpToEntry goes by the selected row and not
    // by the mouse position.
    CTreeEntryListctrl::mouseDoubleClickEvent(event);
    JumpToEntry();
}
