/*
 * Keeps the published scan-inbox pane as a plain pointer; it is not owned or deleted here.
 */
#include "app/CVerzeichnisbaum.h"

namespace {
CVerzeichnisbaum* thePane = nullptr;
} // namespace

CVerzeichnisbaum::CVerzeichnisbaum(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent) {}

CVerzeichnisbaum* GetScanInboxPane()
{
    return thePane;
}

void SetScanInboxPane(CVerzeichnisbaum* pane)
{
    thePane = pane;
}
