#pragma once
// The scan-inbox pane: the tree of the scan-inbox folder with the buttons "Aktualisieren",
// "Übernehmen", "Folgeseite" and "Verzeichnis ändern" above it and the check box "Beim Übernehmen
// umbenennen" below it. The tree is filled when the pane is first painted.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDockablePane.h"

class CScanInDirTreeCtrl;
class QCheckBox;
class QPushButton;

class CVerzeichnisbaum : public CDockablePane
{
public:
    static constexpr int PaneId = 1545;
    static constexpr UINT CaptionId = 11015;
    enum : int
    {
        IDC_REFRESH = 1000,
        IDC_TAKE = 1001,
        IDC_FOLLOW_ON_PAGE = 1002,
        IDC_CHANGE_FOLDER = 1003,
        IDC_RENAME = 1005
    };

    explicit CVerzeichnisbaum(QWidget* parent = nullptr);

    // Takes the " (Preview)" marker off the item that carried it.
    virtual void ClearPreviewMark();
    // Shows the newly scanned inbox file in the tree, selected and marked.
    virtual void AddScannedFile(const CString& path);
    virtual void UpdateTexts();
    void ReloadTexts() override { UpdateTexts(); }
    int GetClearPreviewMarkCount() const { return m_nClearPreviewMarkCount; }

    // The pane's commands.
    void OnRefresh();
    void OnTake();
    void OnTakeAsFollowOnPage();
    void OnChangeFolder();

    // Fills the tree with the inbox folder and expands its root.
    void FillTree();
    bool RenameOnTake() const;
    CScanInDirTreeCtrl* GetTree() const { return m_Tree; }
    QPushButton* Button(int controlId) const;
    QCheckBox* RenameBox() const { return m_Rename; }

private:
    class Content;

    QPushButton* m_Refresh = nullptr;
    QPushButton* m_Take = nullptr;
    QPushButton* m_FollowOnPage = nullptr;
    QPushButton* m_ChangeFolder = nullptr;
    CScanInDirTreeCtrl* m_Tree = nullptr;
    QCheckBox* m_Rename = nullptr;
    CVerticalLayout m_Layout;
    bool m_bTreeFilled = false;
    int m_nClearPreviewMarkCount = 0;
};

// The pane of the main window, published when it is created; null before and after.
CVerzeichnisbaum* GetScanInboxPane();
void SetScanInboxPane(CVerzeichnisbaum* pane);
