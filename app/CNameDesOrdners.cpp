/*
 * Stores and reads a folder name behind a schema number, and lets a modal dialog edit it.
 */
#include "app/CNameDesOrdners.h"

#include "app/CNameDesOrdners_Dialog.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CNameDesOrdners, CObject, 1)

void CNameDesOrdners::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // With another store schema nothing is written, not even the number.
        if (m_StoreSchema != 1)
            return;
        archive << 1 << m_Name;
        return;
    }
    int schema = 0;
    archive >> schema;
    // A schema other than 1 brings no name: the object then keeps its defaults, or its previous
    // name when a copy archive is read.
    if (!archive.IsCopyArchive())
        ResetToDefaults();
    m_CurrentSchema = schema;
    if (schema == 1)
        archive >> m_Name;
    if (GetKeepSchemaFlag())
        m_StoreSchema = m_CurrentSchema;
}

BOOL CNameDesOrdners::Run(QWidget* parent)
{
    CNameDesOrdners_Dialog dialog(parent);
    dialog.SetName(m_Name);
    dialog.SetObject(this);
    dialog.Create(CNameDesOrdners_Dialog::IDD, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_Name = dialog.GetName();
    return TRUE;
}
