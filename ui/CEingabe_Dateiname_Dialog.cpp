/*
 * Builds the file-name form in code and moves the name from the object into the dialog's member
 * and between that member and the edit. The caller takes the result from the member, as the object
 * is only read here. Controls come first in OnInitDialog, since the layout and the data exchange
 * look them up by id or pointer.
 */
#include "ui/CEingabe_Dateiname_Dialog.h"

#include "ui/CDataExchange.h"
#include "ui/CEingabe_Dateiname.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/DataExchange.h"
#include "ui/DialogPlacement.h"
#include "ui/InputDialogParts.h"

#include <QPushButton>

#include <atomic>

namespace {

// Shared by all instances of this dialog and separate from the e-mail dialog's flag.
std::atomic_flag g_sizeBusy = ATOMIC_FLAG_INIT;

} // namespace

CEingabe_Dateiname_Dialog::CEingabe_Dateiname_Dialog(QWidget* parent) : CGDialogEx(IDD, parent)
{
    setWindowTitle("Eingabe Dateiname");
}

void CEingabe_Dateiname_Dialog::InitValues()
{
    // A null object leaves a name set beforehand in place.
    if (m_Object)
        m_Name = m_Object->GetName();
}

BOOL CEingabe_Dateiname_Dialog::OnInitDialog()
{
    InitValues();

    m_NameLabel = MakeDialogLabel(this, IDC_NAME_LABEL, "Dateiname");
    m_NameEdit = new CNotifyChangeEdit(this);
    AttachDialogControl(this, m_NameEdit, IDC_NAME);
    m_OkButton = MakeDialogButton(this, IDC_OK, "Ok", 12064);
    m_CancelButton = MakeDialogButton(this, IDC_ABBRECHEN, "Abbrechen", 12065);

    auto* grid = new CGridLayout;
    grid->SetMargins(16, 16, 16, 16);
    grid->AddItem(new CLayoutDialogId(IDC_NAME_LABEL, 140, 140, 20, 20, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutWnd(m_NameEdit, 140, 9999, 20, 20, 0, 1.0, 1.0));
    grid->NewRow();
    m_Layout.AddItem(new CLayoutLayout(grid));
    m_Layout.AddItem(new CLayoutLayout(MakeButtonRow(IDC_OK, IDC_ABBRECHEN)));

    // Ids 1002 and 1003 are the dialog's own, so these clicks are connected to OnOK and OnCancel
    // explicitly.
    connect(m_OkButton, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });

    CGDialogEx::OnInitDialog();
    PlaceOverMainWindow(this);
    m_Sizer.SetInitialised();
    return TRUE;
}

void CEingabe_Dateiname_Dialog::DoDataExchange(CDataExchange* dx)
{
    // The relayout command comes before the name is moved, both on filling and on reading the
    // edit.
    OnCommand(ID_DIALOG_RELAYOUT);
    DDX_Text(dx, IDC_NAME, m_Name);
}

void CEingabe_Dateiname_Dialog::OnSize(UINT type, int cx, int cy)
{
    m_Sizer.OnSize(this, &m_Layout, g_sizeBusy, type, cx, cy);
}
