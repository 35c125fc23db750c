#include "panes/CIndex.h"

namespace {
CIndex* thePane = nullptr;
} // namespace

CIndex::CIndex(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent) {}

CIndex* GetKeywordIndexPane()
{
    return thePane;
}

void SetKeywordIndexPane(CIndex* pane)
{
    thePane = pane;
}
