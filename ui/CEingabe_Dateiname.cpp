/*
 * Carries one file name through an archive and a modal dialog. Edit writes the name back only
 * after Ok, so cancelling leaves the object unchanged.
 */
#include "ui/CEingabe_Dateiname.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"
#include "ui/CEingabe_Dateiname_Dialog.h"

IMPLEMENT_SERIAL(CEingabe_Dateiname, CObject, 1)

void CEingabe_Dateiname::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_StoreSchema != 1)
            return;
        // The schema number goes first because loading checks it before it reads the name.
        archive << 1 << m_Name;
        return;
    }
    int schema = 0;
    archive >> schema;
    // Another number leaves the name as it was.
    if (schema != 1)
        return;
    archive >> m_Name;
    if (GetKeepSchemaFlag())
        m_StoreSchema = 1;
}

void CEingabe_Dateiname::ResetToDefaults()
{
    m_Name = CString();
    m_CurrentSchema = 1;
}

CEingabe_Dateiname* CEingabe_Dateiname::Clone() const
{
    return static_cast<CEingabe_Dateiname*>(CloneThroughArchive(this));
}

bool CEingabe_Dateiname::Edit(CEingabe_Dateiname* object)
{
    CEingabe_Dateiname_Dialog dialog(nullptr);
    dialog.SetObject(object);
    dialog.Create(CEingabe_Dateiname_Dialog::IDD, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    // The object may be null; Ok then still answers true and the name is dropped.
    if (object)
        object->SetName(dialog.GetName());
    return true;
}
