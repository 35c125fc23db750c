#include "panes/CTerminkalender.h"

namespace {
CTerminkalender* thePane = nullptr;
} // namespace

CTerminkalender::CTerminkalender(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent) {}

CTerminkalender* GetCalendarPane()
{
    return thePane;
}

void SetCalendarPane(CTerminkalender* pane)
{
    thePane = pane;
}
