/*
 * Builds the prompt at a fixed size and moves the password between m_Password and the field
 * through UpdateData. The caller sets object and password before exec and fetches the password
 * afterwards; cancelling never copies the field back.
 */
#include "ui/CPassworteingabe_Dialog.h"

#include "platform/MessageBox.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CPassworteingabe.h"
#include "ui/DialogFont.h"
#include "ui/InputDialogParts.h"
#include "ui/WindowFunctions.h"

#include <QLabel>
#include <QPushButton>

CPassworteingabe_Dialog::CPassworteingabe_Dialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Passworteingabe");
    // The places of the dialog's template.
    setFixedSize(310, 92);
    m_PasswordLabel = new QLabel("  Passwort:", this);
    SetDlgCtrlID(m_PasswordLabel, IDC_PASSWORT_LABEL);
    m_PasswordLabel->setGeometry(8, 14, 100, 20);
    m_PasswordEdit = MakePasswordEdit(this, IDC_PASSWORT, "CPassworteingabe_PASSWORT");
    m_PasswordEdit->setGeometry(112, 12, 188, 22);
    m_OkButton = new QPushButton("OK", this);
    SetDlgCtrlID(m_OkButton, IDOK);
    m_OkButton->setGeometry(112, 54, 90, 28);
    m_OkButton->setDefault(true);
    m_CancelButton = new QPushButton("Abbrechen", this);
    SetDlgCtrlID(m_CancelButton, IDCANCEL);
    m_CancelButton->setGeometry(210, 54, 90, 28);
    connect(m_OkButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void CPassworteingabe_Dialog::showEvent(QShowEvent* event)
{
    // Only the first showing fills the field, so hiding and showing the dialog again keeps what
    // was typed.
    if (!m_ControlsSetUp)
        UpdateData(false);
    QDialog::showEvent(event);
}

void CPassworteingabe_Dialog::UpdateData(bool save)
{
    if (!m_ControlsSetUp) {
        m_ControlsSetUp = 1;
        for (int id : {int(IDC_PASSWORT_LABEL), int(IDC_PASSWORT), int(IDOK), int(IDCANCEL)})
            SetDlgItemScaledFont(this, id, false);
        SetButtonPicture(m_OkButton, 565);
        SetButtonPicture(m_CancelButton, 566);
        // The title waits until here because the object is set after construction; without one the
        // constructor's title stays.
        if (m_Object)
            setWindowTitle(m_Object->GetPrompt());
    }
    if (save)
        m_Password = m_PasswordEdit->GetWindowText();
    else
        m_PasswordEdit->SetWindowText(m_Password);
    m_PasswordEdit->SetBkColor(0xE1FFFF);
}

void CPassworteingabe_Dialog::accept()
{
    // The field is read before the base class ends exec, so that GetPassword gives the typed text
    // to the caller.
    UpdateData(true);
    QDialog::accept();
}
