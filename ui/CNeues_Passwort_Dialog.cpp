/*
 * Places two password fields and two buttons at fixed positions and moves the texts between fields
 * and members through UpdateData. The setters change only the members; the first show copies these
 * into the fields, and accept copies the fields back before it compares them. The getters
 * therefore give the typed texts only after an attempt to accept.
 */
#include "ui/CNeues_Passwort_Dialog.h"

#include "platform/MessageBox.h"
#include "text/ResourceText.h"
#include "ui/CFehlerFenster_Dialog.h"
#include "ui/CNeues_Passwort.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/DialogFont.h"
#include "ui/InputDialogParts.h"
#include "ui/WindowFunctions.h"

#include <QLabel>
#include <QPushButton>

CNeues_Passwort_Dialog::CNeues_Passwort_Dialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Neues Passwort");
    // The places of the dialog's template.
    setFixedSize(340, 120);
    m_PasswordLabel = new QLabel("  Paßwort:", this);
    SetDlgCtrlID(m_PasswordLabel, IDC_PASSWORT_LABEL);
    m_PasswordLabel->setGeometry(8, 14, 140, 20);
    m_PasswordEdit = MakePasswordEdit(this, IDC_PASSWORT, "CNeues_Passwort_PASSWORT");
    m_PasswordEdit->setGeometry(152, 12, 178, 22);
    m_RepetitionLabel = new QLabel("  Paßwortwiederholung:", this);
    SetDlgCtrlID(m_RepetitionLabel, IDC_WIEDERHOLUNG_LABEL);
    m_RepetitionLabel->setGeometry(8, 44, 140, 20);
    m_RepetitionEdit = MakePasswordEdit(this, IDC_WIEDERHOLUNG, "CNeues_Passwort_PASSWORTWIEDERHOLUNG");
    m_RepetitionEdit->setGeometry(152, 42, 178, 22);
    m_OkButton = new QPushButton("OK", this);
    SetDlgCtrlID(m_OkButton, IDOK);
    m_OkButton->setGeometry(142, 82, 90, 28);
    m_OkButton->setDefault(true);
    m_CancelButton = new QPushButton("Abbrechen", this);
    SetDlgCtrlID(m_CancelButton, IDCANCEL);
    m_CancelButton->setGeometry(240, 82, 90, 28);
    // accept() is virtual, so the button goes through the comparison below, while reject() closes
    // without reading the fields.
    connect(m_OkButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void CNeues_Passwort_Dialog::showEvent(QShowEvent* event)
{
    // A show event can come more than once; without this test a later one would overwrite typed
    // text with the old members.
    if (!m_ControlsSetUp)
        UpdateData(false);
    QDialog::showEvent(event);
}

void CNeues_Passwort_Dialog::UpdateData(bool save)
{
    // Done once, by whichever call comes first. The fonts are set by control id, so the
    // constructor must have given the ids before.
    if (!m_ControlsSetUp) {
        m_ControlsSetUp = 1;
        for (int id : {int(IDC_PASSWORT_LABEL), int(IDC_PASSWORT), int(IDC_WIEDERHOLUNG_LABEL),
                       int(IDC_WIEDERHOLUNG), int(IDOK), int(IDCANCEL)})
            SetDlgItemScaledFont(this, id, false);
        SetButtonPicture(m_OkButton, 565);
        SetButtonPicture(m_CancelButton, 566);
    }
    if (save) {
        m_Password = m_PasswordEdit->GetWindowText();
        m_Repetition = m_RepetitionEdit->GetWindowText();
    } else {
        m_PasswordEdit->SetWindowText(m_Password);
        m_RepetitionEdit->SetWindowText(m_Repetition);
    }
    m_PasswordEdit->SetBkColor(0xE1FFFF);
    m_RepetitionEdit->SetBkColor(0xE1FFFF);
}

void CNeues_Passwort_Dialog::accept()
{
    UpdateData(true);
    // Two empty texts count as equal and are accepted. With "abc" and "abd" the method returns
    // without the base call, so exec() goes on and the fields keep their text.
    if (m_Password != m_Repetition) {
        ShowErrorWindow(CString(), LoadResString(10156), 0);
        return;
    }
    QDialog::accept();
}
