#pragma once
// What a print run tells the view that prints and what the view tells it back: whether a dialog is
// skipped, whether it is a preview, the page being printed, the last page, and whether to go on.

#include "platform/WinTypes.h"

struct CPrintInfo
{
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }

    bool m_bDirect = false;
    bool m_bPreview = false;
    bool m_bContinuePrinting = true;
    UINT m_nCurPage = 1;
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
};
