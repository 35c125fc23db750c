/*
 * Carries a folder name and path to and from an archive and through the modal dialog, which
 * changes the object only after Ok.
 */
#include "ui/CEingabe_Ordnername.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"
#include "ui/CEingabe_Ordnername_Dialog.h"

IMPLEMENT_SERIAL(CEingabe_Ordnername, CObject, 1)

void CEingabe_Ordnername::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_StoreSchema != 1)
            return;
        archive << 1 << m_Name << m_Path;
        return;
    }
    int schema = 0;
    archive >> schema;
    // A schema other than 1 ends the reading before the strings, so name and path keep the values
    // they had.
    if (schema != 1)
        return;
    archive >> m_Name >> m_Path;
    if (GetKeepSchemaFlag())
        m_StoreSchema = 1;
}

void CEingabe_Ordnername::ResetToDefaults()
{
    m_Name = CString();
    m_Path = CString();
    m_CurrentSchema = 1;
}

CEingabe_Ordnername* CEingabe_Ordnername::Clone() const
{
    return static_cast<CEingabe_Ordnername*>(CloneThroughArchive(this));
}

bool CEingabe_Ordnername::Edit(CEingabe_Ordnername* object)
{
    CEingabe_Ordnername_Dialog dialog(nullptr);
    dialog.SetObject(object);
    dialog.Create(CEingabe_Ordnername_Dialog::IDD, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    // Without an object the dialog still runs, and its texts are dropped.
    if (object) {
        object->SetName(dialog.GetName());
        object->SetPath(dialog.GetPath());
    }
    return true;
}
