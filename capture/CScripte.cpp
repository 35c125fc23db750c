#include "capture/CScripte.h"

namespace {
CScripte* thePane = nullptr;
} // namespace

CScripte::CScripte(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent) {}

CScripte* GetPromptTemplatePane()
{
    return thePane;
}

void SetPromptTemplatePane(CScripte* pane)
{
    thePane = pane;
}
