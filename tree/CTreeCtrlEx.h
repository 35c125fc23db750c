#pragma once
// A tree control whose items stand for tree entries: the item data is the entry pointer (not owned),
// a child item with data 0 is a placeholder that gives its parent an expand button before the entry
// has inserted its children. Levels are filled on expansion and thrown away on collapse. Entries can
// be dragged between trees as a copy or, checked against the target, as a move.

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "tree/TreeDragState.h"

#include <QTreeWidget>

class CTreeDocument;
class CTreeEntry;
class QMimeData;

// The actions of ExpandChildItems.
enum : UINT
{
    TVE_COLLAPSE = 1,
    TVE_EXPAND = 2,
};

class CTreeCtrlEx : public QTreeWidget
{
public:
    explicit CTreeCtrlEx(QWidget* parent = nullptr);
    ~CTreeCtrlEx() override;

    // A new item as the last child of the parent (the root level for null) with the entry as data.
    QTreeWidgetItem* InsertItem(const CString& text, QTreeWidgetItem* parent, UINT_PTR data);
    // The same item made outside the tree, so that it is whole before the tree sees it; AddItem then
    // puts it in as the last child of the parent.
    QTreeWidgetItem* NewItem(const CString& text, UINT_PTR data) const;
    void AddItem(QTreeWidgetItem* item, QTreeWidgetItem* parent);
    // While one lives, the items that AddItem gives to its parent join the tree together when it ends,
    // in the order they were added: a list of many children is one insertion for the tree. An item
    // inserted otherwise below that parent meanwhile lets the waiting ones in first.
    class ChildBatch
    {
    public:
        ChildBatch(CTreeCtrlEx* tree, QTreeWidgetItem* parent);
        ~ChildBatch();
        ChildBatch(const ChildBatch&) = delete;
        ChildBatch& operator=(const ChildBatch&) = delete;

    private:
        friend class CTreeCtrlEx;
        void Flush();

        CTreeCtrlEx* m_Tree;
        QTreeWidgetItem* m_Parent;
        ChildBatch* m_Outer;
        QList<QTreeWidgetItem*> m_Items;
    };
    UINT_PTR GetItemData(const QTreeWidgetItem* item) const;
    void SetItemData(QTreeWidgetItem* item, UINT_PTR data);
    // Whether the handle stands for an item of this tree; nothing is read through it.
    bool IsItemOfTree(const QTreeWidgetItem* item) const;

    CTreeEntry* GetTreeEntry(QTreeWidgetItem* item) const;
    void DeleteAllChildren(QTreeWidgetItem* item);
    virtual void DeleteDummy(QTreeWidgetItem* item);
    void DeleteFirstChild(QTreeWidgetItem* item);
    void AddDummy(QTreeWidgetItem* item);
    virtual BOOL ExpandChildItems(UINT action, QTreeWidgetItem* item, CTreeEntry* entry);
    void ExpandParent(CTreeEntry* entry);
    QTreeWidgetItem* FindEntryItem(CTreeEntry* entry) const;
    virtual QTreeWidgetItem* FindItemData(UINT_PTR data, int forward, QTreeWidgetItem* start) const;
    QTreeWidgetItem* GetLastItem(QTreeWidgetItem* start) const;
    QTreeWidgetItem* GetNextItem(QTreeWidgetItem* item) const;
    QTreeWidgetItem* GetPrevItem(QTreeWidgetItem* item) const;
    bool IsItemVisible(QTreeWidgetItem* item) const;
    // Makes the item visible, expanding its ancestors; FALSE for no item.
    BOOL EnsureVisible(QTreeWidgetItem* item);

    void OnItemExpanding(QTreeWidgetItem* item, UINT action);
    void OnBeginDrag();
    virtual DROPEFFECT OnDragEnter(const QMimeData* data, DWORD keyState, const QPoint& point);
    virtual BOOL ClearDropHilite();
    virtual DROPEFFECT OnDragOver(const QMimeData* data, DWORD keyState, const QPoint& point);
    virtual BOOL OnDrop(const QMimeData* data, DROPEFFECT effect, const QPoint& point);
    BOOL DropMove(const QMimeData* data, DROPEFFECT effect, CTreeEntry* target, CTreeDocument* document);

    QTreeWidgetItem* GetDropHilightItem() const { return m_DropHilite; }

    // The scroll direction a drag over the control asks for: 1 up, -1 down, 0 none.
    int m_AutoScroll = 0;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SetDropHilite(QTreeWidgetItem* item);
    // As the last child of the parent now, after the items waiting for that parent.
    void Attach(QTreeWidgetItem* item, QTreeWidgetItem* parent);

    QTreeWidgetItem* m_DropHilite = nullptr;
    bool m_InExpandHandling = false;
    ChildBatch* m_Batch = nullptr;
};
