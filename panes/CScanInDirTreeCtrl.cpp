/*
 * Shows the files of a folder tree and hands the caret file over to the take methods. Selecting a
 * file shows its preview or the file itself; in the second case its item gets a marker in its
 * text, and m_MarkedItem remembers which item that is. Because the marker is part of the item
 * text, a path built from an item has to lose it before it is used as a file name. After a take,
 * RemoveTakenItem deletes the item and moves the caret on.
 */
#include "panes/CScanInDirTreeCtrl.h"

#include "files/CStdioFileEx.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "panes/CDeleteItem.h"
#include "platform/FileSystemLayer.h"
#include "preview/CFoto_1.h"
#include "preview/CPreview.h"
#include "text/ResourceText.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>

namespace {

// In upper case and with the dot, because OnFileSelected compares them with the upper-cased
// extension from SplitPath.
const QStringList ShownImageExtensions = {".JPG", ".JPEG", ".BMP", ".TIF", ".TIFF", ".GIF", ".PNG", ".PDF"};

bool IsExistingFile(const CString& path)
{
    if (path.IsEmpty())
        return false;
    // A folder can be found too, so the isFile test is needed.
    const QString found = FsFindExisting(path);
    return !found.isEmpty() && QFileInfo(found).isFile();
}

} // namespace

CString PreviewMarker()
{
    return LoadResString(11000);
}

CString WithoutPreviewMarker(CString text)
{
    const CString marker = PreviewMarker();
    if (!marker.IsEmpty())
        text.Replace(marker, CString());
    return text;
}

CScanInDirTreeCtrl::CScanInDirTreeCtrl(QWidget* parent) : CDirTreeCtrl(parent)
{
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

bool CScanInDirTreeCtrl::IsFileShown(const CString& path)
{
    // Looks at the whole path, not only at the file name, and distinguishes case.
    if (path.q().contains("Preview_"))
        return false;
    CString drive, folder, title, extension;
    SplitPath(path, drive, folder, title, extension);
    // Both sides are in upper case: with ".pdf;.jpg" in the option, "a.PDF" is looked up as ".PDF"
    // and shown.
    return CString(theOptions.Erweiterungen).q().toUpper().contains(extension.q().toUpper());
}

void CScanInDirTreeCtrl::OnFileSelected(const CString& path)
{
    CString drive, folder, title, extension;
    SplitPath(path, drive, folder, title, extension);
    const QString upper = extension.q().toUpper();
    // For "scan7.tif" this is "Preview_scan7.pdf" in the same folder. When it belongs to the file
    // it is shown in its place, and the marker and the information text stay as they are.
    const CString preview = drive + folder + "Preview_" + title + ".pdf";
    CFoto_1* view = GetDocumentViewPane();
    // A preview of another document of the same base name is not this file's.
    if (FileExists(preview) && CFoto_1::IsPreviewOfDocument(preview, path)) {
        if (view)
            view->ShowFile(preview);
        return;
    }
    // Other file types change neither pane, and the marker stays where it was.
    if (!ShownImageExtensions.contains(upper))
        return;
    if (view)
        view->ShowFile(path);
    MarkPreviewItem(currentItem());
    CString text;
    const CString textFile = drive + folder + title + ".txt";
    // Without a readable text file the text stays empty and is still shown, so the text of the
    // file selected before does not remain.
    if (!FileExists(textFile) || !LoadTextFile(textFile, text, 0, 1))
        text.Empty();
    if (CPreview* information = GetInformationPane())
        information->ShowText(text);
}

void CScanInDirTreeCtrl::MarkPreviewItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Only one item carries the marker, so the old one loses it first. This has to come before the
    // assignment below, since UnmarkPreviewItem sets m_MarkedItem to null.
    if (m_MarkedItem && m_MarkedItem != item)
        UnmarkPreviewItem();
    const CString marker = PreviewMarker();
    // Selecting the same item again must not append a second marker.
    if (!marker.IsEmpty() && !item->text(0).contains(marker.q()))
        item->setText(0, item->text(0) + marker.q());
    m_MarkedItem = item;
}

void CScanInDirTreeCtrl::UnmarkPreviewItem()
{
    // The item may have been deleted since it was marked, so the tree is asked before the pointer
    // is used.
    if (m_MarkedItem && TreeHoldsItem(this, m_MarkedItem))
        m_MarkedItem->setText(0, WithoutPreviewMarker(m_MarkedItem->text(0)).q());
    m_MarkedItem = nullptr;
}

CString CScanInDirTreeCtrl::CaretFilePath()
{
    QTreeWidgetItem* caret = currentItem();
    if (!caret || IsPlaceholder(caret))
        return CString();
    // With the marker still in it, the path would name no existing file.
    const CString path = WithoutPreviewMarker(GetFullPath(caret));
    return IsExistingFile(path) ? path : CString();
}

void CScanInDirTreeCtrl::OnEnterKey()
{
    const CString path = CaretFilePath();
    if (path.IsEmpty())
        return;
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        TakeFileAsFollowOnPage(path, currentItem());
    else
        TakeFile(path, currentItem());
}

void CScanInDirTreeCtrl::OnFileDblClick(const CString& /*path*/)
{
    OnEnterKey();
}

void CScanInDirTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the take: a folder is neither expanded nor collapsed by a double click.
    event->accept();
    OnEnterKey();
}

void CScanInDirTreeCtrl::focusInEvent(QFocusEvent* event)
{
    CDirTreeCtrl::focusInEvent(event);
    if (QTreeWidgetItem* caret = currentItem(); caret && !IsPlaceholder(caret))
        OnFileSelected(GetFullPath(caret));
}

QTreeWidgetItem* CScanInDirTreeCtrl::RemoveTakenItem(QTreeWidgetItem* item)
{
    // Found before the deletion, while the item still has a neighbour.
    QTreeWidgetItem* next = itemBelow(item);
    // Cleared before the item is deleted, so that no pointer to it remains.
    if (item == m_MarkedItem)
        m_MarkedItem = nullptr;
    CDeleteItem job(item, this);
    job.AddAndWait();
    // The wait handles other events: the noted item may have gone meanwhile.
    if (!TreeHoldsItem(this, next))
        next = nullptr;
    setCurrentItem(next);
    return next;
}
