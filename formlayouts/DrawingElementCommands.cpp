// The context menus of texts, lines and bitmaps and their paste: an entry of the own type, behind.

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/FormLayoutCommands.h"

namespace {

QMenu* gTextMenu = nullptr;
QMenu* gLineMenu = nullptr;
QMenu* gBitmapMenu = nullptr;

constexpr std::initializer_list<CommandRange> kEnabled = {{2000, 2001}, {2003, 2003}, {13003, 13007}};

} // namespace

QMenu* CFormular_Text::GetContextMenu()
{
    return LoadClassMenu(gTextMenu, 10515, kEnabled);
}

QMenu* CFormular_Linie::GetContextMenu()
{
    return LoadClassMenu(gLineMenu, 10525, kEnabled);
}

QMenu* CFormular_Bitmap::GetContextMenu()
{
    return LoadClassMenu(gBitmapMenu, 10502, kEnabled);
}

int CFormular_Text::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CFormular_Text>(data, this) ? 1 : 0;
}

int CFormular_Linie::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CFormular_Linie>(data, this) ? 1 : 0;
}

int CFormular_Bitmap::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CFormular_Bitmap>(data, this) ? 1 : 0;
}
