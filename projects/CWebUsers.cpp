#include "projects/CWebUsers.h"

#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "projects/CWebUser.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CWebUsers, CTreeEntry, 1)

void CWebUsers::RegisterClipboardFormats()
{
    RegisterClipboardFormat("WebUsers");
    RegisterClipboardFormat("WebUsers_xml");
}

UINT CWebUsers::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("WebUsers_xml");
}

const CWebEntryFolder::FolderKind& CWebUsers::Kind() const
{
    // New and copied users are appended; a user pasted from the menu too, with Paste it goes first.
    static const FolderKind kind{"WebUsers", RUNTIME_CLASS(CWebUser), 19120, 19125, true, true};
    return kind;
}

void CWebUsers::Serialize(CArchive& archive)
{
    SerializeName(archive);
}

int CWebUsers::GetImageIndex()
{
    return g_nImage19117;
}
