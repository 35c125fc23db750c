// How the calendar pane turns its day map into rows: day and week rows over the window, the records of
// each day ordered by their time text, the holiday names, and the scroll to today.

#include "panes/CTerminkalender.h"

#include "files/CFeiertag.h"
#include "files/DateText.h"
#include "panes/CTerminListctrl.h"
#include "panes/CTerminkalenderKonfiguration.h"
#include "resources/StringTable.h"
#include "tree/CTreeEntry.h"

#include <QHash>

#include <algorithm>

namespace {

// Runs parallel to the list: the key at index n belongs to row n. AppendRow adds to both and
// ResetCalendar empties both, and the holiday lookup and the scroll to today rely on that match.
CStringArray& RowKeys()
{
    static CStringArray keys;
    return keys;
}

// One holiday as a pointer to the date method and the string id of its name, so that AddHolidays
// can run through the table with a single CFeiertag.
struct Holiday
{
    COleDateTime (CFeiertag::*date)() const;
    UINT name;
};

// The order decides which name a day shows when two holidays fall on it: the later one.
const Holiday kHolidays[] = {
    {&CFeiertag::Ostern, 19513},
    {&CFeiertag::Ostermontag, 19512},
    {&CFeiertag::Karfreitag, 19523},
    {&CFeiertag::Rosenmontag, 19522},
    {&CFeiertag::Allerheiligen, 19511},
    {&CFeiertag::Pfingstmontag, 19521},
    {&CFeiertag::Sylvester, 19510},
    {&CFeiertag::TagDerDeutschenEinheit, 19520},
    {&CFeiertag::Pfingstsonntag, 19519},
    {&CFeiertag::MariaeHimmelfahrt, 19518},
    {&CFeiertag::ChristiHimmelfahrt, 19517},
    {&CFeiertag::Aschermittwoch, 19509},
    {&CFeiertag::ZweiterWeihnachtstag, 19516},
    {&CFeiertag::ErsterWeihnachtstag, 19515},
    {&CFeiertag::Reformationstag, 19508},
    {&CFeiertag::Heiligabend, 19514},
    {&CFeiertag::ErsterAdvent, 19502},
    {&CFeiertag::ZweiterAdvent, 19503},
    {&CFeiertag::DritterAdvent, 19504},
    {&CFeiertag::VierterAdvent, 19505},
    {&CFeiertag::BussUndBettag, 19501},
    {&CFeiertag::Fronleichnam, 19500},
    {&CFeiertag::Neujahr, 19506},
    {&CFeiertag::HeiligeDreiKoenige, 19507},
};

// The first row of each key text.
QHash<QString, int> FirstRowOfKeys()
{
    QHash<QString, int> rows;
    const CStringArray& keys = RowKeys();
    // Week rows and record rows have empty keys and are skipped, so a lookup by date text can only
    // lead to a day row.
    for (int row = 0; row < keys.GetSize(); ++row) {
        if (!keys[row].IsEmpty() && !rows.contains(keys[row].q()))
            rows.insert(keys[row].q(), row);
    }
    return rows;
}

} // namespace

const CStringArray& GetCalendarRowKeys()
{
    return RowKeys();
}

void CTerminkalender::ResetCalendar()
{
    // A sliced update still walking would add its records to the new window later.
    m_Walk.Cancel();
    m_List->DeleteAllItems();
    RowKeys().RemoveAll();
    m_Days.clear();
    GetCalendarWindow().SetFromNow(COleDateTime::GetCurrentTime());
}

// Rows have to be added through here. An item inserted straight into the list would shift the row
// numbers against the keys.
int CTerminkalender::AppendRow(const CString& key)
{
    const int row = m_List->InsertItem(m_List->GetItemCount(), CString());
    RowKeys().Add(key);
    return row;
}

void CTerminkalender::AppendDayRows(const COleDateTime& day)
{
    // GetDayOfWeek counts from 1 for Sunday, so 2 is Monday. The week row goes in before the day
    // row and gets an empty key.
    if (day.GetStatus() == COleDateTime::valid && day.GetDayOfWeek() == 2) {
        const int week = AppendRow(CString());
        CString text;
        text.Format("KW %02d", GetWeekOfYear(day));
        m_List->SetItemText(week, 1, text);
    }
    const CString date = FormatDate(day);
    const int row = AppendRow(date);
    m_List->SetItemText(row, 0, GetWeekdayShort(day));
    m_List->SetItemText(row, 1, date);
}

// Appends to whatever the list holds, so ResetCalendar has to run first or the days appear twice.
// The number of days comes from GetDayCount and not from the window's end: with 500 days before
// and 240 after, 740 day rows follow, the last one 239 days after today.
void CTerminkalender::FillCalendarList()
{
    m_List->setUpdatesEnabled(false);
    const CTerminkalenderKonfiguration& window = GetCalendarWindow();
    COleDateTime day = window.m_Fensterbeginn;
    // The window starts at the current time of day, while the rows stand for whole days.
    COleDateTimeDateOnly(day);
    const int count = window.GetDayCount();
    for (int index = 0; index < count; ++index) {
        AppendDayRows(day);
        // The cast cuts the time of day off the date value: 45292.75 becomes key 45292.
        const auto found = m_Days.find(static_cast<long>(day.m_dt));
        if (found != m_Days.end()) {
            std::vector<CTerminEintrag>& records = found->second;
            // Sorts the records inside the map itself. Times compare as text, so "09:30" comes
            // before "10:00" while "9:30" would come after it; records with equal times have no
            // guaranteed order.
            std::sort(records.begin(), records.end(), [](const CTerminEintrag& a, const CTerminEintrag& b) {
                return a.m_Zeit.q() < b.m_Zeit.q();
            });
            for (const CTerminEintrag& record : records) {
                const int row = AppendRow(CString());
                m_List->SetRowEntry(row, record.m_Entry);
                m_List->SetItemText(row, 2, record.m_Zeit);
                m_List->SetItemText(row, 3, record.m_Status);
                // A record whose entry fails the check keeps its row with time, status and done
                // value, and just the long text stays blank.
                if (IsValidPointer(record.m_Entry))
                    m_List->SetItemText(row, 4, record.m_Entry->GetLongText());
                CString done;
                done.Format("%d", record.m_Erledigt);
                m_List->SetItemText(row, 5, done);
            }
        }
        day += COleDateTimeSpan(1, 0, 0, 0);
    }
    const int year = COleDateTime::GetCurrentTime().GetYear();
    // The names can go in only now, because AddHolidays finds its rows through the keys appended
    // above.
    for (int each : {year - 1, year, year + 1})
        AddHolidays(each);
    m_List->setUpdatesEnabled(true);
    m_List->viewport()->update();
}

void CTerminkalender::AddHolidays(int year)
{
    CFeiertag holidays;
    holidays.SetYear(year);
    const QHash<QString, int> rows = FirstRowOfKeys();
    for (const Holiday& holiday : kHolidays) {
        // The match is by date text, so FormatDate has to give the same text here as in
        // AppendDayRows. A holiday without a row in the list is passed over. The name goes into
        // column 3, which holds the status in record rows.
        const auto found = rows.constFind(FormatDate((holidays.*holiday.date)()).q());
        if (found != rows.constEnd())
            m_List->SetItemText(found.value(), 3, StringTableText(holiday.name));
    }
}

void CTerminkalender::ScrollCalendarToToday()
{
    const int rowCount = m_List->GetItemCount();
    if (rowCount == 0)
        return;
    // Goes to the end of the list first. If no key matches today, the list stays there.
    m_List->scrollToItem(m_List->topLevelItem(rowCount - 1));
    const CString today = FormatDate(COleDateTime::GetCurrentTime());
    const CStringArray& keys = RowKeys();
    // The keys are shared by the process and the list belongs to this pane, so the row is checked
    // against both sizes before an item is fetched.
    for (int row = 0; row < keys.GetSize() && row < rowCount; ++row) {
        if (keys[row] == today) {
            m_List->scrollToItem(m_List->topLevelItem(row), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}
