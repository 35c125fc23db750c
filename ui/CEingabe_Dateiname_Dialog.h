/*
 * Keeps the name as a working copy that the caller reads after Ok. The object has to be set before
 * initialisation, when InitValues takes the starting name from it; without one, a name given
 * through SetName is the starting value.
 */
#pragma once
// The dialog that asks for a document file name.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CGDialogEx.h"

class CEingabe_Dateiname;
class CNotifyChangeEdit;
class CTransparentStatic;
class QPushButton;

class CEingabe_Dateiname_Dialog : public CGDialogEx
{
public:
    // Control ids count within this dialog; 1002 is the Ok button here but an edit in the e-mail
    // dialog.
    enum : int
    {
        IDD = 12063,
        IDC_NAME = 1000,
        IDC_NAME_LABEL = 1001,
        IDC_OK = 1002,
        IDC_ABBRECHEN = 1003
    };

    explicit CEingabe_Dateiname_Dialog(QWidget* parent = nullptr);

    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& name) { m_Name = name; }
    virtual int GetSpare() const { return m_Spare; }
    virtual void SetSpare(int value) { m_Spare = value; }
    virtual CEingabe_Dateiname* GetObject() const { return m_Object; }
    // Not owned; the object must be alive when InitValues reads it.
    virtual void SetObject(CEingabe_Dateiname* object) { m_Object = object; }

    void InitValues() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    CString m_Name;
    int m_Spare = 0;
    CEingabe_Dateiname* m_Object = nullptr;
    // Null until OnInitDialog has created the controls.
    CTransparentStatic* m_NameLabel = nullptr;
    CNotifyChangeEdit* m_NameEdit = nullptr;
    QPushButton* m_OkButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
    CVerticalLayout m_Layout;
    CDialogLayoutSizer m_Sizer;
};
