#pragma once
// The password prompt: one masked field under the object's prompt as title.

#include "platform/CString.h"

#include <QDialog>

class CNotifyChangeEdit;
class CPassworteingabe;
class QLabel;
class QPushButton;

class CPassworteingabe_Dialog : public QDialog
{
public:
    enum : int
    {
        IDD = 10154,
        IDC_PASSWORT_LABEL = 5500,
        IDC_PASSWORT = 5501
    };

    explicit CPassworteingabe_Dialog(QWidget* parent = nullptr);

    CPassworteingabe* GetObject() const { return m_Object; }
    void SetObject(CPassworteingabe* object) { m_Object = object; }
    CString GetPassword() const { return m_Password; }
    void SetPassword(const CString& password) { m_Password = password; }

    // Saves (true) or shows (false) the texts; the first call sets the controls up.
    void UpdateData(bool save);
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPassworteingabe* m_Object = nullptr;
    int m_ControlsSetUp = 0;
    int m_Spare1 = 0;
    int m_Spare2 = 0;
    CString m_Password;
    QLabel* m_PasswordLabel = nullptr;
    CNotifyChangeEdit* m_PasswordEdit = nullptr;
    QPushButton* m_OkButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
};
