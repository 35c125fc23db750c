#pragma once
// Visitors over the items of a tree view. CUpdateVisitior (the class name is spelt so) refreshes the
// picture and the text of one item from its entry; it changes an item only where it really differs, so
// that a periodic refresh of all items does not make the tree flicker.

#include "platform/CObject.h"

class QTreeWidget;
class QTreeWidgetItem;

// The data role in which tree items keep the image index of their entry.
inline constexpr int kTreeItemImageRole = 0x0101; // Qt::UserRole + 1

class CTreeCtrlVisitor : public CObject
{
public:
    virtual void VisitItem(QTreeWidget* tree, QTreeWidgetItem* item) = 0;
};

class CUpdateVisitior : public CTreeCtrlVisitor
{
public:
    void VisitItem(QTreeWidget* tree, QTreeWidgetItem* item) override;
};
