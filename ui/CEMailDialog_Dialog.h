/*
 * Holds working copies of the three texts, so what the user types stays in the dialog until the
 * caller takes it through the getters after Ok. The object has to be set before the dialog is
 * initialised, because OnInitDialog fills the copies from it through InitValues.
 */
#pragma once
// The dialog that asks for the recipient, subject and text of an e-mail.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CGDialogEx.h"

class CEMailDialog;
class CMemoEdit;
class CNotifyChangeEdit;
class CTransparentStatic;
class QPushButton;

class CEMailDialog_Dialog : public CGDialogEx
{
public:
    // The numbers are unique within this dialog only; the file-name dialog also counts from 1000.
    enum : int
    {
        IDD = 11500,
        IDC_AN = 1000,
        IDC_AN_LABEL = 1001,
        IDC_BETREFF = 1002,
        IDC_BETREFF_LABEL = 1003,
        IDC_TEXT = 1004,
        IDC_TEXT_LABEL = 1005,
        IDC_OK = 1006,
        IDC_ABBRECHEN = 1007
    };

    explicit CEMailDialog_Dialog(QWidget* parent = nullptr);

    virtual CString GetRecipient() const { return m_Recipient; }
    virtual void SetRecipient(const CString& text) { m_Recipient = text; }
    virtual CString GetSubject() const { return m_Subject; }
    virtual void SetSubject(const CString& text) { m_Subject = text; }
    virtual CString GetText() const { return m_Text; }
    virtual void SetText(const CString& text) { m_Text = text; }
    virtual int GetSpare() const { return m_Spare; }
    virtual void SetSpare(int value) { m_Spare = value; }
    virtual CEMailDialog* GetObject() const { return m_Object; }
    // Keeps the pointer without owning it; the object has to be alive when InitValues reads it.
    virtual void SetObject(CEMailDialog* object) { m_Object = object; }

    void InitValues() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;

    CVerticalLayout& GetLayout() { return m_Layout; }

private:
    CString m_Recipient;
    CString m_Subject;
    CString m_Text;
    int m_Spare = 0;
    CEMailDialog* m_Object = nullptr;
    // The control pointers are null until OnInitDialog creates the controls. The edits are Qt
    // children of the dialog and are deleted with it.
    CTransparentStatic* m_RecipientLabel = nullptr;
    CNotifyChangeEdit* m_RecipientEdit = nullptr;
    CTransparentStatic* m_SubjectLabel = nullptr;
    CNotifyChangeEdit* m_SubjectEdit = nullptr;
    CTransparentStatic* m_TextLabel = nullptr;
    CMemoEdit* m_TextEdit = nullptr;
    QPushButton* m_OkButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
    CVerticalLayout m_Layout;
    CDialogLayoutSizer m_Sizer;
};
