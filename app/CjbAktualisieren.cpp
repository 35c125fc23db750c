#include "app/CjbAktualisieren.h"

#include "capture/CScripte.h"
#include "panes/CIndex.h"
#include "panes/COrdnerliste.h"
#include "panes/CTerminkalender.h"
#include "panes/CVorlagen.h"
#include "panes/CjbOrdnerSuchen.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"

void CjbAktualisieren::Run()
{
    if (CTerminkalender* calendar = GetCalendarPane(); calendar && calendar->isVisible()) {
        // Like the keyword index below, the calendar's walk of a large project runs in slices.
        calendar->UpdateCalendarInSlices();
    }
    if (CVorlagen* templates = GetTemplatePane(); templates && templates->isVisible())
        templates->FillTemplateList();
    if (CIndex* index = GetKeywordIndexPane()) {
        index->ClearList();
        CTreeDocument* document = GetActiveTreeDocument();
        // A large project's walk would hold the user's clicks: it runs in slices between them.
        if (CTreeEntry* root = document ? document->GetRootEntry() : nullptr)
            index->RebuildInSlices(root);
        index->SortList();
    }
    if (COrdnerliste* folders = GetFolderListPane(); folders && folders->isVisible())
        RunFolderFilterNow();
    // A pane tabbed behind another is not visible but still shown to the user on a click: its list
    // is refilled as well.
    if (CScripte* prompts = GetPromptTemplatePane();
        prompts && (prompts->isVisible() || !prompts->isHidden()))
        prompts->RefreshList();
}

void QueueRefreshOfPanes()
{
    QueueNewJob(new CjbAktualisieren);
}

void RefreshOnCommand()
{
    if (CTerminkalender* calendar = GetCalendarPane())
        calendar->SetStartEntry(nullptr);
    // The project tree refills the entry it shows, which looks at its directory again: files added
    // from outside appear.
    if (CTreeDocument* document = GetActiveTreeDocument())
        document->UpdateAllViews(nullptr, HINT_COLLAPSE, nullptr);
    QueueRefreshOfPanes();
}
