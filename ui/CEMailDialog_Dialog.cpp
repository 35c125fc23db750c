/*
 * Builds the e-mail form in code and carries its texts. InitValues copies them from the object
 * into the dialog's members, DoDataExchange moves them between the members and the edits, and the
 * caller fetches them from the members after Ok; the object itself is not written here.
 * OnInitDialog has to create the controls before the layout and the data exchange, which refer to
 * them by id or pointer.
 */
#include "ui/CEMailDialog_Dialog.h"

#include "ui/CDataExchange.h"
#include "ui/CEMailDialog.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CMemoEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/DataExchange.h"
#include "ui/DialogPlacement.h"
#include "ui/InputDialogParts.h"

#include <QPushButton>

#include <atomic>

namespace {

// One flag for all instances of this dialog, handed to the sizer on each size change.
std::atomic_flag g_sizeBusy = ATOMIC_FLAG_INIT;

} // namespace

CEMailDialog_Dialog::CEMailDialog_Dialog(QWidget* parent) : CGDialogEx(IDD, parent)
{
    setWindowTitle("E-Mail");
}

void CEMailDialog_Dialog::InitValues()
{
    // Without an object the members keep what the setters gave them.
    if (!m_Object)
        return;
    m_Recipient = m_Object->GetRecipient();
    m_Subject = m_Object->GetSubject();
    m_Text = m_Object->GetText();
}

BOOL CEMailDialog_Dialog::OnInitDialog()
{
    InitValues();

    m_RecipientLabel = MakeDialogLabel(this, IDC_AN_LABEL, "An");
    m_RecipientEdit = new CNotifyChangeEdit(this);
    AttachDialogControl(this, m_RecipientEdit, IDC_AN);
    m_SubjectLabel = MakeDialogLabel(this, IDC_BETREFF_LABEL, "Betreff");
    m_SubjectEdit = new CNotifyChangeEdit(this);
    AttachDialogControl(this, m_SubjectEdit, IDC_BETREFF);
    m_TextLabel = MakeDialogLabel(this, IDC_TEXT_LABEL, "Text");
    m_TextEdit = new CMemoEdit(this);
    AttachDialogControl(this, m_TextEdit, IDC_TEXT);
    m_OkButton = MakeDialogButton(this, IDC_OK, "Ok", 11501);
    m_CancelButton = MakeDialogButton(this, IDC_ABBRECHEN, "Abbrechen", 11502);

    m_Layout.SetMargins(8, 8, 8, 8);
    auto* grid = new CGridLayout;
    grid->AddItem(new CLayoutDialogId(IDC_AN_LABEL, 140, 140, 20, 20, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutWnd(m_RecipientEdit, 140, 9999, 20, 20, 0, 1.0, 1.0));
    grid->NewRow();
    grid->AddItem(new CLayoutDialogId(IDC_BETREFF_LABEL, 140, 140, 20, 20, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutWnd(m_SubjectEdit, 140, 9999, 20, 20, 0, 1.0, 1.0));
    grid->NewRow();
    grid->AddItem(new CLayoutDialogId(IDC_TEXT_LABEL, 140, 140, 20, 20, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutWnd(m_TextEdit, 200, 9999, 40, 400, 0, 1.0, 1.0));
    grid->NewRow();
    m_Layout.AddItem(new CLayoutLayout(grid));
    m_Layout.AddItem(new CLayoutLayout(MakeButtonRow(IDC_OK, IDC_ABBRECHEN)));

    // The buttons have ids 1006 and 1007 instead of the standard IDOK and IDCANCEL; these
    // connections lead their clicks to OnOK and OnCancel.
    connect(m_OkButton, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });

    CGDialogEx::OnInitDialog();
    PlaceOverMainWindow(this);
    // Comes last, when the controls, the layout and the position are all set.
    m_Sizer.SetInitialised();
    return TRUE;
}

void CEMailDialog_Dialog::DoDataExchange(CDataExchange* dx)
{
    // Runs on each exchange, in either direction, before the texts are moved.
    OnCommand(ID_DIALOG_RELAYOUT);
    DDX_Text(dx, IDC_AN, m_Recipient);
    DDX_Text(dx, IDC_BETREFF, m_Subject);
    DDX_Text(dx, IDC_TEXT, m_Text);
}

void CEMailDialog_Dialog::OnSize(UINT type, int cx, int cy)
{
    m_Sizer.OnSize(this, &m_Layout, g_sizeBusy, type, cx, cy);
}
