#pragma once
// Gives the folders their host: the panes, the main window's caption and status line, and the active
// project tree (form lock, suspended selection, refreshing a folder's item, filling an item).

#include "panes/PaneFolderHost.h"

class MainFrameTexts;

class ApplicationFolderHost : public PaneFolderHost
{
public:
    // Set while the main frame exists; its caption bar shows the scan's texts.
    void SetMainFrame(MainFrameTexts* frame) { m_Frame = frame; }

    bool MainFrameExists() override { return m_Frame != nullptr; }
    void ShowMainFrameCaptionText(const CString& text) override;
    void ShowStatusText(const CString& text) override;
    bool HasProjectTree() override;
    void LockForm() override;
    void SetSelectionSuspended(int suspended) override;
    void InsertTreeEntry(int mode, CTreeEntry* entry) override;
    bool FillChildItems(CTreeCtrlEx* tree, QTreeWidgetItem* item, CTreeEntry* entry) override;

private:
    MainFrameTexts* m_Frame = nullptr;
};

ApplicationFolderHost& TheApplicationFolderHost();
void InstallFolderHost();
