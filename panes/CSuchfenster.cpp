#include "panes/CSuchfenster.h"

namespace {
CSuchfenster* thePane = nullptr;
} // namespace

CSuchfenster::CSuchfenster(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent) {}

CSuchfenster* GetSearchPane()
{
    return thePane;
}

void SetSearchPane(CSuchfenster* pane)
{
    thePane = pane;
}
