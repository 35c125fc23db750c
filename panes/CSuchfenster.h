#pragma once
// The search pane: documents found by words, dates or marks. Until its search is built it is an empty
// captioned pane.

#include "platform/CString.h"
#include "ui/CDockablePane.h"

class CSuchfenster : public CDockablePane
{
public:
    static constexpr int PaneId = 1563;
    static constexpr UINT CaptionId = 11053;

    explicit CSuchfenster(QWidget* parent = nullptr);
};

// The pane of the main window, published when it is created; null before and after.
CSuchfenster* GetSearchPane();
void SetSearchPane(CSuchfenster* pane);
