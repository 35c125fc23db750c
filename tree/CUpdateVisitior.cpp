/*
 * Brings one tree item in line with its entry: the entry behind the item is looked up, then
 * picture and text are compared with what the item shows.
 */
#include "tree/CUpdateVisitior.h"

#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeEntryHooks.h"

#include <QTreeWidget>

// The header writes the role as a plain number and so needs no Qt include; the build stops here if
// the two differ.
static_assert(kTreeItemImageRole == Qt::UserRole + 1);

namespace {

CTreeEntry* EntryOfItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // A CTreeCtrlEx answers the entry itself; in other trees the item's UserRole data holds the
    // entry's address as an integer, and missing data gives null.
    if (auto* control = dynamic_cast<CTreeCtrlEx*>(tree))
        return control->GetTreeEntry(item);
    return reinterpret_cast<CTreeEntry*>(item->data(0, Qt::UserRole).toULongLong());
}

} // namespace

void CUpdateVisitior::VisitItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (!tree || !item)
        return;
    CTreeEntry* entry = EntryOfItem(tree, item);
    if (!entry || !IsValidPointer(entry))
        return;
    const int image = entry->GetImageIndex();
    const QVariant shownImage = item->data(0, kTreeItemImageRole);
    // An item without a stored image must be tested separately, since its invalid value converts
    // to 0 and would pass for image 0.
    if (!shownImage.isValid() || shownImage.toInt() != image)
        item->setData(0, kTreeItemImageRole, image);
    CString text = entry->GetBezeichnung();
    // The arrow is part of the compared text, so an item that is no longer shown or selected loses
    // it on its next visit.
    if (entry == GetShownEntry() || item->isSelected())
        text = "-> " + text;
    if (item->text(0) != text.q())
        item->setText(0, text);
}
