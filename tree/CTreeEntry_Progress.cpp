// A visit of a subtree under a progress window: the window is widget code, so it stays in this file.

#include "tree/CTreeEntry.h"

#include "files/CScopeGuard.h"
#include "tree/CSpiderWithProgress.h"
#include "ui/CProgressWnd.h"

#include <memory>

int CTreeEntry::AcceptWithProgress(CSpider* visitor)
{
    if (!visitor)
        return 1;
    visitor->OnVisit();
    auto* progressVisitor = dynamic_cast<CSpiderWithProgress*>(visitor);
    const auto window =
        std::make_unique<CProgressWnd>(nullptr, progressVisitor ? progressVisitor->GetTitle() : CString());
    // Also when a visit throws, the window goes and the visitor no longer points at it.
    const CScopeGuard forgetWindow([progressVisitor] {
        if (progressVisitor)
            progressVisitor->SetProgressWnd(nullptr);
    });
    if (progressVisitor) {
        window->SetText(progressVisitor->GetTitle(), TRUE);
        progressVisitor->SetProgressWnd(window.get());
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
    return window->m_bCancelled ? 0 : 1;
}
