/*
 * Makes entries by type name and registers the clipboard formats of the same three classes, so a
 * new type belongs in both functions. The caller owns the created entry.
 */
#include "folders/FolderEntryTypes.h"

#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "folders/COrdner.h"

CTreeEntry* CreateFolderEntryByTypeName(const CString& typeName)
{
    if (typeName == "Ordner")
        return new COrdner;
    if (typeName == "Mappe")
        return new CMappe;
    if (typeName == "Mappeneintrag")
        return new CMappeneintrag;
    return nullptr;
}

void RegisterFolderEntryTypes()
{
    COrdner::RegisterClipboardFormats();
    CMappe::RegisterClipboardFormats();
    CMappeneintrag::RegisterClipboardFormats();
}
