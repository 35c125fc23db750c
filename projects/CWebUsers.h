#pragma once
// A folder of web users ("Ordner Benutzer"). It owns its users; the list is made when first needed.

#include "projects/CWebEntryFolder.h"

class CWebUsers : public CWebEntryFolder
{
    DECLARE_SERIAL(CWebUsers)
public:
    // Schema 1 holds the name only: the users are kept in XML and on the clipboard.
    void Serialize(CArchive& archive) override;
    static void RegisterClipboardFormats();

    CObArray* GetUsers() const { return GetEntries(); }

    CString GetHelpFileName() override { return "FormCWebUsers.htm"; }
    int GetImageIndex() override;
    CString GetTypeName() override { return "WebUsers"; }
    CRuntimeClass* GetFormClass() override;
    UINT GetXmlClipboardFormat() override;

protected:
    const FolderKind& Kind() const override;
    CTreeEntry* NewFolder() const override { return new CWebUsers; }
};
