#pragma once
// The window of one open project: the project tree on the left and the form of the selected entry on
// the right, split by a CMySplitterWnd. It always shows maximised and has no system menu; commands go
// to the project tree first, then to the form.

#include "platform/WinTypes.h"
#include "ui/CCmdTarget.h"

#include <QMdiSubWindow>

class CMySplitterWnd;

// Frame commands that do not reach the project tree first.
enum : UINT
{
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
};

class CMDIChildProjectTreeWithFormular : public QMdiSubWindow, public CCmdTarget
{
public:
    explicit CMDIChildProjectTreeWithFormular(QWidget* parent = nullptr);
    ~CMDIChildProjectTreeWithFormular() override;

    // Builds the splitter with the tree on the left and the form on the right, and keeps the tree.
    void OnCreateClient(QWidget* treeView, QWidget* formView);
    BOOL OnCmdMsg(UINT id) override;
    // A command with its parameters; answers whether it was handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Takes the system menu away.
    virtual void PreCreateWindow();
    // Shows the frame maximised whatever the caller asks.
    virtual void ActivateFrame(int showCommand = -1);
    // Ends the editing of the project tree's entry, then closes the frame.
    virtual BOOL DestroyWindow();
    virtual void OnMDIActivate();

    QWidget* GetProjectTreeView() const { return m_pProjectTree; }
    CMySplitterWnd* GetSplitter() const { return m_Splitter; }
    // The framework's own handling after the frame declined a command (for the checks of the routing).
    int GetDefaultCommandCount() const { return m_DefaultCommandCount; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_pProjectTree = nullptr;
    CMySplitterWnd* m_Splitter = nullptr;
    int m_DefaultCommandCount = 0;
    bool m_EditEnded = false;
};
