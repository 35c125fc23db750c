#pragma once
// The state of one command that its update handler decides: enabled or greyed, checked or not, its
// text. The menus and toolbars hand one to the handler before they show the command.

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CCmdUI
{
public:
    CCmdUI() = default;
    CCmdUI(const CCmdUI&) = default;
    CCmdUI& operator=(const CCmdUI&) = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE) { m_bEnabled = on; }
    // 0 not checked, 1 checked, 2 undetermined.
    virtual void SetCheck(int check = 1) { m_nCheck = check; }
    // A radio state is recorded as a check state.
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    // Without a menu item or window there is no text to set.
    virtual void SetText(const CString& text) { m_strText = text; }

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    CString m_strText;
};
