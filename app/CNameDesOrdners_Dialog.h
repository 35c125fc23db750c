/*
 * Carries one name between a caller and an edit field: SetName goes before DoModal, GetName after
 * it.
 */
#pragma once
// The dialog "Ordnername": asks for the name of a new parallel folder.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CGDialogEx.h"

class CNameDesOrdners;
class CNotifyChangeEdit;
class CTransparentStatic;
class QPushButton;

class CNameDesOrdners_Dialog : public CGDialogEx
{
public:
    enum : int
    {
        // The two button numbers equal the platform's IDOK and IDCANCEL.
        IDD = 1363,
        IDC_LABEL = 5500,
        IDC_NAME = 5501,
        IDC_OK = 1,
        IDC_ABBRECHEN = 2
    };
    // A COLORREF holds blue, green and red from the high byte down, so this is red 255, green 255,
    // blue 225: a pale yellow.
    static constexpr COLORREF FieldColor = 0xE1FFFF;

    explicit CNameDesOrdners_Dialog(QWidget* parent = nullptr);

    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& name) { m_Name = name; }
    virtual CNameDesOrdners* GetObject() const { return m_Object; }
    virtual void SetObject(CNameDesOrdners* object) { m_Object = object; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    CString m_Name;
    // Borrowed, not owned; CNameDesOrdners::Run passes itself and outlives the modal dialog.
    CNameDesOrdners* m_Object = nullptr;
    // The four control pointers stay null until OnInitDialog fills them.
    CTransparentStatic* m_Label = nullptr;
    CNotifyChangeEdit* m_NameEdit = nullptr;
    QPushButton* m_OkButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
    CVerticalLayout m_Layout;
    CDialogLayoutSizer m_Sizer;
};
