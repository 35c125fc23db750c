/*
 * Builds the dialog's controls in code and stacks label, edit field and button row in a vertical
 * layout. The name travels from SetName through m_Name into the edit field and back by
 * DoDataExchange, and the caller fetches it with GetName after OK.
 */
#include "app/CNameDesOrdners_Dialog.h"

#include "ui/CDataExchange.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/DataExchange.h"
#include "ui/DialogPlacement.h"
#include "ui/InputDialogParts.h"

#include <QPushButton>

#include <atomic>

namespace {

// One flag for all instances of this dialog; OnSize passes it to the sizer.
std::atomic_flag g_sizeBusy = ATOMIC_FLAG_INIT;

constexpr int CancelButtonPicture = 566;

} // namespace

CNameDesOrdners_Dialog::CNameDesOrdners_Dialog(QWidget* parent) : CGDialogEx(IDD, parent)
{
    setWindowTitle("Ordnername");
}

BOOL CNameDesOrdners_Dialog::OnInitDialog()
{
    m_Label = MakeDialogLabel(this, IDC_LABEL, "  Name des neuen Ordners:");
    m_NameEdit = new CNotifyChangeEdit(this);
    m_NameEdit->setObjectName("CNameDesOrdners_NAME_DES_NEUEN_ORDNERS");
    AttachDialogControl(this, m_NameEdit, IDC_NAME);
    m_CancelButton = MakeDialogButton(this, IDC_ABBRECHEN, "Abbrechen", 0);
    SetButtonPicture(m_CancelButton, CancelButtonPicture);
    m_OkButton = MakeDialogButton(this, IDC_OK, "Ok", 0);

    m_Layout.SetMargins(8, 8, 8, 8);
    m_Layout.SetSpacing(4);
    m_Layout.AddItem(new CLayoutDialogId(IDC_LABEL, 200, 9999, 20, 20, 0, 1.0, 1.0));
    m_Layout.AddItem(new CLayoutWnd(m_NameEdit, 200, 9999, 20, 20, 0, 1.0, 1.0));
    m_Layout.AddItem(new CLayoutLayout(MakeButtonRow(IDC_OK, IDC_ABBRECHEN)));

    // Buttons, edit field and layout are complete before the base class initialises, so whatever
    // it sets off finds them in place.
    connect(m_OkButton, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });

    CGDialogEx::OnInitDialog();
    PlaceOverMainWindow(this);
    // Comes last, once the controls, the layout and the window position are settled.
    m_Sizer.SetInitialised();
    return TRUE;
}

void CNameDesOrdners_Dialog::DoDataExchange(CDataExchange* dx)
{
    OnCommand(ID_DIALOG_RELAYOUT);
    DDX_Text(dx, IDC_NAME, m_Name);
    // The edit field is null until OnInitDialog has made it, and an exchange before that must not
    // touch it.
    if (m_NameEdit)
        m_NameEdit->SetBkColor(FieldColor);
}

void CNameDesOrdners_Dialog::OnSize(UINT type, int cx, int cy)
{
    m_Sizer.OnSize(this, &m_Layout, g_sizeBusy, type, cx, cy);
}
