/*
 * Collects the dated records that tree entries report and shows them in the calendar list. A
 * refresh starts at the chosen entry or at the project root, either in one go or through a walk in
 * slices; both ways reset first, gather through AddRecordsOf into AddCalendarEntry, and end in
 * FinishUpdate. Records are grouped by day number in m_Days. They and the start entry point to
 * entries the pane does not own, so the notifications registered in the constructor must remove
 * them before those entries go.
 */
#include "panes/CTerminkalender.h"

#include "documents/CDokumentendatei.h"
#include "documents/CWiedervorlage.h"
#include "panes/CJobUpdateCalendar.h"
#include "panes/CTerminListctrl.h"
#include "panes/CTerminkalenderKonfiguration.h"
#include "resources/StringTable.h"
#include "tree/CJobList.h"
#include "tree/COSpider.h"
#include "tree/CTerminSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeVisitors.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/ControlCreation.h"
#include "ui/DialogFont.h"
#include "ui/MenuResource.h"
#include "ui/PopupMenuResource.h"
#include "ui/WindowFunctions.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>

namespace {

CTerminkalender* thePane = nullptr;

struct ColumnDefinition
{
    UINT header;
    int width;
};

const ColumnDefinition kColumns[] = {{19529, 45},  {19530, 133}, {19531, 75}, {19532, 162},
                                     {19533, 740}, {19534, 99},  {19535, 700}};

// The drop-down of the menu button: the popup of the menu resource.
QMenu* RefreshMenu(QWidget* parent)
{
    // The loaded popup lives inside this holder, so the holder has to stay as long as the popup is
    // used; it is deleted here only when loading fails.
    auto* holder = new QMenu(parent);
    QMenu* menu = LoadPopupOfMenuResource(holder, CTerminkalender::RefreshMenuId);
    if (!menu)
        delete holder;
    return menu;
}

} // namespace

// The pane's client area in its light grey; it lays the controls out whenever it is sized.
class CTerminkalender::Content : public QWidget
{
public:
    Content(CAbstractLayout* layout, QWidget* parent) : QWidget(parent), m_Layout(layout)
    {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(240, 240, 240));
        setPalette(colours);
    }

    void Relayout()
    {
        // The rectangle is in the widget's own coordinates, so it starts at 0,0: a widget of 800
        // by 600 gives {0, 0, 800, 600}.
        RECT rect{0, 0, width(), height()};
        m_Layout->SetRect(this, &rect);
        update();
        for (QObject* child : children()) {
            if (auto* widget = qobject_cast<QWidget*>(child))
                widget->update();
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        Relayout();
    }

private:
    CAbstractLayout* m_Layout;
};

// Only document files and resubmissions answer the calendar walk.
CTerminkalender::CTerminkalender(QWidget* parent)
    : CDockablePane(PaneId, CaptionId, parent),
      m_Walk(
          [](CTreeEntry* entry) {
              // Picks the entries the walk hands to AddRecordsOf; the last callback runs at its
              // end, so a sliced refresh finishes like a direct one.
              return dynamic_cast<CDokumentendatei*>(entry) || dynamic_cast<CWiedervorlage*>(entry);
          },
          [this](CTreeEntry* entry) { AddRecordsOf(entry); }, [this] { FinishUpdate(); })
{
    m_Content = new Content(&m_Layout, this);
    m_List = new CTerminListctrl(m_Content);
    // The id must be set before the font call, which addresses the list by it.
    SetDlgCtrlID(m_List, CTerminListctrl::ControlId);
    SetDlgItemScaledFont(m_Content, CTerminListctrl::ControlId, false);
    InsertColumns();

    m_MenuButton = CreateMenuButton(m_Content, MenuButtonId, StringTableText(19525), RefreshMenu);
    if (m_MenuButton) {
        SetDlgItemScaledFont(m_Content, MenuButtonId, false);
        // The face opens the menu as well: the button has no command of its own.
        m_MenuButton->setPopupMode(QToolButton::InstantPopup);
        // The connection belongs to this one menu object, so ReloadTexts has to connect again when
        // it replaces the menu.
        connect(m_MenuButton->menu(), &QMenu::triggered, this,
                [this](QAction* action) { OnCommand(ActionCommandId(action)); });
    }

    auto* row = new CHorizontalLayout;
    row->SetSpacing(2);
    if (m_MenuButton)
        row->AddItem(new CLayoutWnd(m_MenuButton, 80, 120, 24, 24));
    row->AddItem(new CLayoutStretch);
    m_Layout.AddItem(new CLayoutLayout(row));
    m_Layout.AddItem(new CLayoutWnd(m_List, 140, 9999, 140, 9999, 0, 1.0, 1.0));
    setWidget(m_Content);

    // A record, or the start of a partial refresh, must never outlive its entry.
    RegisterEntryDeletedNotify(
        [this](CObject* object, void*) { ForgetEntry(dynamic_cast<CTreeEntry*>(object)); }, this);
    // A closing project takes all its entries with it, as the list drops its rows: the records go first.
    RegisterDocumentNotify(
        [this](CTreeDocument*) {
            // Stops the walk first, so that it cannot add records of the closing project after the
            // map has been cleared.
            m_Walk.Cancel();
            m_Days.clear();
            m_StartEntry = nullptr;
        },
        this);
}

CTerminkalender::~CTerminkalender()
{
    // The walk and both notifications call back into this pane, so they are ended before its
    // members are destroyed.
    m_Walk.Cancel();
    UnregisterDocumentNotify(this);
    UnregisterEntryDeletedNotify(this);
    if (thePane == this)
        thePane = nullptr;
}

void CTerminkalender::InsertColumns()
{
    // Sized from kColumns, so a column added there gets its sort type without a change here.
    BYTE sortTypes[std::size(kColumns)];
    int column = 0;
    for (const ColumnDefinition& definition : kColumns) {
        m_List->InsertColumn(column, StringTableText(definition.header), LVCFMT_LEFT, definition.width);
        sortTypes[column++] = LIST_SORT_TEXT_NOCASE;
    }
    m_List->SetColumnSortTypes(sortTypes, static_cast<int>(std::size(kColumns)));
    m_List->EnableSort(1);
}

void CTerminkalender::ReloadTexts()
{
    ReloadCaption();
    if (m_MenuButton) {
        m_MenuButton->setText(StringTableText(19525).q());
        if (QMenu* menu = RefreshMenu(m_MenuButton)) {
            // Fetched before setMenu replaces it, since the button does not take ownership of its
            // menu and the old one would otherwise be lost.
            QMenu* old = m_MenuButton->menu();
            m_MenuButton->setMenu(menu);
            connect(menu, &QMenu::triggered, this,
                    [this](QAction* action) { OnCommand(ActionCommandId(action)); });
            // The popup lives in the menu that loaded it: that one goes.
            if (old)
                (old->parent() != m_MenuButton ? old->parent() : old)->deleteLater();
        }
    }
    // Writes the headers only when all seven columns exist.
    if (m_List->columnCount() < static_cast<int>(std::size(kColumns)))
        return;
    int column = 0;
    for (const ColumnDefinition& definition : kColumns)
        m_List->headerItem()->setText(column++, StringTableText(definition.header).q());
}

void CTerminkalender::OnCommand(UINT commandId)
{
    if (commandId == WholeProjectCommand) {
        m_StartEntry = nullptr;
    } else if (commandId == BelowMarkedEntryCommand) {
        // If no entry is shown this is null, which means the whole project, just as with the other
        // command.
        m_StartEntry = GetShownEntry();
    } else {
        return;
    }
    QueueCalendarUpdate();
}

void CTerminkalender::ForgetEntry(CTreeEntry* entry)
{
    // With no records, no start entry and no running walk, nothing here can refer to the entry,
    // and the search through the ancestors is spared.
    if (!entry || (m_Days.empty() && !m_StartEntry && !m_Walk.IsWalking()))
        return;
    // The subtree of a deleted entry still stands while it is announced: a record goes when its entry
    // or an ancestor of it goes.
    auto isGone = [entry](CTreeEntry* current) {
        // Climbs from the held entry to the root. If a folder is deleted, a record of a document
        // two levels below reaches it on the second step and counts as gone; a null start entry
        // ends the loop at once.
        for (; IsValidPointer(current); current = current->GetParent()) {
            if (current == entry)
                return true;
        }
        return false;
    };
    if (isGone(m_StartEntry))
        m_StartEntry = nullptr;
    for (auto day = m_Days.begin(); day != m_Days.end();) {
        std::vector<CTerminEintrag>& records = day->second;
        std::erase_if(records, [&](const CTerminEintrag& record) { return isGone(record.m_Entry); });
        // A day that lost its last record is removed as well, so GetDayRecords answers null for it
        // and not an empty vector. erase returns the next day, which keeps the loop's iterator
        // valid.
        day = records.empty() ? m_Days.erase(day) : std::next(day);
    }
    // The walk gets the same test, so it can drop entries of the deleted subtree that it still
    // holds.
    m_Walk.Forget(isGone);
}

void CTerminkalender::AddCalendarEntry(const COleDateTime& date, const CString& time, const CString& status,
                                       CTreeEntry* entry, int done)
{
    if (date.GetStatus() != COleDateTime::valid)
        return;
    const CTerminkalenderKonfiguration& window = GetCalendarWindow();
    // A bound counts only when it is a valid date, so the window can be open on either side; a
    // moment equal to a bound is kept.
    if (window.m_Fensterbeginn.GetStatus() == COleDateTime::valid && date < window.m_Fensterbeginn)
        return;
    if (window.m_Fensterende.GetStatus() == COleDateTime::valid && date > window.m_Fensterende)
        return;
    // The whole part of m_dt is the day and the fraction the time, so 45000.25 and 45000.75 both
    // go under key 45000. Records of a day stay in the order they were reported.
    m_Days[static_cast<long>(date.m_dt)].push_back(CTerminEintrag{date, time, status, entry, done});
}

const std::vector<CTerminEintrag>* CTerminkalender::GetDayRecords(long dayNumber) const
{
    // Looks up with find, because operator[] would create an empty day for each number asked. The
    // pointer leads into m_Days and ends when that day is removed.
    const auto found = m_Days.find(dayNumber);
    return found == m_Days.end() ? nullptr : &found->second;
}

void CTerminkalender::UpdateCalendar()
{
    ResetCalendar();
    if (CTreeDocument* document = GetActiveTreeDocument()) {
        CTreeEntry* start = m_StartEntry ? m_StartEntry : document->GetRootEntry();
        if (start)
            AddRecordsOf(start);
    }
    FinishUpdate();
}

void CTerminkalender::UpdateCalendarInSlices()
{
    ResetCalendar();
    CTreeDocument* document = GetActiveTreeDocument();
    // Without an active document there is no start at all, even if a start entry is set; otherwise
    // the set entry comes before the root.
    CTreeEntry* start = !document ? nullptr : m_StartEntry ? m_StartEntry : document->GetRootEntry();
    if (!start) {
        // Nothing will be walked, so the end callback would not come; finishing here still brings
        // the list in line with the emptied records.
        FinishUpdate();
        return;
    }
    m_Walk.Start(start);
}

void CTerminkalender::AddRecordsOf(CTreeEntry* entry)
{
    CTerminSpider visitor;
    // The inner entry hides the outer one on purpose of the record: it stores the entry that the
    // visitor reports, not the one the visit began with.
    visitor.m_AddEntry = [this](const COleDateTime& date, const CString& time, const CString& status,
                                CTreeEntry* entry,
                                int done) { AddCalendarEntry(date, time, status, entry, done); };
    entry->Accept(&visitor);
}

void CTerminkalender::FinishUpdate()
{
    FillCalendarList();
    ScrollCalendarToToday();
    // The job runs later and may outlive the pane; the QPointer becomes null when the pane is
    // destroyed, and the job then does nothing.
    QPointer<CTerminkalender> pane(this);
    AddJob(
        100,
        [pane] {
            if (pane)
                pane->Relayout();
        },
        "CalenderResize");
}

void CTerminkalender::Relayout()
{
    m_Content->Relayout();
}

CTerminkalender* GetCalendarPane()
{
    return thePane;
}

void SetCalendarPane(CTerminkalender* pane)
{
    thePane = pane;
}

void AddCalendarEntry(CTerminkalender* pane, const COleDateTime& date, const CString& time,
                      const CString& status, CTreeEntry* entry, int done)
{
    // Without a pane the record is dropped, so callers need not check for one.
    if (pane)
        pane->AddCalendarEntry(date, time, status, entry, done);
}
