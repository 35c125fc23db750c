/*
 * Keeps the texts of the dialog apart from its controls, with DoDataExchange copying between the
 * two. The control pointers stay null until the first DoModal runs OnInitDialog. After that the
 * getters still answer the last exchanged texts, not what is being typed.
 */
#pragma once
// The dialog that asks for the name of a new sub-folder and shows the folder name made from it.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CGDialogEx.h"

class CEingabe_Ordnername;
class CNotifyChangeEdit;
class CTransparentStatic;
class QPushButton;

class CEingabe_Ordnername_Dialog : public CGDialogEx
{
public:
    // The layout items and DDX_Text refer to controls by these ids, so each id must be unique
    // within the dialog.
    enum : int
    {
        IDD = 12069,
        IDC_NAME = 1000,
        IDC_NAME_LABEL = 1001,
        IDC_PATH = 1002,
        IDC_PATH_LABEL = 1003,
        IDC_OK = 1004,
        IDC_ABBRECHEN = 1005
    };

    explicit CEingabe_Ordnername_Dialog(QWidget* parent = nullptr);

    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& name) { m_Name = name; }
    virtual CString GetPath() const { return m_Path; }
    virtual void SetPath(const CString& path) { m_Path = path; }
    virtual int GetSpare() const { return m_Spare; }
    virtual void SetSpare(int value) { m_Spare = value; }
    virtual CEingabe_Ordnername* GetObject() const { return m_Object; }
    virtual void SetObject(CEingabe_Ordnername* object) { m_Object = object; }

    void InitValues() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    // Each change of the name puts the safe folder name into the path field.
    void OnNameChanged();

    // Cancel does not save the fields, so both texts then stay as they were.
    CString m_Name;
    CString m_Path;
    int m_Spare = 0;
    // Not owned. With null, InitValues changes nothing and the values from SetName and SetPath are
    // shown.
    CEingabe_Ordnername* m_Object = nullptr;
    CTransparentStatic* m_NameLabel = nullptr;
    CNotifyChangeEdit* m_NameEdit = nullptr;
    CTransparentStatic* m_PathLabel = nullptr;
    CNotifyChangeEdit* m_PathEdit = nullptr;
    QPushButton* m_OkButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
    CVerticalLayout m_Layout;
    CDialogLayoutSizer m_Sizer;
};
