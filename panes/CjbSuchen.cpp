/*
 * Runs a search by sending visitors over the tree: one counts the documents for the progress
 * range, in full-text mode a second collects the text files for the workers, and the last does the
 * search and reports hits to the result list. All walks start at the same entry, so their order of
 * files can match. Each ends in SetDone, whether a search took place or not.
 */
#include "panes/CjbSuchen.h"

#include "documents/ContainsAllWords.h"
#include "documents/TextFileContainsAllWordsAhead.h"
#include "panes/CSuchListctrl.h"
#include "panes/CSuchfenster.h"
#include "text/ResourceText.h"
#include "text/SplitText.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeVisitors.h"
#include "ui/CProgressWnd.h"
#include "ui/WindowFunctions.h"

#include <optional>

CStringArray SearchWords(const CString& text)
{
    CStringArray words;
    // For example, the text "rechnung mai" gives the two words RECHNUNG and MAI.
    StringToStringArray(UpperCaseAToZ(text), &words, ' ', 32000);
    return words;
}

namespace {

constexpr int fullTextMode = 1;

// The full-text walk tests the text files in the order that a walk without a window and without rows
// reaches them; that walk hands them to workers, which read them while the search walk runs behind.
void ReadTextFilesAhead(CTreeEntry* start, CspUpdateSearchInfo& search, int documents,
                        std::optional<TextFileContainsAllWordsAhead>& ahead)
{
    // Without workers nothing is read ahead and the search keeps the file test it came with.
    const int workers = TextFileContainsAllWordsAhead::WorkerCount();
    if (workers <= 0)
        return;
    ahead.emplace(search.m_Words, documents, workers);
    CspUpdateSearchInfo order;
    order.m_Words = search.m_Words;
    order.SetMode(search.GetMode());
    // Notes the path and answers false, so this walk collects files without finding a hit in them.
    order.m_TextFileTest = [&ahead](const CString& textPath) {
        ahead->Add(textPath);
        return false;
    };
    start->Accept(&order);
    ahead->Finish();
    search.m_TextFileTest = [&ahead](const CString& textPath) { return ahead->Contains(textPath); };
}

} // namespace

void CjbSuchen::Run()
{
    // The flag is set before the pane is looked up, so a run that found no pane counts as the
    // job's one run too.
    if (m_HasRun) {
        SetDone(1);
        return;
    }
    m_HasRun = 1;
    CSuchfenster* pane = GetSearchPane();
    if (!pane) {
        SetDone(1);
        return;
    }
    {
        CProgressWnd progress(GetMainWindow(), LoadResString(1573));
        CSuchListctrl* list = pane->GetResultList();
        list->DeleteAllItems();
        CTreeDocument* document = GetActiveTreeDocument();

        CspUpdateSearchInfo search;
        search.m_Words = SearchWords(pane->GetSearchText());
        search.SetMode(pane->GetMode());
        search.m_ProgressWnd = &progress;
        search.m_OnHit = [list](const CString& date, const CString& name, const CString& folder,
                                const CString& file,
                                CTreeEntry* entry) { list->AddHit(date, name, folder, file, entry); };

        CTreeEntry* start = nullptr;
        // Scope 0 searches from the root, any other scope from the current entry; a null start
        // leaves the cleared list empty.
        if (pane->GetScope() == 0)
            start = document ? document->GetRootEntry() : nullptr;
        else
            start = GetCurrentTreeEntry();
        if (start) {
            CspCountDocuments count;
            start->Accept(&count);
            progress.SetRange(0, count.GetCount(), 1);
            // Declared outside the condition because the search's file test refers to it until the
            // last walk is over.
            std::optional<TextFileContainsAllWordsAhead> ahead;
            if (search.GetMode() == fullTextMode)
                ReadTextFilesAhead(start, search, count.GetCount(), ahead);
            start->Accept(&search);
        }
    }
    SetDone(1);
}

void RunSearchNow()
{
    CjbSuchen job;
    job.Run();
    GetJobList().RemoveByName("jbSuchen");
}

void QueueSearch()
{
    GetJobList().RemoveByName("jbSuchen");
    QueueNewJob(new CjbSuchen);
}
