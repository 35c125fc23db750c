/*
 * Shows a web user in a form and writes the edits back. The data takes two steps: LoadFromEntry
 * and StoreToEntry move it between the user and the form's members, ExchangeControls between the
 * members and the edit fields. The password travels only towards the user. The form class object
 * is registered with the factory at static initialization, and CWebUser names the same object as
 * its form class.
 */
#include "projects/CWebUser_Dialog.h"

#include "folders/FormControls.h"
#include "projects/CWebUser.h"
#include "tree/FormViewFactory.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"

#include <atomic>

namespace {

CRuntimeClass g_FormClass{"CWebUser_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CWebUser_Dialog(parent); });
    return true;
}();

// One flag for the whole class: SizingFlag returns the same one for all forms of this kind.
std::atomic<bool> g_Sizing{false};

} // namespace

CRuntimeClass* WebUserFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CWebUser::GetFormClass()
{
    return WebUserFormClass();
}

CWebUser_Dialog::CWebUser_Dialog(QWidget* parent)
    : CWebFormView(Kind{TemplateId, TitleId, "FormCWebUser.htm"}, parent)
{
    // Qt's default tab order follows the order in which widgets are created, so the fields are
    // made in the order of the rows in AddRows.
    CTransparentStatic::CreateText(this, IDC_NACHNAME_LABEL, "Nachname", true);
    m_NachnameEdit = FormControl(new CNotifyChangeEdit(this), IDC_NACHNAME);
    CTransparentStatic::CreateText(this, IDC_VORNAME_LABEL, "Vorname", true);
    m_VornameEdit = FormControl(new CNotifyChangeEdit(this), IDC_VORNAME);
    CTransparentStatic::CreateText(this, IDC_ANMELDENAME_LABEL, "Anmeldename", true);
    m_AnmeldenameEdit = FormControl(new CNotifyChangeEdit(this), IDC_ANMELDENAME);
    CTransparentStatic::CreateText(this, IDC_PASSWORT_LABEL, "Passwort", true);
    m_PasswortEdit = FormControl(new CNotifyChangeEdit(this), IDC_PASSWORT);
    m_PasswortEdit->SetPasswordStyle(true);
    CTransparentStatic::CreateText(this, IDC_AUSLOGGEN_LABEL, "Automatisch ausloggen");
    m_AusloggenEdit = FormControl(new CNotifyChangeEdit(this), IDC_AUSLOGGEN, true);
}

CWebUser_Dialog::~CWebUser_Dialog() = default;

void CWebUser_Dialog::SetEntry(CTreeEntry* entry)
{
    // Set before the base class gets the entry, so that any call from there back into this form
    // already finds the new user. An entry of another class leaves the pointer null.
    m_User = dynamic_cast<CWebUser*>(entry);
    CWebFormView::SetEntry(entry);
}

void CWebUser_Dialog::LoadFromEntry()
{
    if (!IsValidPointer(m_User))
        return;
    m_Nachname = m_User->GetNachname();
    m_Vorname = m_User->GetVorname();
    m_Anmeldename = m_User->GetAnmeldename();
    // The stored password is never read into the form.
    m_Passwort.Empty();
    m_AutomatischAusloggen = m_User->GetAutomatischAusloggen();
}

void CWebUser_Dialog::StoreToEntry()
{
    CWebUser* user = m_User;
    if (!IsValidPointer(user))
        return;
    // Each field is compared first, so that saving an untouched form does not mark the entry as
    // changed. If only the first name went from \"Anna\" to \"Anne\", only SetVorname is called.
    if (m_Nachname != user->GetNachname()) {
        SetEntryChanged(1);
        user->SetNachname(m_Nachname);
    }
    if (m_Vorname != user->GetVorname()) {
        SetEntryChanged(1);
        user->SetVorname(m_Vorname);
    }
    if (m_Anmeldename != user->GetAnmeldename()) {
        SetEntryChanged(1);
        user->SetAnmeldename(m_Anmeldename);
    }
    // An empty field means no new password, so this form cannot remove one. After the hand-over
    // both the member and the edit field are emptied; text left in either could be stored as a new
    // password again at the next save.
    if (!m_Passwort.IsEmpty()) {
        SetEntryChanged(1);
        user->SetPasswort(m_Passwort);
        m_Passwort.Empty();
        m_PasswortEdit->SetWindowText(CString());
    }
    if (m_AutomatischAusloggen != user->GetAutomatischAusloggen()) {
        SetEntryChanged(1);
        user->SetAutomatischAusloggen(m_AutomatischAusloggen);
    }
    // Runs after the last field is stored, so the hook finds the user complete.
    if (GetEntryChanged())
        FormHook();
}

void CWebUser_Dialog::SetEditable(bool editable)
{
    for (CNotifyChangeEdit* edit :
         {m_NachnameEdit, m_VornameEdit, m_AnmeldenameEdit, m_PasswortEdit, m_AusloggenEdit})
        edit->SetReadOnly(!editable);
}

void CWebUser_Dialog::ExchangeControls(CDataExchange* dx)
{
    // The ids must be those the constructor gave the edit fields, since they are the only link
    // between a member and its control here.
    DDX_TextIfEmpty(dx, IDC_NACHNAME, m_Nachname);
    DDX_TextIfEmpty(dx, IDC_VORNAME, m_Vorname);
    DDX_TextIfEmpty(dx, IDC_ANMELDENAME, m_Anmeldename);
    DDX_TextIfEmpty(dx, IDC_PASSWORT, m_Passwort);
    DDX_Time(dx, IDC_AUSLOGGEN, m_AutomatischAusloggen);
}

void CWebUser_Dialog::AddRows(CGridLayout& grid)
{
    AddRow(grid, IDC_NACHNAME_LABEL, new CLayoutWnd(m_NachnameEdit, 140, 9999, 20, 20));
    AddRow(grid, IDC_VORNAME_LABEL, new CLayoutWnd(m_VornameEdit, 140, 9999, 20, 20));
    AddRow(grid, IDC_ANMELDENAME_LABEL, new CLayoutWnd(m_AnmeldenameEdit, 140, 9999, 20, 20));
    AddRow(grid, IDC_PASSWORT_LABEL, new CLayoutWnd(m_PasswortEdit, 140, 9999, 20, 20));
    AddRow(grid, IDC_AUSLOGGEN_LABEL, new CLayoutWnd(m_AusloggenEdit, 60, 60, 20, 20));
}

std::atomic<bool>& CWebUser_Dialog::SizingFlag()
{
    return g_Sizing;
}
