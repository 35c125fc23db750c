/*
 * Edits a single name: it is copied from the entry to m_Name, exchanged with the field and written
 * back when it differs. The entry is reached through hooks of the derived form, so SetEntry binds
 * the typed pointer before the base class gets the entry.
 */
#include "projects/CWebNameDialog.h"

#include "folders/FormControls.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"

CWebNameDialog::CWebNameDialog(const Kind& kind, QWidget* parent) : CWebFormView(kind, parent)
{
    CTransparentStatic::CreateText(this, IDC_NAME_LABEL, "Name", true);
    m_NameEdit = FormControl(new CNotifyChangeEdit(this), IDC_NAME);
}

CWebNameDialog::~CWebNameDialog() = default;

void CWebNameDialog::SetEntry(CTreeEntry* entry)
{
    BindEntry(entry);
    CWebFormView::SetEntry(entry);
}

void CWebNameDialog::LoadFromEntry()
{
    if (!HasTypedEntry())
        return;
    m_Name = GetEntryName();
}

void CWebNameDialog::StoreToEntry()
{
    if (!HasTypedEntry())
        return;
    // Comparing first keeps an unchanged name from marking the entry as changed.
    if (m_Name != GetEntryName()) {
        SetEntryChanged(1);
        SetEntryName(m_Name);
    }
    // The flag may already be set by an earlier change.
    if (GetEntryChanged())
        FormHook();
}

void CWebNameDialog::SetEditable(bool editable)
{
    m_NameEdit->SetReadOnly(!editable);
}

void CWebNameDialog::AddRows(CGridLayout& grid)
{
    AddRow(grid, IDC_NAME_LABEL, new CLayoutWnd(m_NameEdit, 140, 9999, 20, 20));
}

void CWebNameDialog::ExchangeControls(CDataExchange* dx)
{
    DDX_TextIfEmpty(dx, IDC_NAME, m_Name);
}
