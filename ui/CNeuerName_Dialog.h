/*
 * Keeps the entered name in the dialog, apart from the object it came from, so that a cancelled
 * dialog leaves the object unchanged. SetObject has to be called before the dialog starts up,
 * because the name is fetched from the object at that point.
 */
#pragma once
// The dialog "Neuer Name" that asks for the name of a new document.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CGDialogEx.h"

class CNeuerName;
class CNotifyChangeEdit;
class CTransparentStatic;
class QPushButton;

class CNeuerName_Dialog : public CGDialogEx
{
public:
    enum : int
    {
        IDD = 11078,
        IDC_NAME = 1000,
        IDC_NAME_LABEL = 1001,
        IDC_ABBRECHEN = 1002,
        IDC_OK = 1003
    };

    explicit CNeuerName_Dialog(QWidget* parent = nullptr);

    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& name) { m_Name = name; }
    virtual CNeuerName* GetObject() const { return m_Object; }
    virtual void SetObject(CNeuerName* object) { m_Object = object; }

    void InitValues() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;
    CVerticalLayout& GetLayout() { return m_Layout; }

private:
    CString m_Name;
    // Not owned, and may be null; it must stay alive until InitValues has read it.
    CNeuerName* m_Object = nullptr;
    // This and the other control pointers are null until OnInitDialog has run.
    CTransparentStatic* m_NameLabel = nullptr;
    CNotifyChangeEdit* m_NameEdit = nullptr;
    QPushButton* m_CancelButton = nullptr;
    QPushButton* m_OkButton = nullptr;
    // Filled once in OnInitDialog, then handed to m_Sizer at each size change.
    CVerticalLayout m_Layout;
    CDialogLayoutSizer m_Sizer;
};
