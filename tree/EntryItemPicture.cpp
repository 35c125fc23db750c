#include "tree/EntryItemPicture.h"

#include "platform/WinTypes.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeEntry.h"
#include "tree/CUpdateVisitior.h"
#include "ui/CApplicationImageList.h"

#include <QIcon>
#include <QImage>
#include <QTreeWidgetItem>

#include <vector>

namespace {

// The icon of a picture of the list, made once for every item that shows it, so that the items share
// one pixmap instead of each holding its own. An image is known by its cache key, which no other image
// data of the process ever has: a list filled anew gives new icons.
QIcon SharedIcon(const CApplicationImageList& images, int index)
{
    struct Made
    {
        qint64 key = 0;
        QIcon icon;
    };
    static std::vector<Made> made;
    const QImage image = images.GetImage(index);
    if (image.isNull() || index < 0)
        return images.GetIcon(index);
    if (made.size() <= size_t(index))
        made.resize(size_t(index) + 1);
    Made& entry = made[size_t(index)];
    if (entry.key != image.cacheKey() || entry.icon.isNull())
        entry = Made{image.cacheKey(), images.GetIcon(index)};
    return entry.icon;
}

} // namespace

void SetEntryItemPicture(QTreeWidgetItem* item, int image)
{
    item->setData(0, kTreeItemImageRole, image);
    if (CApplicationImageList* images = GetApplicationImageList())
        item->setIcon(0, SharedIcon(*images, image));
}

QTreeWidgetItem* InsertCaptionedEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl,
                                          QTreeWidgetItem* parentItem)
{
    // Whole before the tree sees it: the tree hears of one new row, not of every field set.
    QTreeWidgetItem* item = treeControl->NewItem(entry->GetBezeichnung(), reinterpret_cast<UINT_PTR>(entry));
    SetEntryItemPicture(item, entry->GetImageIndex());
    treeControl->AddItem(item, parentItem);
    return item;
}
