#pragma once
// The form of a web user: surname, first name, login name, password and the automatic log-out time.
// The password field is masked and never shows the stored value: it starts empty, a text typed into
// it replaces the password (the user keeps only its hash), and an empty field keeps the password.

#include "platform/CString.h"
#include "projects/CWebFormView.h"

class CNotifyChangeEdit;
class CWebUser;

class CWebUser_Dialog : public CWebFormView
{
public:
    static constexpr UINT TemplateId = 19111;
    static constexpr UINT TitleId = 19112;
    enum : int
    {
        IDC_NACHNAME = 1000,
        IDC_NACHNAME_LABEL = 1001,
        IDC_VORNAME = 1002,
        IDC_VORNAME_LABEL = 1003,
        IDC_ANMELDENAME = 1004,
        IDC_ANMELDENAME_LABEL = 1005,
        IDC_PASSWORT = 1006,
        IDC_PASSWORT_LABEL = 1007,
        IDC_AUSLOGGEN = 1008,
        IDC_AUSLOGGEN_LABEL = 1009
    };

    explicit CWebUser_Dialog(QWidget* parent = nullptr);
    ~CWebUser_Dialog() override;

    void SetEntry(CTreeEntry* entry) override;
    void LoadFromEntry() override;
    void StoreToEntry() override;
    void SetEditable(bool editable) override;

    virtual CString GetNachname() const { return m_Nachname; }
    virtual void SetNachname(const CString& text) { m_Nachname = text; }
    virtual CString GetVorname() const { return m_Vorname; }
    virtual void SetVorname(const CString& text) { m_Vorname = text; }
    virtual CString GetAnmeldename() const { return m_Anmeldename; }
    virtual void SetAnmeldename(const CString& text) { m_Anmeldename = text; }
    // The clear text typed since the last save; empty otherwise.
    virtual CString GetPasswort() const { return m_Passwort; }
    virtual void SetPasswort(const CString& text) { m_Passwort = text; }
    virtual CString GetAutomatischAusloggen() const { return m_AutomatischAusloggen; }
    virtual void SetAutomatischAusloggen(const CString& text) { m_AutomatischAusloggen = text; }
    virtual CWebUser* GetWebUser() const { return m_User; }
    virtual void SetWebUser(CWebUser* user) { m_User = user; }

protected:
    void AddRows(CGridLayout& grid) override;
    void ExchangeControls(CDataExchange* dx) override;
    std::atomic<bool>& SizingFlag() override;

private:
    CString m_Nachname;
    CString m_Vorname;
    CString m_Anmeldename;
    CString m_Passwort;
    CString m_AutomatischAusloggen;
    CWebUser* m_User = nullptr;
    CNotifyChangeEdit* m_NachnameEdit = nullptr;
    CNotifyChangeEdit* m_VornameEdit = nullptr;
    CNotifyChangeEdit* m_AnmeldenameEdit = nullptr;
    CNotifyChangeEdit* m_PasswortEdit = nullptr;
    CNotifyChangeEdit* m_AusloggenEdit = nullptr;
};

// The form class web users name; the form is made through the form factory.
CRuntimeClass* WebUserFormClass();
