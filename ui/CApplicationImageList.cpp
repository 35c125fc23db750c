/*
 * Builds the list of tree pictures from one table that pairs each bitmap id with the variable
 * receiving its index. LoadImages walks the table and calls AddImage, which renders the picture,
 * makes white transparent and appends picture and id to two parallel vectors. The lookups then go
 * from index to picture or from id to index. The index variables are shared by the whole process,
 * so code reading them gets -1 until a list has been loaded.
 */
#include "ui/CApplicationImageList.h"

#include "ui/ResourcePictures.h"

#include <QPixmap>

int g_nImage235 = -1;
int g_nImage1094 = -1;
int g_nImage1095 = -1;
int g_nImage1101 = -1;
int g_nImage1102 = -1;
int g_nImage1103 = -1;
int g_nImage1104 = -1;
int g_nImage1107 = -1;
int g_nImage1108 = -1;
int g_nImage19029 = -1;
int g_nImage19038 = -1;
int g_nImage19110 = -1;
int g_nImage19117 = -1;
int g_nImage19126 = -1;
int g_nImage19134 = -1;
int g_nImage19142 = -1;
int g_nImage12511 = -1;
int g_nImage12512 = -1;
int g_nImage12513 = -1;
int g_nImage12514 = -1;
int g_nImage12515 = -1;
int g_nImage12516 = -1;
int g_nImage12517 = -1;
int g_nImage12518 = -1;
int g_nImage12519 = -1;
int g_nImage12520 = -1;
int g_nImage12521 = -1;
int g_nImage12522 = -1;
int g_nImage12523 = -1;
int g_nImage12557 = -1;
int g_nImage12558 = -1;
int g_nImage12567 = -1;
int g_nImage12576 = -1;
int g_nImage12024 = -1;
int g_nImage12025 = -1;
int g_nImage12026 = -1;
int g_nImage12027 = -1;
int g_nImage12028 = -1;
int g_nImage12029 = -1;
int g_nImage12030 = -1;
int g_nImage12031 = -1;
int g_nImage12032 = -1;
int g_nImage12033 = -1;
int g_nImage12034 = -1;
int g_nImage12035 = -1;
int g_nImage12036 = -1;
int g_nImage12037 = -1;
int g_nImage12038 = -1;
int g_nImage13506 = -1;
int g_nImage13009 = -1;
int g_nImage13010 = -1;
int g_nImage10562 = -1;
int g_nImage10426 = -1;
int g_nImage10429 = -1;
int g_nImage10428 = -1;

namespace {

// Ties a bitmap id to the address of its index variable, so that one loop can fill them all.
struct BitmapIndex
{
    UINT id;
    int* index;
};

// The order here decides the image indices: 235 gets 0, 1094 gets 1, 1095 gets 2. Inserting an
// entry shifts those after it; a new bitmap needs its variable and its row here.
const BitmapIndex g_bitmaps[] = {
    {235, &g_nImage235},     {1094, &g_nImage1094},   {1095, &g_nImage1095},   {1101, &g_nImage1101},
    {1102, &g_nImage1102},   {1103, &g_nImage1103},   {1104, &g_nImage1104},   {1107, &g_nImage1107},
    {1108, &g_nImage1108},   {19029, &g_nImage19029}, {19038, &g_nImage19038}, {19110, &g_nImage19110},
    {19117, &g_nImage19117}, {19126, &g_nImage19126}, {19134, &g_nImage19134}, {19142, &g_nImage19142},
    {12511, &g_nImage12511}, {12512, &g_nImage12512}, {12513, &g_nImage12513}, {12514, &g_nImage12514},
    {12515, &g_nImage12515}, {12516, &g_nImage12516}, {12517, &g_nImage12517}, {12518, &g_nImage12518},
    {12519, &g_nImage12519}, {12520, &g_nImage12520}, {12521, &g_nImage12521}, {12522, &g_nImage12522},
    {12523, &g_nImage12523}, {12557, &g_nImage12557}, {12558, &g_nImage12558}, {12567, &g_nImage12567},
    {12576, &g_nImage12576}, {12024, &g_nImage12024}, {12025, &g_nImage12025}, {12026, &g_nImage12026},
    {12027, &g_nImage12027}, {12028, &g_nImage12028}, {12029, &g_nImage12029}, {12030, &g_nImage12030},
    {12031, &g_nImage12031}, {12032, &g_nImage12032}, {12033, &g_nImage12033}, {12034, &g_nImage12034},
    {12035, &g_nImage12035}, {12036, &g_nImage12036}, {12037, &g_nImage12037}, {12038, &g_nImage12038},
    {13506, &g_nImage13506}, {13009, &g_nImage13009}, {13010, &g_nImage13010}, {10562, &g_nImage10562},
    {10426, &g_nImage10426}, {10429, &g_nImage10429}, {10428, &g_nImage10428},
};

// A bare pointer that owns nothing.
CApplicationImageList* g_applicationImageList = nullptr;

// White is the transparent colour of the tree bitmaps.
QImage MaskedWhite(QImage image)
{
    // The conversion guarantees four bytes per pixel, which the QRgb access to each line relies
    // on.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Just fully opaque, pure white is cleared; near-white or half-transparent edge pixels
            // keep their colour.
            if (qAlpha(line[x]) == 255 && (line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

QImage EmptyPicture()
{
    QImage image(CApplicationImageList::ImageSize, CApplicationImageList::ImageSize, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before use.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

BOOL CApplicationImageList::LoadImages()
{
    // Both vectors are emptied together, so a repeated load starts at index 0 again and gives the
    // same indices.
    m_Images.clear();
    m_BitmapIds.clear();
    BOOL complete = TRUE;
    for (const BitmapIndex& bitmap : g_bitmaps) {
        // Taken before the call because AddImage answers -1 for a missing picture while still
        // using up the place. If 1094 is missing, its variable still becomes 1 and 1095 still gets
        // 2.
        const int index = GetImageCount();
        if (AddImage(bitmap.id) < 0)
            complete = FALSE;
        *bitmap.index = index;
    }
    return complete;
}

int CApplicationImageList::AddImage(UINT bitmapId)
{
    QImage picture;
    const bool loaded = RenderSvgResource(static_cast<int>(bitmapId), ImageSize, picture);
    // A missing picture still takes its place, so the indices after it keep matching their bitmaps.
    m_Images.push_back(loaded ? MaskedWhite(picture) : EmptyPicture());
    // Appended on success and failure alike: an entry in one vector must have its partner at the
    // same index in the other.
    m_BitmapIds.push_back(bitmapId);
    return loaded ? GetImageCount() - 1 : -1;
}

QImage CApplicationImageList::GetImage(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return QImage();
    return m_Images[static_cast<size_t>(index)];
}

QIcon CApplicationImageList::GetIcon(int index) const
{
    // An index outside the list gives a null icon; the place of a missing bitmap gives a
    // transparent one, since its picture is empty but not null.
    const QImage image = GetImage(index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

int CApplicationImageList::IndexOfBitmap(UINT bitmapId) const
{
    // A linear search over the ids. It also finds a bitmap whose picture was missing, so an answer
    // of 0 or more does not prove that the picture was loaded.
    for (size_t index = 0; index < m_BitmapIds.size(); ++index) {
        if (m_BitmapIds[index] == bitmapId)
            return static_cast<int>(index);
    }
    return -1;
}

const std::vector<UINT>& ApplicationImageBitmapIds()
{
    // Built once, on the first call, from the same table as the loading, so the two orders cannot
    // drift apart. It needs no loaded list.
    static const std::vector<UINT> ids = [] {
        std::vector<UINT> result;
        for (const BitmapIndex& bitmap : g_bitmaps)
            result.push_back(bitmap.id);
        return result;
    }();
    return ids;
}

CApplicationImageList* GetApplicationImageList()
{
    return g_applicationImageList;
}

void SetApplicationImageList(CApplicationImageList* list)
{
    // Replaces the pointer without deleting the former list; the caller keeps the list alive while
    // it is published and sets null before destroying it.
    g_applicationImageList = list;
}
