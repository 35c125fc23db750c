/*
 * Lends both password texts to a modal dialog, takes them back only when it is accepted, and
 * writes neither to an archive.
 */
#include "ui/CNeues_Passwort.h"

#include "platform/CArchive.h"
#include "ui/CNeues_Passwort_Dialog.h"

IMPLEMENT_SERIAL(CNeues_Passwort, CObject, 1)

void CNeues_Passwort::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
        return;
    int schema = 0;
    archive >> schema;
    if (archive.IsCopyArchive())
        ResetToDefaults();
}

bool CNeues_Passwort::Edit(QWidget* parent)
{
    CNeues_Passwort_Dialog dialog(parent);
    dialog.SetObject(this);
    dialog.SetPassword(m_Password);
    dialog.SetRepetition(m_Repetition);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after the dialog has found both texts equal, so the two members match from here
    // on.
    m_Password = dialog.GetPassword();
    m_Repetition = dialog.GetRepetition();
    return true;
}

void CNeues_Passwort::ResetToDefaults()
{
    m_Password = CString();
    m_Repetition = CString();
}
