/*
 * Lets the user edit a copy of the given copy parameters and writes them back only on Ok.
 * ShowCopyParameterDialog drives the sequence: the constructor keeps the parameter pointer,
 * OnInitDialog copies its values into the dialog's fields and builds the controls, DoDataExchange
 * carries values between fields and controls, and after the modal loop the function reads the
 * fields through the getters. The layout is filled once and then handed to the sizer on each size
 * message.
 */
#include "panes/CCopyParameter_Dialog.h"

#include "panes/CCopyParameter.h"
#include "platform/MessageBox.h"
#include "ui/CCheckBox.h"
#include "ui/CDataExchange.h"
#include "ui/CDirectorySelection.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/ControlCreation.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/DialogPlacement.h"
#include "ui/InputDialogParts.h"
#include "ui/WindowFunctions.h"

#include <QPushButton>

#include <atomic>

namespace {

// One flag serves every instance of the dialog; an atomic_flag cannot be copied, so the sizer
// works on this very object.
std::atomic_flag g_sizeBusy = ATOMIC_FLAG_INIT;

} // namespace

CCopyParameter_Dialog::CCopyParameter_Dialog(CCopyParameter* parameter, QWidget* parent)
    : CGDialogEx(IDD, parent), m_Parameter(parameter)
{
    setWindowTitle("Kopierparameter");
}

void CCopyParameter_Dialog::InitValues()
{
    // Without a parameter the fields keep their defaults, an empty directory and 0.
    if (!m_Parameter)
        return;
    m_Directory = m_Parameter->GetDirectory();
    m_CopyRelated = m_Parameter->GetCopyRelated();
}

BOOL CCopyParameter_Dialog::OnInitDialog()
{
    // Comes before the base class's OnInitDialog, as do the controls: the exchange needs the
    // values in the fields and the controls under their ids.
    InitValues();

    m_Layout.SetMargins(8, 8, 8, 8);
    MakeDialogLabel(this, IDC_VERZEICHNIS_LABEL, "Verzeichnis");
    m_DirectoryEdit = new CNotifyChangeEdit(this);
    AttachDialogControl(this, m_DirectoryEdit, IDC_VERZEICHNIS);
    SetDlgItemScaledFont(this, IDC_VERZEICHNIS, true);
    QPushButton* browse = CreateFlatButton(this, IDC_DURCHSUCHEN, "...");
    m_CopyRelatedBox = new CCheckBox(this);
    m_CopyRelatedBox->setText("Zusammenhängende Dokumente vollständig kopieren");
    AttachDialogControl(this, m_CopyRelatedBox, IDC_COPY_RELATED);
    QPushButton* cancel = MakeDialogButton(this, IDC_ABBRECHEN, "Abbrechen", 0);
    QPushButton* ok = MakeDialogButton(this, IDC_OK, "Ok", 0);
    ok->setDefault(true);
    for (int id : {int(IDC_VERZEICHNIS_LABEL), int(IDC_DURCHSUCHEN), int(IDC_COPY_RELATED),
                   int(IDC_ABBRECHEN), int(IDC_OK)})
        SetDlgItemScaledFont(this, id, false);

    auto* grid = new CGridLayout;
    grid->AddItem(new CLayoutDialogId(IDC_VERZEICHNIS_LABEL, 140, 140, 20, 20, 0, 1.0, 1.0));
    auto* directoryRow = new CHorizontalLayout;
    directoryRow->AddItem(new CLayoutWnd(m_DirectoryEdit, 140, 9999, 20, 20, 0, 1.0, 1.0));
    directoryRow->AddItem(new CLayoutWnd(browse, 18, 24, 18, 18, 0, 1.0, 1.0));
    grid->AddItem(new CLayoutLayout(directoryRow));
    grid->NewRow();
    grid->AddItem(new CLayoutWnd(m_CopyRelatedBox, 140, 9999, 20, 20, 0, 1.0, 1.0));
    grid->NewRow();
    m_Layout.AddItem(new CLayoutLayout(grid));
    m_Layout.AddItem(new CLayoutSpace(12));
    m_Layout.AddItem(new CLayoutLayout(MakeButtonRow(IDC_ABBRECHEN, IDC_OK)));

    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    CGDialogEx::OnInitDialog();
    PlaceOverMainWindow(this);
    // Comes last, when the layout is filled and the dialog has its place.
    m_Sizer.SetInitialised();
    return TRUE;
}

void CCopyParameter_Dialog::DoDataExchange(CDataExchange* dx)
{
    // The relayout command goes out on each exchange, in either direction, before the values move.
    OnCommand(ID_DIALOG_RELAYOUT);
    DDX_TextIfEmpty(dx, IDC_VERZEICHNIS, m_Directory);
    DDX_Check(dx, IDC_COPY_RELATED, m_CopyRelated);
}

void CCopyParameter_Dialog::OnSize(UINT type, int cx, int cy)
{
    m_Sizer.OnSize(this, &m_Layout, g_sizeBusy, type, cx, cy);
}

void CCopyParameter_Dialog::Browse()
{
    CDirectorySelection selection(m_DirectoryEdit, "Verzeichnis");
    selection.Browse();
}

bool ShowCopyParameterDialog(CCopyParameter* parameter)
{
    if (!parameter)
        return false;
    CCopyParameter_Dialog dialog(parameter, GetMainWindow());
    dialog.Create(CCopyParameter_Dialog::IDD, GetMainWindow());
    // An answer other than Ok leaves the parameter untouched, and the caller takes false as the
    // sign not to save or copy.
    if (dialog.DoModal() != IDOK)
        return false;
    parameter->SetDirectory(CDirectory(dialog.GetDirectoryText()));
    parameter->SetCopyRelated(dialog.GetCopyRelated());
    return true;
}
