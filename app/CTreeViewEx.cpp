/*
 * Joins a tree control to its document as a view, renews the title on the document's notifications
 * and finds items by their data value. Signals of the control's model keep two hashes in step: one
 * from data to items, the other from an item to the data it was filed under, so that an item is
 * still found under its old key after its data changed. FindItemData uses the first and falls back
 * to the base class. Title updates run as jobs.
 */
#include "app/CTreeViewEx.h"

#include "tree/CDocumentNotify.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QPointer>

CTreeViewEx::CTreeViewEx(QWidget* parent) : CTreeCtrlEx(parent)
{
    QAbstractItemModel* itemModel = model();
    connect(itemModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) { OnRowsInserted(parent, first, last); });
    connect(itemModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                OnRowsAboutToBeRemoved(parent, first, last);
            });
    connect(itemModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                OnDataChanged(topLeft, bottomRight);
            });
    connect(itemModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // A reset does not announce single rows, so the index is emptied as a whole before its
        // item pointers go stale.
        m_ItemsByData.clear();
        m_DataByItem.clear();
    });
}

CTreeViewEx::~CTreeViewEx()
{
    UnregisterTitleNotify();
}

void CTreeViewEx::UnregisterTitleNotify()
{
    if (!m_TitleNotify)
        return;
    if (CTreeDocument* document = GetTreeDocument())
        document->RemoveObserver(m_TitleNotify, 0);
    delete m_TitleNotify;
    m_TitleNotify = nullptr;
}

CTreeDocument* CTreeViewEx::GetTreeDocument() const
{
    return dynamic_cast<CTreeDocument*>(GetDocument());
}

CString CTreeViewEx::TitleOf(CTreeDocument* document)
{
    if (!document)
        return CString();
    QString base = QFileInfo(document->GetPathName().q()).fileName();
    if (document->GetPathName().IsEmpty()) {
        // The title may carry the mark from an earlier call, so trailing stars come off first.
        // Otherwise "Neu*" would become "Neu**".
        base = document->GetTitle().q();
        while (base.endsWith('*'))
            base.chop(1);
    }
    CString title(base);
    if (document->IsModified())
        title += "*";
    return title;
}

void CTreeViewEx::SetDocument(CTreeDocument* document)
{
    // This comes before AddView, while GetTreeDocument still returns the document the old
    // notification was registered with.
    UnregisterTitleNotify();
    if (!document)
        return;
    document->AddView(this);
    QPointer<CTreeViewEx> self(this);
    m_TitleNotify = new CDocumentNotify(
        [self](CTreeDocument* changed) {
            AddJob(
                1,
                [self, changed] {
                    // When the job runs, the view may be gone or show another document. The
                    // QPointer is null for a deleted view, and the document is used only while it
                    // is still the view's own.
                    if (self && self->GetTreeDocument() == changed)
                        changed->SetTitle(TitleOf(changed));
                },
                CString());
        },
        this);
    document->AddNotify(m_TitleNotify);
}

void CTreeViewEx::IndexSubtree(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const UINT_PTR data = GetItemData(item);
    m_ItemsByData.insert(data, item);
    m_DataByItem.insert(item, data);
    for (int index = 0; index < item->childCount(); ++index)
        IndexSubtree(item->child(index));
}

void CTreeViewEx::UnindexSubtree(QTreeWidgetItem* item)
{
    if (!item)
        return;
    for (int index = 0; index < item->childCount(); ++index)
        UnindexSubtree(item->child(index));
    const auto found = m_DataByItem.constFind(item);
    if (found == m_DataByItem.constEnd())
        return;
    m_ItemsByData.remove(found.value(), item);
    m_DataByItem.erase(found);
}

void CTreeViewEx::OnRowsInserted(const QModelIndex& parent, int first, int last)
{
    for (int row = first; row <= last; ++row)
        IndexSubtree(itemFromIndex(model()->index(row, 0, parent)));
}

void CTreeViewEx::OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    for (int row = first; row <= last; ++row)
        UnindexSubtree(itemFromIndex(model()->index(row, 0, parent)));
}

void CTreeViewEx::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    const QModelIndex parent = topLeft.parent();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        QTreeWidgetItem* item = itemFromIndex(model()->index(row, 0, parent));
        const auto found = m_DataByItem.find(item);
        if (found == m_DataByItem.end())
            continue;
        const UINT_PTR data = GetItemData(item);
        // dataChanged also reports a new text or icon. Only a different data value moves the item
        // to another key.
        if (found.value() == data)
            continue;
        m_ItemsByData.remove(found.value(), item);
        m_ItemsByData.insert(data, item);
        found.value() = data;
    }
}

QTreeWidgetItem* CTreeViewEx::FindItemData(UINT_PTR data, int forward, QTreeWidgetItem* start) const
{
    // In a forward search of the whole tree a single match is also the first one. With two or
    // more, the hash does not know the display order, so the base class has to walk the items.
    if (!start && forward) {
        const auto count = m_ItemsByData.count(data);
        if (count == 0)
            return nullptr;
        if (count == 1)
            return m_ItemsByData.value(data);
    }
    return CTreeCtrlEx::FindItemData(data, forward, start);
}

bool CTreeViewEx::HasPlaceholderChild(QTreeWidgetItem* item) const
{
    if (!item)
        return false;
    for (int index = 0; index < item->childCount(); ++index) {
        if (GetItemData(item->child(index)) == 0)
            return true;
    }
    return false;
}

void CTreeViewEx::DeletePlaceholders(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Going backwards keeps the indexes still to be visited valid, as takeChild shifts only the
    // children behind the removed one. It also makes the model announce the removal, so the index
    // forgets the child before it is deleted.
    for (int index = item->childCount() - 1; index >= 0; --index) {
        QTreeWidgetItem* child = item->child(index);
        if (GetItemData(child) == 0) {
            DeleteAllChildren(child);
            delete item->takeChild(index);
        }
    }
}
