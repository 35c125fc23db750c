#pragma once
// The calendar pane: a fixed window of days around today, one row per day with a week row before
// every Monday, the German holidays, and under each day the dated rows that the entries of the active
// project report while a CTerminSpider walks them. Nothing of it is stored.

#include "panes/CTerminEintrag.h"
#include "platform/CString.h"
#include "tree/SlicedWalk.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDockablePane.h"

#include <map>
#include <vector>

class CTerminListctrl;
class CTreeEntry;
class QToolButton;

class CTerminkalender : public CDockablePane
{
public:
    static constexpr int PaneId = 1568;
    static constexpr UINT CaptionId = 19538;
    static constexpr int MenuButtonId = 1000;
    static constexpr UINT RefreshMenuId = 19526;
    static constexpr UINT WholeProjectCommand = 19527;
    static constexpr UINT BelowMarkedEntryCommand = 19528;

    explicit CTerminkalender(QWidget* parent = nullptr);
    ~CTerminkalender() override;

    // Empties list, row keys and day map and sets the window from now.
    void ResetCalendar();
    // Reset, collect from the active project (or from the start entry), fill, scroll to today, and
    // queue the relayout.
    void UpdateCalendar();
    // What UpdateCalendar does, the walk a slice at a time: it yields to the event loop every few
    // milliseconds, and the list is filled and scrolled when it is done. A later reset or update, a
    // closing project or the pane's end cancel it.
    void UpdateCalendarInSlices();
    // Whether a sliced update is still walking.
    bool IsUpdatingInSlices() const { return m_Walk.IsWalking(); }
    // How long one slice walks before the event loop runs again (0: a slice ends after 64 entries).
    void SetSliceMilliseconds(qint64 milliseconds) { m_Walk.SetSliceMilliseconds(milliseconds); }
    // One record on its day; a date that is not valid or lies outside the window is dropped.
    void AddCalendarEntry(const COleDateTime& date, const CString& time, const CString& status,
                          CTreeEntry* entry, int done);
    // The rows of the window's days from the day map.
    void FillCalendarList();
    // Today's row at the top of the list.
    void ScrollCalendarToToday();
    // The holiday names of the year into the day rows.
    void AddHolidays(int year);
    void ReloadTexts() override;
    // The commands of the menu button: 19527 the whole project, 19528 below the marked entry.
    void OnCommand(UINT commandId);

    CTerminListctrl* GetList() const { return m_List; }
    QToolButton* GetMenuButton() const { return m_MenuButton; }
    CTreeEntry* GetStartEntry() const { return m_StartEntry; }
    void SetStartEntry(CTreeEntry* entry) { m_StartEntry = entry; }
    // The records collected for a day number (the integer part of the date value).
    const std::vector<CTerminEintrag>* GetDayRecords(long dayNumber) const;
    int GetDayCount() const { return static_cast<int>(m_Days.size()); }
    // Places the controls over the client area again.
    void Relayout();

private:
    class Content;

    void InsertColumns();
    void AppendDayRows(const COleDateTime& day);
    int AppendRow(const CString& key);
    void ForgetEntry(CTreeEntry* entry);
    void AddRecordsOf(CTreeEntry* entry);
    void FinishUpdate();

    Content* m_Content = nullptr;
    CTerminListctrl* m_List = nullptr;
    QToolButton* m_MenuButton = nullptr;
    CVerticalLayout m_Layout;
    std::map<long, std::vector<CTerminEintrag>> m_Days;
    CTreeEntry* m_StartEntry = nullptr;
    SlicedWalk m_Walk;
};

// The pane of the main window, published when it is created; null before and after.
CTerminkalender* GetCalendarPane();
void SetCalendarPane(CTerminkalender* pane);
// The record into the pane's day map; nothing without a pane.
void AddCalendarEntry(CTerminkalender* pane, const COleDateTime& date, const CString& time,
                      const CString& status, CTreeEntry* entry, int done);
// The key of each row the last fill appended, in the order of appending: a day row's date text, an
// empty text for every other row.
const CStringArray& GetCalendarRowKeys();
