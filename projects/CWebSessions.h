#pragma once
// A folder of web sessions ("Sessions"). It owns its sessions; the list is made when first needed.

#include "projects/CWebEntryFolder.h"

class CWebSessions : public CWebEntryFolder
{
    DECLARE_SERIAL(CWebSessions)
public:
    ~CWebSessions() override;

    // Schema 1 holds the name and the session list.
    void Serialize(CArchive& archive) override;
    static void RegisterClipboardFormats();

    CObArray* GetSessions() const { return GetEntries(); }

    CString GetHelpFileName() override { return "FormCWebSessions.htm"; }
    int GetImageIndex() override;
    CString GetTypeName() override { return "WebSessions"; }
    CRuntimeClass* GetFormClass() override;
    UINT GetXmlClipboardFormat() override;

protected:
    const FolderKind& Kind() const override;
    CTreeEntry* NewFolder() const override { return new CWebSessions; }

private:
    void FreeScratch();

    // The working array through which the session list is archived.
    CObArray* m_Scratch = nullptr;
};
