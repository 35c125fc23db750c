#pragma once
// The folder-list pane: the project's folders filtered by name. Until its list is built it is an empty
// captioned pane.

#include "platform/CString.h"
#include "ui/CDockablePane.h"

class COrdnerliste : public CDockablePane
{
public:
    static constexpr int PaneId = 1564;
    static constexpr UINT CaptionId = 11065;

    explicit COrdnerliste(QWidget* parent = nullptr);
};

// The pane of the main window, published when it is created; null before and after.
COrdnerliste* GetFolderListPane();
void SetFolderListPane(COrdnerliste* pane);
