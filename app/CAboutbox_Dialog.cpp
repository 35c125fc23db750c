/*
 * Builds the about box in code: OnInitDialog creates the controls, describes their arrangement in
 * m_Layout and enables resizing last. DoDataExchange moves the two texts between members and
 * fields, and OnSize leaves the arranging to m_Sizer.
 */
#include "app/CAboutbox_Dialog.h"

#include "ui/CDataExchange.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/DataExchange.h"
#include "ui/DialogPlacement.h"
#include "ui/InputDialogParts.h"

#include <QPushButton>

#include <atomic>

namespace {

// One flag for all instances of this dialog, handed to the sizer with each size message.
std::atomic_flag g_sizeBusy = ATOMIC_FLAG_INIT;

constexpr int OkButtonPicture = 565;

// The Qt parent owns the field, so the members that keep the pointer must not delete it.
CNotifyChangeEdit* MakeField(QWidget* dialog, int controlId, const char* controlKey)
{
    auto* edit = new CNotifyChangeEdit(dialog);
    edit->setObjectName(controlKey);
    AttachDialogControl(dialog, edit, controlId);
    return edit;
}

} // namespace

CAboutbox_Dialog::CAboutbox_Dialog(QWidget* parent) : CGDialogEx(IDD, parent)
{
    setWindowTitle("Über...");
}

BOOL CAboutbox_Dialog::OnInitDialog()
{
    m_Title = MakeDialogLabel(this, IDC_TITLE, " VELK-Dokumentenverwaltung");
    m_VersionEdit = MakeField(this, IDC_VERSION, "CAboutbox_VERSION");
    m_DatumEdit = MakeField(this, IDC_DATUM, "CAboutbox_DATUM");
    m_OkButton = MakeDialogButton(this, IDC_OK, "OK", 0);
    SetButtonPicture(m_OkButton, OkButtonPicture);

    m_Layout.SetMargins(8, 8, 8, 8);
    m_Layout.SetSpacing(4);
    m_Layout.AddItem(new CLayoutDialogId(IDC_TITLE, 200, 9999, 20, 20, 0, 1.0, 1.0));
    m_Layout.AddItem(new CLayoutWnd(m_VersionEdit, 200, 9999, 20, 20, 0, 1.0, 1.0));
    m_Layout.AddItem(new CLayoutWnd(m_DatumEdit, 200, 9999, 20, 20, 0, 1.0, 1.0));
    // The stretch stands before the button and takes the spare width, which pushes OK to the right
    // edge.
    auto* row = new CHorizontalLayout;
    row->AddItem(new CLayoutStretch);
    row->AddItem(new CLayoutDialogId(IDC_OK, 80, 120, 24, 24, 0, 1.0, 1.0));
    m_Layout.AddItem(new CLayoutLayout(row));

    connect(m_OkButton, &QPushButton::clicked, this, [this] { OnOK(); });

    CGDialogEx::OnInitDialog();
    PlaceOverMainWindow(this);
    // Comes after the controls and the layout exist, because the sizer works on both.
    m_Sizer.SetInitialised();
    return TRUE;
}

void CAboutbox_Dialog::DoDataExchange(CDataExchange* dx)
{
    OnCommand(ID_DIALOG_RELAYOUT);
    DDX_TextIfEmpty(dx, IDC_VERSION, m_Version);
    DDX_TextIfEmpty(dx, IDC_DATUM, m_Datum);
    // The null test lets an exchange run before OnInitDialog has created the fields.
    for (CNotifyChangeEdit* edit : {m_VersionEdit, m_DatumEdit})
        if (edit)
            edit->SetBkColor(FieldColor);
}

void CAboutbox_Dialog::OnSize(UINT type, int cx, int cy)
{
    m_Sizer.OnSize(this, &m_Layout, g_sizeBusy, type, cx, cy);
}
