/*
 * Builds the entry form for a CMappe and moves two texts between the binder and the edits. Data
 * travels in two steps: LoadFromEntry and ApplyToEntry copy between the binder and the form's
 * members, DoDataExchange copies between those members and the controls. The constructor creates
 * the controls, and BuildForm later places them in the layout. SetEntry has to come before a load
 * or an apply, since both work on the binder it stores.
 */
#include "folders/CMappe_Dialog.h"

#include "folders/CMappe.h"
#include "tree/FormViewFactory.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CMemoEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <atomic>

namespace {

CRuntimeClass g_FormClass{"CMappe_Dialog", 0, 0xFFFF, nullptr, nullptr};

// Runs during static initialization and ties the maker function to the address of g_FormClass.
// CMappe::GetFormClass returns that same address, which is how a binder leads to this form.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CMappe_Dialog(parent); });
    return true;
}();

std::atomic<bool> g_Sizing{false};

} // namespace

CRuntimeClass* MappeFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CMappe::GetFormClass()
{
    return MappeFormClass();
}

// The controls are created here rather than in BuildForm, so SetEditable and the data exchange
// have them from the start. Each has the form as its Qt parent, which deletes it, hence the
// defaulted destructor.
CMappe_Dialog::CMappe_Dialog(QWidget* parent)
    : CEntryForm(TemplateId, 12569, "FormCMappe.htm", g_Sizing, parent)
{
    CTransparentStatic::CreateText(this, IDC_BEZEICHNUNG_LABEL, "Bezeichnung");
    m_BezeichnungEdit = new CNotifyChangeEdit(this);
    SetDlgCtrlID(m_BezeichnungEdit, IDC_BEZEICHNUNG);
    CTransparentStatic::CreateText(this, IDC_KOMMENTAR_LABEL, "Kommentar");
    m_KommentarEdit = new CMemoEdit(this);
    SetDlgCtrlID(m_KommentarEdit, IDC_KOMMENTAR);
}

CMappe_Dialog::~CMappe_Dialog() = default;

void CMappe_Dialog::SetEntry(CTreeEntry* entry)
{
    // An entry of another class gives null here. The member is set before the base call, so
    // whatever the base runs already sees the new binder.
    m_Mappe = dynamic_cast<CMappe*>(entry);
    CTreeFormView::SetEntry(entry);
}

void CMappe_Dialog::LoadFromEntry()
{
    if (!IsValidPointer(m_Mappe))
        return;
    m_Bezeichnung = m_Mappe->GetBezeichnungText();
    m_Kommentar = m_Mappe->GetKommentar();
}

void CMappe_Dialog::ApplyToEntry()
{
    CMappe* binder = m_Mappe;
    if (!IsValidPointer(binder))
        return;
    if (m_Bezeichnung != binder->GetBezeichnungText()) {
        SetEntryChanged(1);
        binder->SetBezeichnungText(m_Bezeichnung);
    }
    if (m_Kommentar != binder->GetKommentar()) {
        SetEntryChanged(1);
        binder->SetKommentar(m_Kommentar);
    }
    // Example: if only the comment was edited, the first comparison is skipped, the second sets
    // the flag, and the form is recalculated once for both texts.
    if (GetEntryChanged())
        RecalculateForm();
}

void CMappe_Dialog::SetEditable(bool editable)
{
    m_BezeichnungEdit->SetReadOnly(!editable);
    m_KommentarEdit->SetReadOnly(!editable);
}

void CMappe_Dialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_BEZEICHNUNG, m_Bezeichnung);
    DDX_Text(dx, IDC_KOMMENTAR, m_Kommentar);
}

void CMappe_Dialog::BuildForm()
{
    m_Layout.SetMargins(8, 0, 8, 0);
    m_Layout.AddItem(new CLayoutSpace(48));
    auto* grid = new CGridLayout;
    grid->AddItem(new CLayoutDialogId(IDC_BEZEICHNUNG_LABEL, 140, 200, 20, 20));
    grid->AddItem(new CLayoutWnd(m_BezeichnungEdit, 140, 9999, 20, 20));
    grid->NewRow();
    grid->AddItem(new CLayoutDialogId(IDC_KOMMENTAR_LABEL, 140, 200, 20, 20));
    grid->AddItem(new CLayoutWnd(m_KommentarEdit, 140, 9999, 140, 9999));
    m_Layout.AddItem(new CLayoutLayout(grid));
    m_Layout.AddItem(new CLayoutStretch);
    for (int id :
         {int(IDC_BEZEICHNUNG_LABEL), int(IDC_BEZEICHNUNG), int(IDC_KOMMENTAR_LABEL), int(IDC_KOMMENTAR)})
        SetDlgItemScaledFont(this, id, false);
}
