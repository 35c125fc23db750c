/*
 * Builds a window with one text field and two buttons in code and carries a name from the object
 * into the field and back into m_Name. OnInitDialog first fetches the name, then makes the
 * controls, and only then fills the layout that refers to them. The object itself is never written
 * here; the caller takes the result from GetName.
 */
#include "ui/CNeuerName_Dialog.h"

#include "ui/CDataExchange.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CNeuerName.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/DataExchange.h"
#include "ui/DialogPlacement.h"
#include "ui/InputDialogParts.h"

#include <QPushButton>

#include <atomic>

namespace {

// Shared by all instances of this dialog, as it is passed to the sizer on each OnSize.
std::atomic_flag g_sizeBusy = ATOMIC_FLAG_INIT;

void WhiteFace(QPushButton* button)
{
    button->setStyleSheet("background-color: #ffffff;");
}

} // namespace

CNeuerName_Dialog::CNeuerName_Dialog(QWidget* parent) : CGDialogEx(IDD, parent)
{
    setWindowTitle("Neuer Name");
}

void CNeuerName_Dialog::InitValues()
{
    // Without an object, a name given through SetName stays as the proposal.
    if (m_Object)
        m_Name = m_Object->GetName();
}

BOOL CNeuerName_Dialog::OnInitDialog()
{
    InitValues();

    m_Layout.SetMargins(8, 8, 8, 8);
    m_NameLabel = MakeDialogLabel(this, IDC_NAME_LABEL, "Neuer Name");
    m_NameEdit = new CNotifyChangeEdit(this);
    AttachDialogControl(this, m_NameEdit, IDC_NAME);
    m_CancelButton = MakeDialogButton(this, IDC_ABBRECHEN, "Abbrechen", 11079);
    m_OkButton = MakeDialogButton(this, IDC_OK, "Ok", 11080);
    SetButtonPicture(m_CancelButton, 566);
    SetButtonPicture(m_OkButton, 565);
    WhiteFace(m_CancelButton);
    WhiteFace(m_OkButton);
    m_OkButton->setDefault(true);

    auto* grid = new CGridLayout;
    // The label is found by its id and the edit by its pointer, so both controls must have been
    // made before this point.
    grid->AddItem(new CLayoutDialogId(IDC_NAME_LABEL, 140, 140, 20, 20, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutWnd(m_NameEdit, 140, 9999, 20, 20, 0, 1.0, 1.0));
    grid->NewRow();
    m_Layout.AddItem(new CLayoutLayout(grid));
    m_Layout.AddItem(new CLayoutLayout(MakeButtonRow(IDC_ABBRECHEN, IDC_OK)));

    connect(m_OkButton, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });

    CGDialogEx::OnInitDialog();
    PlaceOverMainWindow(this);
    // Comes last, when the controls exist, the layout is filled and the window has been placed.
    m_Sizer.SetInitialised();
    return TRUE;
}

void CNeuerName_Dialog::DoDataExchange(CDataExchange* dx)
{
    // Sent on each exchange, in either direction, before the text is moved.
    OnCommand(ID_DIALOG_RELAYOUT);
    DDX_Text(dx, IDC_NAME, m_Name);
}

void CNeuerName_Dialog::OnSize(UINT type, int cx, int cy)
{
    m_Sizer.OnSize(this, &m_Layout, g_sizeBusy, type, cx, cy);
}
