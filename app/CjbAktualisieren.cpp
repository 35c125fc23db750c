#include "app/CjbAktualisieren.h"

#include "app/CVorlagen.h"
#include "capture/CScripte.h"
#include "panes/CIndex.h"
#include "tree/CJobList.h"

void CjbAktualisieren::Run()
{
    // The calendar and the folder list are refreshed here once their panes can rebuild themselves;
    // until then they hold nothing a refresh could renew.
    if (CVorlagen* templates = GetTemplatePane(); templates && templates->isVisible())
        templates->FillTemplateList();
    if (CIndex* index = GetKeywordIndexPane())
        index->ClearList();
    // A pane tabbed behind another is not visible but still shown to the user on a click: its list
    // is refilled as well.
    if (CScripte* prompts = GetPromptTemplatePane();
        prompts && (prompts->isVisible() || !prompts->isHidden()))
        prompts->RefreshList();
}

void QueueRefreshOfPanes()
{
    GetJobList().AddOrReschedule(new CjbAktualisieren);
}
