#pragma once
// The folder-list pane: the project's folders and directories whose names contain the filter text,
// from which the user goes to a folder or moves the marked documents into it.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDockablePane.h"

class CNotifyChangeEdit;
class COrdnerListctrl;
class QPushButton;

class COrdnerliste : public CDockablePane
{
public:
    static constexpr int PaneId = 1564;
    static constexpr UINT CaptionId = 11065;
    enum : int
    {
        IDC_FILTER_LABEL = 1000,
        IDC_FILTER = 1001,
        IDC_LIST_NOW = 1002,
        IDC_CLEAR_AND_LIST = 1003,
        IDC_LIST = 1004
    };

    explicit COrdnerliste(QWidget* parent = nullptr);

    COrdnerListctrl* GetList() const { return m_List; }
    CNotifyChangeEdit* GetFilterEdit() const { return m_Filter; }
    CString GetFilterText() const;
    void ReloadTexts() override;

    void OnListNow();
    void OnClearAndList();

private:
    CNotifyChangeEdit* m_Filter = nullptr;
    QPushButton* m_ListNow = nullptr;
    QPushButton* m_ClearAndList = nullptr;
    COrdnerListctrl* m_List = nullptr;
    CVerticalLayout m_Layout;
};

// The pane of the main window, published when it is created; null before and after. Publishing it
// routes the folders' and directories' filter rows into its list.
COrdnerliste* GetFolderListPane();
void SetFolderListPane(COrdnerliste* pane);
