#pragma once
// The form of a web session: document, session id, the user (chosen from the project's web users or
// typed by hand) and the time of the last access. The user field writes into the session at once: on
// a pick from its list and when it loses the focus.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "projects/CWebFormView.h"

#include <QComboBox>

#include <functional>

class CDateTimeEdit;
class CNotifyChangeEdit;
class CWebSession;

// The user field: a combo box with an edit field that reports when its list is about to open.
class CWebUserComboBox : public QComboBox
{
public:
    explicit CWebUserComboBox(QWidget* parent = nullptr);
    void SetDropDownHandler(std::function<void()> handler) { m_DropDown = std::move(handler); }
    void showPopup() override;

private:
    std::function<void()> m_DropDown;
};

class CWebSession_Dialog : public CWebFormView
{
public:
    static constexpr UINT TemplateId = 19135;
    static constexpr UINT TitleId = 19136;
    enum : int
    {
        IDC_DOKUMENT = 1000,
        IDC_DOKUMENT_LABEL = 1001,
        IDC_SESSIONKENNUNG = 1002,
        IDC_SESSIONKENNUNG_LABEL = 1003,
        IDC_BENUTZER = 1004,
        IDC_BENUTZER_LABEL = 1005,
        IDC_LETZTERZUGRIFF = 1006,
        IDC_LETZTERZUGRIFF_LABEL = 1007
    };

    explicit CWebSession_Dialog(QWidget* parent = nullptr);
    ~CWebSession_Dialog() override;

    void SetEntry(CTreeEntry* entry) override;
    void LoadFromEntry() override;
    void StoreToEntry() override;
    void SetEditable(bool editable) override;
    // A pick from the user list is taken over before the command goes on.
    BOOL OnCommand(UINT id, LPARAM lParam) override;

    // The list: the login names of the project's users, each once, in tree order.
    virtual void FillUserList();
    // The list keeps the names that contain the field's text, ignoring case (all of them when empty).
    virtual void OnUserEditChange();
    virtual void OnUserDropDown();
    // The typed text goes into the session, whose link to a user is cleared.
    virtual void OnUserKillFocus();

    virtual CString GetDokument() const { return m_Dokument; }
    virtual void SetDokument(const CString& text) { m_Dokument = text; }
    virtual CString GetSessionkennung() const { return m_Sessionkennung; }
    virtual void SetSessionkennung(const CString& text) { m_Sessionkennung = text; }
    virtual CString GetBenutzer() const { return m_Benutzer; }
    virtual void SetBenutzer(const CString& text) { m_Benutzer = text; }
    virtual COleDateTime GetLetzterZugriff() const { return m_LetzterZugriff; }
    virtual void SetLetzterZugriff(const COleDateTime& date) { m_LetzterZugriff = date; }
    virtual CWebSession* GetWebSession() const { return m_Session; }
    virtual void SetWebSession(CWebSession* session) { m_Session = session; }

    QComboBox* UserField() const { return m_UserCombo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The user list is filled before the rows are laid out.
    void AddRows(CGridLayout& grid) override;
    void ExchangeControls(CDataExchange* dx) override;
    std::atomic<bool>& SizingFlag() override;

private:
    void TakeOverUserPick();

    CString m_Dokument;
    CString m_Sessionkennung;
    CString m_Benutzer;
    COleDateTime m_LetzterZugriff;
    CWebSession* m_Session = nullptr;
    CNotifyChangeEdit* m_DokumentEdit = nullptr;
    CNotifyChangeEdit* m_SessionkennungEdit = nullptr;
    CWebUserComboBox* m_UserCombo = nullptr;
    int m_LastUserIndex = 0;
    CDateTimeEdit* m_LetzterZugriffEdit = nullptr;
};

// The form class web sessions name; the form is made through the form factory.
CRuntimeClass* WebSessionFormClass();
