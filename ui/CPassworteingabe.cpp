/*
 * Passes the password through a modal dialog and back, and reads a schema number on loading
 * without using its value.
 */
#include "ui/CPassworteingabe.h"

#include "platform/CArchive.h"
#include "ui/CPassworteingabe_Dialog.h"

IMPLEMENT_SERIAL(CPassworteingabe, CObject, 1)

void CPassworteingabe::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
        return;
    int schema = 0;
    archive >> schema;
    if (archive.IsCopyArchive())
        ResetToDefaults();
}

bool CPassworteingabe::Edit(QWidget* parent)
{
    CPassworteingabe_Dialog dialog(parent);
    dialog.SetObject(this);
    dialog.SetPassword(m_Password);
    // After a cancel m_Password keeps its old value, whatever was typed.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_Password = dialog.GetPassword();
    return true;
}

void CPassworteingabe::ResetToDefaults()
{
    m_Prompt = CString();
    m_Password = CString();
}
