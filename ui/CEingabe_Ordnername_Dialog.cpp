/*
 * Builds a form with two fields in code and lets the path follow the name while the user types.
 * The object given by SetObject is only read here: its values pass into m_Name and m_Path, from
 * there into the fields, and on Ok back into the members. Writing them to the object is left to
 * the caller, so SetObject has to come before DoModal and the getters after it.
 */
#include "ui/CEingabe_Ordnername_Dialog.h"

#include "files/PathFunctions.h"
#include "ui/CDataExchange.h"
#include "ui/CEingabe_Ordnername.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/DataExchange.h"
#include "ui/DialogPlacement.h"
#include "ui/InputDialogParts.h"

#include <QLineEdit>
#include <QPushButton>

#include <atomic>

namespace {

// One flag for all instances of this dialog; OnSize hands it to the instance's own m_Sizer.
std::atomic_flag g_sizeBusy = ATOMIC_FLAG_INIT;

} // namespace

CEingabe_Ordnername_Dialog::CEingabe_Ordnername_Dialog(QWidget* parent) : CGDialogEx(IDD, parent)
{
    setWindowTitle("Ordnername");
}

void CEingabe_Ordnername_Dialog::InitValues()
{
    if (!m_Object)
        return;
    m_Name = m_Object->GetName();
    m_Path = m_Object->GetPath();
}

BOOL CEingabe_Ordnername_Dialog::OnInitDialog()
{
    // The members must hold the values before CGDialogEx::OnInitDialog loads the fields from them;
    // DoModal's own call of InitValues comes too late for that.
    InitValues();

    m_NameLabel = MakeDialogLabel(this, IDC_NAME_LABEL, "Bezeichner");
    m_NameEdit = new CNotifyChangeEdit(this);
    AttachDialogControl(this, m_NameEdit, IDC_NAME);
    m_PathLabel = MakeDialogLabel(this, IDC_PATH_LABEL, "Pfad");
    m_PathEdit = new CNotifyChangeEdit(this);
    // The path follows the name. Read-only rather than disabled: a click into it takes the focus, so
    // what is typed there can no longer land in the name; the grey of the dialog shows it is derived.
    m_PathEdit->SetReadOnly(true);
    m_PathEdit->SetBkColor(0xF0F0F0);
    AttachDialogControl(this, m_PathEdit, IDC_PATH);
    m_OkButton = MakeDialogButton(this, IDC_OK, "Ok", 12070);
    m_CancelButton = MakeDialogButton(this, IDC_ABBRECHEN, "Abbrechen", 12071);

    m_Layout.SetMargins(8, 8, 8, 8);
    auto* grid = new CGridLayout;
    grid->AddItem(new CLayoutDialogId(IDC_NAME_LABEL, 140, 200, 20, 20, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutWnd(m_NameEdit, 140, 9999, 20, 20, 0, 1.0, 1.0));
    grid->NewRow();
    grid->AddItem(new CLayoutDialogId(IDC_PATH_LABEL, 140, 200, 20, 20, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutWnd(m_PathEdit, 140, 9999, 20, 20, 0, 1.0, 1.0));
    grid->NewRow();
    m_Layout.AddItem(new CLayoutLayout(grid));
    m_Layout.AddItem(new CLayoutLayout(MakeButtonRow(IDC_OK, IDC_ABBRECHEN)));

    // Connected before the fields are loaded, so loading the name can already fill the path;
    // DoDataExchange loads the stored path after the name, and that text stays.
    connect(m_NameEdit->LineEdit(), &QLineEdit::textChanged, this, [this] { OnNameChanged(); });
    connect(m_OkButton, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });

    CGDialogEx::OnInitDialog();
    PlaceOverMainWindow(this);
    m_Sizer.SetInitialised();
    return TRUE;
}

void CEingabe_Ordnername_Dialog::OnNameChanged()
{
    m_PathEdit->SetText(MakeSafeName(m_NameEdit->GetWindowText()));
}

void CEingabe_Ordnername_Dialog::DoDataExchange(CDataExchange* dx)
{
    // Only posts size messages, on loading as well as on saving; the layout itself is computed
    // when they are delivered.
    OnCommand(ID_DIALOG_RELAYOUT);
    DDX_Text(dx, IDC_NAME, m_Name);
    DDX_Text(dx, IDC_PATH, m_Path);
}

void CEingabe_Ordnername_Dialog::OnSize(UINT type, int cx, int cy)
{
    m_Sizer.OnSize(this, &m_Layout, g_sizeBusy, type, cx, cy);
}
