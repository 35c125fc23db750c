#pragma once
// A tree view over a tree document: the tree control whose items stand for entries, joined to its
// document as a view. It keeps the document's title in step with the modified flag and finds items by
// their entry. The search answers from an index of the items by entry, kept current from the control's
// own insertions and removals; when an entry has several items, or the search starts elsewhere than at
// the first item, it walks the items in display order.

#include "platform/WinTypes.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CView.h"
#include "ui/CCmdTarget.h"

#include <QHash>
#include <QMultiHash>

class CDocumentNotify;
class CTreeDocument;

class CTreeViewEx : public CTreeCtrlEx, public CView, public CCmdTarget
{
public:
    explicit CTreeViewEx(QWidget* parent = nullptr);
    ~CTreeViewEx() override;

    // Joins the document and registers the title notification with it.
    void SetDocument(CTreeDocument* document);
    CTreeDocument* GetTreeDocument() const;

    QTreeWidgetItem* FindItemData(UINT_PTR data, int forward, QTreeWidgetItem* start) const override;
    // Whether the handle names a live item of this control; nothing is read through it.
    bool IsLiveItem(const QTreeWidgetItem* item) const { return item && m_DataByItem.contains(item); }
    bool HasPlaceholderChild(QTreeWidgetItem* item) const;
    bool HasChildItem(QTreeWidgetItem* item) const { return item && item->childCount() > 0; }
    // Adds the placeholder child when the item has no child item and collapses the item.
    void AddPlaceholder(QTreeWidgetItem* item) { AddDummy(item); }
    void DeletePlaceholders(QTreeWidgetItem* item);

    // The file name of the document's path, "*" while modified.
    static CString TitleOf(CTreeDocument* document);

private:
    void IndexSubtree(QTreeWidgetItem* item);
    void UnindexSubtree(QTreeWidgetItem* item);
    void OnRowsInserted(const QModelIndex& parent, int first, int last);
    void OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void UnregisterTitleNotify();

    QMultiHash<UINT_PTR, QTreeWidgetItem*> m_ItemsByData;
    QHash<const QTreeWidgetItem*, UINT_PTR> m_DataByItem;
    CDocumentNotify* m_TitleNotify = nullptr;
};
