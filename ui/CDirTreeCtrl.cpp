/*
 * Fills a tree from the disk one folder level at a time. A folder that has something to show gets
 * an empty placeholder child, which makes it expandable; expanding replaces the children by a
 * fresh listing, and collapsing puts a placeholder back. Items store no path: a top-level item
 * carries its full path as text and a child its last part, and GetFullPath joins these texts again
 * for every disk access and notification. Changing an item's text therefore changes the path it
 * stands for.
 */
#include "ui/CDirTreeCtrl.h"

#include "files/PathSeparator.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Takes off all trailing separators: "/data//" becomes "/data", while "/" stays as it is.
CString WithoutSeparator(CString path)
{
    // A file-system root keeps its one separator.
    while (path.GetLength() > 1 && IsPathSeparator(path.q().back()))
        path = path.Left(path.GetLength() - 1);
    return path;
}

// Hidden and system entries are included. The list is unsorted, since DisplayPath sorts for itself
// and HasChildEntries just looks for a first match.
QFileInfoList FolderEntries(const CString& path)
{
    QDir folder(QDir::fromNativeSeparators(path.q()).replace('\\', '/'));
    return folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::NoSort);
}

// Shows the wait cursor for the length of a scope. Qt stacks override cursors, so each one set
// must be restored exactly once, which is why copying is ruled out.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

void SortStringArrayNoCase(CSortStringArray& array)
{
    if (array.size() < 2)
        return;
    std::stable_sort(array.begin(), array.end(),
                     [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
}

CDirTreeCtrl::CDirTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &CDirTreeCtrl::OnItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CDirTreeCtrl::OnItemCollapsed);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CDirTreeCtrl::OnSelectionChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnItemDoubleClicked(item); });
}

// The icon provider has no Qt parent that would delete it, so the control does.
CDirTreeCtrl::~CDirTreeCtrl()
{
    delete m_ImageList;
}

BOOL CDirTreeCtrl::DisplayTree(const CString& root, int showFiles)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    clear();
    // Needed before the first AddItem, which gives no icon without it.
    if (!m_ImageList)
        m_ImageList = new QFileIconProvider;
    // Set before any folder is read, because DisplayPath and HasChildEntries both depend on it.
    m_ShowFiles = showFiles;
    if (!root.IsEmpty()) {
        m_RootFolder = WithTrailingSeparator(root);
        QTreeWidgetItem* item = AddItem(nullptr, m_RootFolder);
        if (!item)
            return FALSE;
        DisplayPath(item, m_RootFolder);
        // Expanding raises itemExpanded, whose handler deletes the children just added and reads
        // the folder again; pointers to those children must not be kept across this call.
        item->setExpanded(true);
        return TRUE;
    }
    clear();
    const QFileInfoList drives = QDir::drives();
    if (drives.isEmpty()) {
        m_ErrorText = "Error Getting Logical DriveStrings!";
        return FALSE;
    }
    for (const QFileInfo& drive : drives) {
        QTreeWidgetItem* item = AddItem(nullptr, drive.absoluteFilePath());
        if (item && HasChildEntries(drive.absoluteFilePath()))
            AddPlaceholder(item);
    }
    m_RootFolder = "";
    return TRUE;
}

// Answers null and sets the error text when the path does not exist, which can also happen to an
// entry that vanished after its folder was listed. Otherwise the tree owns the new item.
QTreeWidgetItem* CDirTreeCtrl::AddItem(QTreeWidgetItem* parent, const CString& path)
{
    const CString plain = WithoutSeparator(WithTrailingSeparator(path));
    const QFileInfo info(QString(plain.q()).replace('\\', '/'));
    if (!info.exists()) {
        m_ErrorText = "Error Gettting SystemFileInfo!";
        return nullptr;
    }
    auto* item = new QTreeWidgetItem;
    // GetFullPath relies on this split: the full path at the top level, a single name below it.
    item->setText(0, parent ? GetSubPath(plain) : plain);
    if (m_ImageList)
        item->setIcon(0, m_ImageList->icon(info));
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

void CDirTreeCtrl::AddPlaceholder(QTreeWidgetItem* item)
{
    item->addChild(new QTreeWidgetItem);
}

// A placeholder is known by having neither text nor icon, so AddPlaceholder must leave both unset.
bool CDirTreeCtrl::IsPlaceholder(const QTreeWidgetItem* item)
{
    return item && item->text(0).isEmpty() && item->icon(0).isNull();
}

// Adds to the children already there, so a caller that refreshes an item has to remove the old
// ones first, as OnItemExpanded does. Folders come before files, each group sorted by itself.
void CDirTreeCtrl::DisplayPath(QTreeWidgetItem* parent, const CString& path)
{
    if (path.IsEmpty())
        return;
    const CString folder = WithTrailingSeparator(path);
    CSortStringArray folders;
    CSortStringArray files;
    for (const QFileInfo& entry : FolderEntries(folder)) {
        const CString fullPath = JoinPath(folder, entry.fileName());
        if (entry.isDir())
            folders.Add(fullPath);
        else if (m_ShowFiles && AcceptFile(fullPath))
            files.Add(fullPath);
    }
    SortStringArrayNoCase(folders);
    setUpdatesEnabled(false);
    WaitCursor wait;
    for (const CString& subFolder : folders) {
        QTreeWidgetItem* item = AddItem(parent, subFolder);
        if (item && HasChildEntries(subFolder))
            AddPlaceholder(item);
    }
    if (m_ShowFiles) {
        SortStringArrayNoCase(files);
        for (const CString& file : files)
            AddItem(parent, file);
    }
    setUpdatesEnabled(true);
}

// Stops at the first match. A subfolder counts in any case, a file when files are shown and it is
// not hidden.
bool CDirTreeCtrl::HasChildEntries(const CString& path)
{
    for (const QFileInfo& entry : FolderEntries(WithTrailingSeparator(path))) {
        if (entry.isDir())
            return true;
        if (m_ShowFiles && !entry.isHidden())
            return true;
    }
    return false;
}

// Collects the texts from the item up to its top-level ancestor and joins them, adding a separator
// where the path so far does not end in one. With the texts "/", "usr" and "lib" none is added
// after the root and one goes between "usr" and "lib". A null item gives an empty path.
CString CDirTreeCtrl::GetFullPath(QTreeWidgetItem* item) const
{
    QStringList parts;
    for (QTreeWidgetItem* current = item; current; current = current->parent())
        parts.prepend(current->text(0));
    if (parts.isEmpty())
        return CString();
    QString path = parts.takeFirst();
    const QChar separator = JoinSeparatorFor(path);
    for (const QString& part : parts) {
        if (path.isEmpty() || !IsPathSeparator(path.back()))
            path += separator;
        path += part;
    }
    while (path.size() > 1 && IsPathSeparator(path.back()))
        path.chop(1);
    return path;
}

// The part behind the last separator, after one trailing separator is dropped: "/a/b/" becomes
// "/a/b", its last separator is at index 2, and the answer is "b". A text without separators comes
// back whole.
CString CDirTreeCtrl::GetSubPath(const CString& path)
{
    CString plain = path;
    if (!plain.IsEmpty() && IsPathSeparator(plain.q().back()))
        plain = plain.Left(plain.GetLength() - 1);
    int last = -1;
    for (int index = 0; index < plain.GetLength(); ++index) {
        if (IsPathSeparator(plain.q()[index]))
            last = index;
    }
    return last < 0 ? plain : plain.Mid(last + 1);
}

void CDirTreeCtrl::OnItemExpanded(QTreeWidgetItem* item)
{
    if (!item)
        return;
    setUpdatesEnabled(false);
    // takeChildren only detaches the items, so they must be deleted here. This removes the
    // placeholder or an earlier listing.
    qDeleteAll(item->takeChildren());
    DisplayPath(item, GetFullPath(item));
    setUpdatesEnabled(true);
}

void CDirTreeCtrl::OnItemCollapsed(QTreeWidgetItem* item)
{
    if (!item)
        return;
    qDeleteAll(item->takeChildren());
    // Without a child the item would lose its expander and could not be opened again.
    AddPlaceholder(item);
}

CString CDirTreeCtrl::FilePathOf(QTreeWidgetItem* item) const
{
    if (!item || IsPlaceholder(item))
        return CString();
    const CString path = GetFullPath(item);
    const QFileInfo info(QString(path.q()).replace('\\', '/'));
    // Only the directory bit tells a folder: read-only or hidden folders are folders too.
    if (!info.exists() || info.isDir())
        return CString();
    return path;
}

void CDirTreeCtrl::OnSelectionChanged()
{
    QTreeWidgetItem* item = currentItem();
    // A placeholder's empty text would make GetFullPath answer the path of its parent folder,
    // which would then be reported as selected.
    if (!item || IsPlaceholder(item))
        return;
    const CString path = GetFullPath(item);
    const QFileInfo info(QString(path.q()).replace('\\', '/'));
    if (!info.exists())
        return;
    if (info.isDir())
        OnFolderSelected(path);
    else
        OnFileSelected(path);
}

void CDirTreeCtrl::OnItemDoubleClicked(QTreeWidgetItem* item)
{
    const CString path = FilePathOf(item);
    if (!path.IsEmpty())
        OnFileDoubleClicked(path);
}

void CDirTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnReturn();
        QTreeWidget::keyPressEvent(event);
        // Accepted after the base class has run, since a key event left ignored would travel on to
        // the parent widget.
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
