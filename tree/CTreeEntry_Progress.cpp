// A visit of a subtree under a progress window: the window is widget code, so it stays in this file.

#include "tree/CTreeEntry.h"

#include "tree/CSpiderWithProgress.h"
#include "ui/CProgressWnd.h"

int CTreeEntry::AcceptWithProgress(CSpider* visitor)
{
    if (!visitor)
        return 1;
    visitor->OnVisit();
    auto* progressVisitor = dynamic_cast<CSpiderWithProgress*>(visitor);
    auto* window = new CProgressWnd(nullptr, progressVisitor ? progressVisitor->GetTitle() : CString());
    if (progressVisitor) {
        window->SetText(progressVisitor->GetTitle(), TRUE);
        progressVisitor->SetProgressWnd(window);
        progressVisitor->SetCounter(0);
        progressVisitor->SetCountOnly(1);
    }
    Accept(visitor);
    if (progressVisitor && progressVisitor->GetCounter() > 0) {
        window->SetRange(0, progressVisitor->GetCounter(), 1);
        progressVisitor->SetCountOnly(0);
        progressVisitor->SetCounter(0);
        Accept(visitor);
    }
    window->PeekAndPump(TRUE);
    const int cancelled = window->m_bCancelled;
    delete window;
    if (progressVisitor)
        progressVisitor->SetProgressWnd(nullptr);
    return cancelled ? 0 : 1;
}
