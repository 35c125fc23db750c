#include "panes/COrdnerliste.h"

namespace {
COrdnerliste* thePane = nullptr;
} // namespace

COrdnerliste::COrdnerliste(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent) {}

COrdnerliste* GetFolderListPane()
{
    return thePane;
}

void SetFolderListPane(COrdnerliste* pane)
{
    thePane = pane;
}
