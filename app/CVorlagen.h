#pragma once
// The template pane: document templates to copy into the project. Until its list is built it is an
// empty captioned pane.

#include "platform/CString.h"
#include "ui/CDockablePane.h"

class CVorlagen : public CDockablePane
{
public:
    static constexpr int PaneId = 1566;
    static constexpr UINT CaptionId = 11095;

    explicit CVorlagen(QWidget* parent = nullptr);

    virtual void FillTemplateList() {}
    virtual void UpdateTexts() { ReloadTexts(); }
};

// The pane of the main window, published when it is created; null before and after.
CVorlagen* GetTemplatePane();
void SetTemplatePane(CVorlagen* pane);
