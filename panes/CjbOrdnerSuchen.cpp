/*
 * Empties the folder list and walks the active document with a visitor that carries the pane's
 * filter text. The queued run and the immediate run share this one path.
 */
#include "panes/CjbOrdnerSuchen.h"

#include "panes/COrdnerListctrl.h"
#include "panes/COrdnerliste.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeVisitors.h"

#include <QApplication>
#include <QCursor>

void CjbOrdnerSuchen::Run()
{
    if (COrdnerliste* pane = GetFolderListPane()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Cleared before the document is looked up, so without an active project the list ends up
        // empty.
        pane->GetList()->DeleteAllItems();
        if (CTreeDocument* document = GetActiveTreeDocument()) {
            CspUpdateSearchInfoFolder filter;
            filter.SetText(pane->GetFilterText());
            document->Accept(&filter);
        }
        QApplication::restoreOverrideCursor();
    }
    SetDone(1);
}

void RunFolderFilterNow()
{
    CjbOrdnerSuchen job;
    job.Run();
    GetJobList().RemoveByName("jbOrdnerSuchen");
}

void QueueFolderFilter()
{
    // Removing the waiting job first leaves one run queued and starts the delay again.
    GetJobList().RemoveByName("jbOrdnerSuchen");
    QueueNewJob(new CjbOrdnerSuchen);
}
