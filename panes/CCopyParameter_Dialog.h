#pragma once
// The dialog "Kopierparameter": the target directory (typed or picked) and whether related documents
// are copied completely.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CGDialogEx.h"

class CCheckBox;
class CCopyParameter;
class CNotifyChangeEdit;
class QPushButton;

class CCopyParameter_Dialog : public CGDialogEx
{
public:
    enum : int
    {
        IDD = 11025,
        IDC_VERZEICHNIS_LABEL = 1000,
        IDC_VERZEICHNIS = 1001,
        IDC_DURCHSUCHEN = 1002,
        IDC_COPY_RELATED = 1003,
        IDC_ABBRECHEN = 1004,
        IDC_OK = 1005
    };

    explicit CCopyParameter_Dialog(CCopyParameter* parameter, QWidget* parent = nullptr);

    virtual CString GetDirectoryText() const { return m_Directory; }
    virtual int GetCopyRelated() const { return m_CopyRelated; }

    void InitValues() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void Browse();

    CString m_Directory;
    int m_CopyRelated = 0;
    CCopyParameter* m_Parameter = nullptr;
    CNotifyChangeEdit* m_DirectoryEdit = nullptr;
    CCheckBox* m_CopyRelatedBox = nullptr;
    CVerticalLayout m_Layout;
    CDialogLayoutSizer m_Sizer;
};

// Shows the dialog for the parameter; on Ok the parameter takes the dialog's values and the answer is
// true, otherwise it stays as it was.
bool ShowCopyParameterDialog(CCopyParameter* parameter);
