/*
 * Moves a mail's three texts between an object, an archive and a modal dialog. Serialize puts a
 * schema number ahead of the strings, and Clone copies through an archive, so a new field that is
 * not stored and loaded there is lost in copies.
 */
#include "ui/CEMailDialog.h"

#include "files/ArchiveClone.h"
#include "platform/CArchive.h"
#include "ui/CEMailDialog_Dialog.h"

IMPLEMENT_SERIAL(CEMailDialog, CObject, 1)

void CEMailDialog::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        if (m_StoreSchema != 1)
            return;
        archive << 1 << m_Recipient << m_Subject << m_Text;
        return;
    }
    int schema = 0;
    archive >> schema;
    // With another number the read stops here and the three strings keep their values.
    if (schema != 1)
        return;
    archive >> m_Recipient >> m_Subject >> m_Text;
    if (GetKeepSchemaFlag())
        m_StoreSchema = 1;
}

void CEMailDialog::ResetToDefaults()
{
    m_Recipient = CString();
    m_Subject = CString();
    m_Text = CString();
    m_CurrentSchema = 1;
}

CEMailDialog* CEMailDialog::Clone() const
{
    return static_cast<CEMailDialog*>(CloneThroughArchive(this));
}

bool CEMailDialog::Edit(CEMailDialog* object)
{
    CEMailDialog_Dialog dialog(nullptr);
    dialog.SetObject(object);
    dialog.Create(CEMailDialog_Dialog::IDD, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    // Without an object the dialog still runs and Ok answers true, but the texts are dropped.
    if (object) {
        object->SetRecipient(dialog.GetRecipient());
        object->SetSubject(dialog.GetSubject());
        object->SetText(dialog.GetText());
    }
    return true;
}
