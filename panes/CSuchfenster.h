#pragma once
// The search pane: documents found by words (title, keywords, comment, recognised text) or by their
// review state, listed in a result list from which they are reviewed, jumped to, moved or copied.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDockablePane.h"

class CNotifyChangeEdit;
class CSuchListctrl;
class QComboBox;
class QPushButton;

class CSuchfenster : public CDockablePane
{
public:
    static constexpr int PaneId = 1563;
    static constexpr UINT CaptionId = 11053;
    enum : int
    {
        IDC_FILTER_LABEL = 1000,
        IDC_SCOPE = 1001,
        IDC_MODE = 1002,
        IDC_SEARCH_TEXT = 1003,
        IDC_SEARCH = 1004,
        IDC_CLEAR_AND_SEARCH = 1005,
        IDC_COPY_TO_DIRECTORY = 1006,
        IDC_COPY_TO_CLIPBOARD = 1007,
        IDC_RESULT_LIST = 1008,
        IDC_TO_DELETE = 1009,
        IDC_RECHECK = 1010,
        IDC_CHECKED = 1011
    };

    explicit CSuchfenster(QWidget* parent = nullptr);

    CSuchListctrl* GetResultList() const { return m_List; }
    CNotifyChangeEdit* GetSearchEdit() const { return m_SearchText; }
    CString GetSearchText() const;
    void SetSearchText(const CString& text);
    // The scope: 0 the whole project, else below the marked entry.
    int GetScope() const;
    void SetScope(int scope);
    // The search mode, 0 "Bezeichnung" to 7 "Ohne Datumsangabe".
    int GetMode() const;
    void SetMode(int mode);

    void FillScopeCombo();
    void FillModeCombo();
    void ReloadTexts() override;

    // The commands of the buttons.
    void OnSearch();
    void OnClearAndSearch();
    void OnCopyToDirectory();
    void OnCopyToClipboard();

private:
    class Content;

    QComboBox* m_Scope = nullptr;
    QComboBox* m_Mode = nullptr;
    CNotifyChangeEdit* m_SearchText = nullptr;
    QPushButton* m_Buttons[4] = {};
    QPushButton* m_ReviewButtons[3] = {};
    CSuchListctrl* m_List = nullptr;
    CVerticalLayout m_Layout;
};

// The pane of the main window, published when it is created; null before and after. Publishing it
// routes the folders' search hits into its list.
CSuchfenster* GetSearchPane();
void SetSearchPane(CSuchfenster* pane);
