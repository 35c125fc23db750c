#pragma once
// A tree of folders and, on request, files below one root folder or below the drives of the computer.
// A folder is read from the disk only when its item is expanded, and read again at every expansion,
// so that the tree follows the disk. A derived class learns of a selected or double-clicked file and of
// the Return key through the virtual operations, and decides which files are listed.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QTreeWidget>

class QFileIconProvider;

// The text array the control sorts the names of a folder with.
class CSortStringArray : public CStringArray
{
};

// Sorts ignoring case (A-Z folded); texts equal so keep their order.
void SortStringArrayNoCase(CSortStringArray& array);

class CDirTreeCtrl : public QTreeWidget
{
public:
    explicit CDirTreeCtrl(QWidget* parent = nullptr);
    ~CDirTreeCtrl() override;

    // Fills the tree anew: one root item for a root folder, else one item per drive.
    BOOL DisplayTree(const CString& root, int showFiles);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const CString& path);
    void DisplayPath(QTreeWidgetItem* parent, const CString& path);
    bool HasChildEntries(const CString& path);
    CString GetFullPath(QTreeWidgetItem* item) const;
    static CString GetSubPath(const CString& path);
    static bool IsPlaceholder(const QTreeWidgetItem* item);

    const CString& GetErrorText() const { return m_ErrorText; }
    const CString& GetRootFolder() const { return m_RootFolder; }

    virtual void OnReturn() {}
    virtual void OnFileDoubleClicked(const CString& /*path*/) {}
    // The selection moved to an item whose file status can be read: a folder or a file.
    virtual void OnFolderSelected(const CString& /*path*/) {}
    virtual void OnFileSelected(const CString& /*path*/) {}
    virtual bool AcceptFile(const CString& /*path*/) { return true; }

    // The handlers of the expanded, collapsed, selection and double-click notifications.
    void OnItemExpanded(QTreeWidgetItem* item);
    void OnItemCollapsed(QTreeWidgetItem* item);
    void OnSelectionChanged();
    void OnItemDoubleClicked(QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddPlaceholder(QTreeWidgetItem* item);
    // The path of a file item; empty when it is none or is a folder.
    CString FilePathOf(QTreeWidgetItem* item) const;

    QFileIconProvider* m_ImageList = nullptr;
    int m_ShowFiles = 0;
    CString m_ErrorText;
    CString m_RootFolder;
};
