/*
 * Collects an entry's direct children by running its own Accept with a callback visitor.
 */
#include "tree/ChildrenInWalkOrder.h"

#include "tree/COSpider.h"
#include "tree/CTreeEntry.h"

std::vector<CTreeEntry*> ChildrenInWalkOrder(CTreeEntry* entry)
{
    std::vector<CTreeEntry*> children;
    COSpider collect([entry, &children](CTreeEntry* reached) {
        // True lets the walk enter the entry itself; false keeps it from descending into a child.
        if (reached == entry)
            return true;
        children.push_back(reached);
        return false;
    });
    entry->Accept(&collect);
    return children;
}
