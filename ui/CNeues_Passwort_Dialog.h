#pragma once
// The new-password dialog: the password and its repetition in two masked fields; Ok with two
// different texts says so in the error window and keeps the dialog open.

#include "platform/CString.h"

#include <QDialog>

class CNeues_Passwort;
class CNotifyChangeEdit;
class QLabel;
class QPushButton;

class CNeues_Passwort_Dialog : public QDialog
{
public:
    enum : int
    {
        IDD = 10155,
        IDC_WIEDERHOLUNG_LABEL = 5500,
        IDC_WIEDERHOLUNG = 5501,
        IDC_PASSWORT_LABEL = 5502,
        IDC_PASSWORT = 5503
    };

    explicit CNeues_Passwort_Dialog(QWidget* parent = nullptr);

    CNeues_Passwort* GetObject() const { return m_Object; }
    void SetObject(CNeues_Passwort* object) { m_Object = object; }
    CString GetPassword() const { return m_Password; }
    void SetPassword(const CString& password) { m_Password = password; }
    CString GetRepetition() const { return m_Repetition; }
    void SetRepetition(const CString& repetition) { m_Repetition = repetition; }

    void UpdateData(bool save);
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CNeues_Passwort* m_Object = nullptr;
    int m_ControlsSetUp = 0;
    int m_Spare1 = 0;
    int m_Spare2 = 0;
    CString m_Password;
    CString m_Repetition;
    QLabel* m_PasswordLabel = nullptr;
    CNotifyChangeEdit* m_PasswordEdit = nullptr;
    QLabel* m_RepetitionLabel = nullptr;
    CNotifyChangeEdit* m_RepetitionEdit = nullptr;
    QPushButton* m_OkButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
};
