/*
 * Keeps the published template pane as a plain pointer, without owning it.
 */
#include "app/CVorlagen.h"

namespace {
CVorlagen* thePane = nullptr;
} // namespace

CVorlagen::CVorlagen(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent) {}

CVorlagen* GetTemplatePane()
{
    return thePane;
}

void SetTemplatePane(CVorlagen* pane)
{
    thePane = pane;
}
