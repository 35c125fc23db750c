#pragma once
// The calendar pane: dated documents and reminders by day. Until its calendar is built it is an
// empty captioned pane.

#include "platform/CString.h"
#include "ui/CDockablePane.h"

class CTerminkalender : public CDockablePane
{
public:
    static constexpr int PaneId = 1568;
    static constexpr UINT CaptionId = 19538;

    explicit CTerminkalender(QWidget* parent = nullptr);
};

// The pane of the main window, published when it is created; null before and after.
CTerminkalender* GetCalendarPane();
void SetCalendarPane(CTerminkalender* pane);
