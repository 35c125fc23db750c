#pragma once
// The keyword-index pane: the keywords of the project's documents. Until its index is built it is an
// empty captioned pane with an empty list.

#include "platform/CString.h"
#include "ui/CDockablePane.h"

class CIndex : public CDockablePane
{
public:
    static constexpr int PaneId = 1565;
    static constexpr UINT CaptionId = 11076;

    explicit CIndex(QWidget* parent = nullptr);

    virtual void ClearList() {}
};

// The pane of the main window, published when it is created; null before and after.
CIndex* GetKeywordIndexPane();
void SetKeywordIndexPane(CIndex* pane);
