#pragma once
// The 16 x 16 pictures of the project tree. Each bitmap resource gets the next image index, kept in a
// process-wide variable per bitmap that the entry classes return as their tree icon. A bitmap that
// cannot be loaded takes its place as an empty picture, so the indices of the bitmaps after it still
// match the list.

#include "platform/WinTypes.h"

#include <QIcon>
#include <QImage>

#include <vector>

class CApplicationImageList
{
public:
    static constexpr int ImageSize = 16;

    CApplicationImageList() = default;
    CApplicationImageList(const CApplicationImageList&) = delete;
    CApplicationImageList& operator=(const CApplicationImageList&) = delete;
    virtual ~CApplicationImageList() = default;

    // Empties the list and adds the 55 bitmaps in their order, each storing its index; false when a
    // bitmap was missing (its place then holds an empty picture).
    virtual BOOL LoadImages();
    // Adds the bitmap of the id with white as its transparent colour and answers its index; a missing
    // bitmap adds an empty picture and answers -1, but its index is taken all the same.
    virtual int AddImage(UINT bitmapId);

    int GetImageCount() const { return static_cast<int>(m_Images.size()); }
    // The picture of the index; a null image outside the list.
    QImage GetImage(int index) const;
    QIcon GetIcon(int index) const;
    // The index the list gave the bitmap of the id; -1 for an id it does not hold.
    int IndexOfBitmap(UINT bitmapId) const;

private:
    std::vector<QImage> m_Images;
    std::vector<UINT> m_BitmapIds;
};

// The bitmap ids in the order LoadImages adds them.
const std::vector<UINT>& ApplicationImageBitmapIds();

// The list of the process: null until the start-up publishes it.
CApplicationImageList* GetApplicationImageList();
void SetApplicationImageList(CApplicationImageList* list);

// The image index of each bitmap, -1 until the list is loaded.
extern int g_nImage235;
extern int g_nImage1094;
extern int g_nImage1095;
extern int g_nImage1101;
extern int g_nImage1102;
extern int g_nImage1103;
extern int g_nImage1104;
extern int g_nImage1107;
extern int g_nImage1108;
extern int g_nImage19029;
extern int g_nImage19038;
extern int g_nImage19110;
extern int g_nImage19117;
extern int g_nImage19126;
extern int g_nImage19134;
extern int g_nImage19142;
extern int g_nImage12511;
extern int g_nImage12512;
extern int g_nImage12513;
extern int g_nImage12514;
extern int g_nImage12515;
extern int g_nImage12516;
extern int g_nImage12517;
extern int g_nImage12518;
extern int g_nImage12519;
extern int g_nImage12520;
extern int g_nImage12521;
extern int g_nImage12522;
extern int g_nImage12523;
extern int g_nImage12557;
extern int g_nImage12558;
extern int g_nImage12567;
extern int g_nImage12576;
extern int g_nImage12024;
extern int g_nImage12025;
extern int g_nImage12026;
extern int g_nImage12027;
extern int g_nImage12028;
extern int g_nImage12029;
extern int g_nImage12030;
extern int g_nImage12031;
extern int g_nImage12032;
extern int g_nImage12033;
extern int g_nImage12034;
extern int g_nImage12035;
extern int g_nImage12036;
extern int g_nImage12037;
extern int g_nImage12038;
extern int g_nImage13506;
extern int g_nImage13009;
extern int g_nImage13010;
extern int g_nImage10562;
extern int g_nImage10426;
extern int g_nImage10429;
extern int g_nImage10428;
