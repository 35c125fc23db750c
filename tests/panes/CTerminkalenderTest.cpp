// The calendar pane under a fixed clock (Wednesday 12 June 2024, 10:00): the window runs from Sunday
// 29 January 2023 10:00 to Friday 7 February 2025 10:00 and lists 740 days from 29 January 2023 to
// 6 February 2025. The project is a folder with real document files and resubmissions.

#include "panes/CTerminkalender.h"
#include "documents/CDokumentendatei.h"
#include "documents/CWiedervorlage.h"
#include "documents/LastShownDocument.h"
#include "options/COptions.h"
#include "panes/CJobUpdateCalendar.h"
#include "panes/CTerminListctrl.h"
#include "platform/LocalClock.h"
#include "tests/panes/PaneTestProject.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/TestPaneFolderHost.h"
#include "tests/support/TestTreeHost.h"
#include "tree/CJobList.h"
#include "tree/CTreeMark.h"
#include "tree/CView.h"
#include "tree/CvgJob.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeNotifications.h"
#include "ui/CDateEdit.h"
#include "ui/LastDateField.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Leaves the seconds at zero and defaults to midnight. That default matters at the edges of the
// window, where 00:00 and 12:00 of the same day can fall on different sides of its 10:00 start.
COleDateTime Day(int year, int month, int day, int hour = 0, int minute = 0)
{
    return COleDateTime(year, month, day, hour, minute, 0);
}

// Records the mark hints the project sends to its views.
class RecordingView : public CView
{
public:
    void OnUpdate(CView* /*sender*/, LPARAM hint, CObject* hintObject) override
    {
        if (hint != HINT_MARK)
            return;
        // Both lists grow by one for each mark hint, so an index names the same hint in each. A
        // hint object of another type is recorded as nullptr rather than dropped, and would show
        // up as a wrong entry.
        auto* mark = dynamic_cast<CTreeMark*>(hintObject);
        m_Marked.append(mark ? mark->GetEntry() : nullptr);
        m_Targets.append(mark ? mark->GetTargetView() : nullptr);
    }
    QList<CTreeEntry*> m_Marked;
    QList<CView*> m_Targets;
};

// The members are destroyed in reverse order: the pane goes first, then the view, then the project
// and the clock. What a global or the project still holds of them by pointer is therefore released
// in TearDown, while they all still exist.
class CTerminkalenderTest : public testing::Test
{
protected:
    TestTreeHost m_TreeHost;
    TestPaneFolderHost m_FolderHost;

    void SetUp() override
    {
        theOptions.Eingangsdatum_im_Kalender_anzeigen = 1;
        // AddDocument gives each document a scan date. With this option on, documents would get a
        // second record for it, so the tests that count records rely on it being off.
        theOptions.Scandatum_im_Kalender_anzeigen = 0;
        folder = new MockOrdner("Akten");
        project.SetRootEntry(folder);
        project.AddView(&view);
        // The lambda reads the flag at each call, so a test can switch the project to inactive and
        // back by assigning active, without installing a new callback.
        m_TreeHost.activeTreeDocument = [this] { return active ? &project : nullptr; };
        SetCalendarPane(&pane);
        pane.resize(900, 500);
        pane.show();
    }

    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, so it is cleared before that
        // member is destroyed.
        SetCalendarPane(nullptr);
        m_TreeHost.activeTreeDocument = nullptr;
        // A test may have stored a lambda here that captures one of its own folders, which must
        // not be called after the test.
        m_TreeHost.shownEntry = nullptr;
        // The job list is global. A refresh that a test queued but did not run would otherwise
        // still be there for the next test, aimed at a pane that is gone.
        GetJobList().RemoveAll();
        project.RemoveView(&view);
    }

    // The date and the time text are set independently: the window check works on the date, the
    // order within a day on the text. A caller who wants them to agree has to pass the hour in
    // both, as in Day(2023, 1, 29, 12, 0) with "12:00". Without a folder given, the document goes
    // into the root folder.
    CDokumentendatei* AddDocument(const CString& title, const COleDateTime& date, const CString& time,
                                  MockOrdner* into = nullptr)
    {
        auto* document = new CDokumentendatei;
        document->SetBezeichnungText(title);
        document->SetDatum(date);
        document->SetZeit(time);
        document->SetDatumsangabe(1);
        document->SetScandatum(date);
        (into ? into : folder)->AddChild(document);
        return document;
    }

    CWiedervorlage* AddResubmission(CDokumentendatei* document, const CString& title, const COleDateTime& due,
                                    const CString& time)
    {
        auto* entry = new CWiedervorlage;
        entry->SetBezeichnungText(title);
        entry->SetDatum(due);
        entry->SetZeit(time);
        // Ownership passes to the document's list here. The raw pointer returned is for comparing
        // and stays valid only as long as the document keeps the entry.
        document->AdoptChild(std::unique_ptr<CTreeEntry>(entry), document->GetWiedervorlagen());
        return entry;
    }

    CTerminListctrl& List() { return *pane.GetList(); }

    static int QueuedJobsNamed(const CString& name)
    {
        int count = 0;
        for (int index = 0; index < GetJobList().GetCount(); ++index)
            count += GetJobList().GetAt(index)->GetJobName() == name ? 1 : 0;
        return count;
    }

    // Drains the steps that are ready, then waits 20 ms in the event loop so that jobs with a
    // later due time can become ready. The time limit is checked between drains only, so the call
    // can take longer than asked.
    static void RunJobsFor(int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            while (GetJobList().RunStep()) {
            }
            QTest::qWait(20);
        }
    }

    // The day row of the date text, -1 without one.
    int DayRow(const CString& date)
    {
        for (int row = 0; row < List().GetItemCount(); ++row) {
            // The weekday column tells day rows from week rows, which leave it empty: row 1 has ""
            // and "KW 05", row 2 has "Mo" and "30.01.2023".
            if (!List().GetItemText(row, 0).IsEmpty() && List().GetItemText(row, 1) == date)
                return row;
        }
        return -1;
    }

    // The record rows right below the day row.
    QStringList RecordsOf(const CString& date, int column)
    {
        QStringList texts;
        // Record rows have no date text, so the run ends at the next row that has one, be it a day
        // or a week row. For an unlisted date the day is -1 and the check in the loop keeps it
        // from starting at row 0. The result is then empty, just as for a listed day without
        // records.
        const int day = DayRow(date);
        for (int row = day + 1;
             day >= 0 && row < List().GetItemCount() && List().GetItemText(row, 1).IsEmpty(); ++row)
            texts << List().GetItemText(row, column).q();
        return texts;
    }

    // Declared before the pane, so the fixed time is already there when the pane is constructed
    // and outlasts it.
    FixedLocalClock clock{QDateTime(QDate(2024, 6, 12), QTime(10, 0))};
    PaneTestProject project;
    RecordingView view;
    MockOrdner* folder = nullptr;
    bool active = true;
    CTerminkalender pane;
};

} // namespace

TEST_F(CTerminkalenderTest, AnEmptyProjectListsEveryDayOfTheWindowWithItsWeekRows)
{
    // Without an active project the calendar still lists its days, so both passes expect the same
    // rows.
    for (bool withProject : {true, false}) {
        SCOPED_TRACE(withProject);
        active = withProject;
        pane.UpdateCalendar();
        // 500 days before today and 240 from today on make 740. The Mondays run from 30 January
        // 2023 to 3 February 2025, which is 106 week rows and 846 rows in all.
        ASSERT_EQ(List().GetItemCount(), 740 + 106);
        EXPECT_EQ(List().GetItemText(0, 0), "So");
        EXPECT_EQ(List().GetItemText(0, 1), "29.01.2023");
        EXPECT_EQ(List().GetItemText(1, 1), "KW 05") << "a week row before every Monday, two digits";
        EXPECT_EQ(List().GetItemText(1, 0), "");
        EXPECT_EQ(List().GetItemText(2, 0), "Mo");
        EXPECT_EQ(List().GetItemText(2, 1), "30.01.2023");
        const int last = List().GetItemCount() - 1;
        EXPECT_EQ(List().GetItemText(last, 1), "06.02.2025") << "the window end's own day is not listed";
        // Monday 30 December 2024 already belongs to week 1 of 2025, so the number follows the ISO
        // week and not the calendar year of the day.
        EXPECT_EQ(List().GetItemText(DayRow("30.12.2024") - 1, 1), "KW 01");
        // The keys run parallel to the rows: one for each row, empty for a week row and the date
        // text for a day row. Code that looks up a date by key can use the index as the row.
        EXPECT_EQ(GetCalendarRowKeys().GetSize(), List().GetItemCount());
        EXPECT_EQ(GetCalendarRowKeys()[1], "");
        EXPECT_EQ(GetCalendarRowKeys()[2], "30.01.2023");
    }
}

TEST_F(CTerminkalenderTest, RecordsAtTheWindowEdgesAndTheirOrderByTimeText)
{
    AddDocument("Start Mitternacht", Day(2023, 1, 29), "");
    AddDocument("Start Mittag", Day(2023, 1, 29, 12, 0), "12:00");
    // At 09:00 this lies one hour before the window's end, so the record is collected although its
    // day gets no row.
    AddDocument("Endtag", Day(2025, 2, 7, 9, 0), "09:00");
    // Added in reverse order of time, so that the expected order can only come from sorting. The
    // empty text sorts before "08:05".
    AddDocument("spät", Day(2024, 6, 20), "17:30");
    AddDocument("früh", Day(2024, 6, 20), "08:05");
    AddDocument("ohne Zeit", Day(2024, 6, 20), "");
    pane.UpdateCalendar();

    EXPECT_EQ(RecordsOf("29.01.2023", 3), QStringList{"Start Mittag"})
        << "the start carries the time of day: midnight of its day lies before it";
    // Day records are keyed by the whole day number. The cast cuts off the 09:00 fraction, so any
    // time on that day gives the same key.
    EXPECT_NE(pane.GetDayRecords(static_cast<long>(Day(2025, 2, 7).m_dt)), nullptr) << "collected";
    EXPECT_EQ(RecordsOf("06.02.2025", 3), QStringList{});
    EXPECT_EQ(List().GetItemText(List().GetItemCount() - 1, 1), "06.02.2025") << "but not listed";
    EXPECT_EQ(RecordsOf("20.06.2024", 2), (QStringList{"", "08:05", "17:30"}));
    EXPECT_EQ(RecordsOf("20.06.2024", 3), (QStringList{"ohne Zeit", "früh", "spät"}));
    EXPECT_EQ(RecordsOf("20.06.2024", 4), (QStringList{"Akten, ohne Zeit", "Akten, früh", "Akten, spät"}));
    EXPECT_EQ(RecordsOf("20.06.2024", 5), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(RecordsOf("20.06.2024", 6), (QStringList{"", "", ""})) << "the path column stays empty";
}

TEST_F(CTerminkalenderTest, HolidaysOfTheYearBeforeTheYearAndTheYearAfter)
{
    pane.UpdateCalendar();
    // The dates spread over 2023, 2024 and 2025, since the window touches all three. Some are
    // fixed, some hang on Easter, such as Fronleichnam 60 days after 31 March 2024, and some on a
    // weekday, such as Buß- und Bettag. The last entry is an ordinary day and must stay blank.
    const struct
    {
        const char* date;
        const char* name;
    } holidays[] = {
        {"24.12.2023", "vierter Advent"}, // also Christmas Eve: the later one in the order wins
        {"25.12.2023", "erster Weihnachtstag"},
        {"31.12.2023", "Sylvester"},
        {"31.03.2024", "Ostern"},
        {"30.05.2024", "Fronleichnam"},
        {"20.11.2024", "Buß- und Bettag"},
        {"24.12.2024", "Heiligabend"},
        {"06.01.2025", "heilige drei Könige"},
        {"12.06.2024", ""},
    };
    for (const auto& holiday : holidays) {
        const int row = DayRow(holiday.date);
        ASSERT_GE(row, 0) << holiday.date;
        EXPECT_EQ(List().GetItemText(row, 3), holiday.name) << holiday.date;
    }
}

TEST_F(CTerminkalenderTest, RowColoursFollowTheWeekdayAndMarkTodaysRowOnly)
{
    AddDocument("heute", Day(2024, 6, 12, 11, 0), "11:00");
    AddDocument("Sonntag", Day(2024, 6, 9, 11, 0), "11:00");
    pane.UpdateCalendar();
    const int today = DayRow("12.06.2024");
    const int sunday = DayRow("09.06.2024");
    // A record takes the colour of its day's weekday, not the highlight of today: the row under
    // today is white like Monday and Friday. Week rows have a colour of their own, and Tuesday and
    // Thursday share the grey.
    const struct
    {
        const char* name;
        int row;
        COLORREF colour;
    } rows[] = {
        {"today's day row", today, RGB(255, 225, 255)},
        {"record under today: a Wednesday", today + 1, RGB(255, 255, 255)},
        {"Sunday", sunday, RGB(225, 225, 255)},
        {"record under Sunday", sunday + 1, RGB(225, 225, 255)},
        {"Saturday", DayRow("08.06.2024"), RGB(240, 240, 255)},
        {"week row before Monday", DayRow("10.06.2024") - 1, RGB(255, 255, 196)},
        {"Monday", DayRow("10.06.2024"), RGB(255, 255, 255)},
        {"Tuesday", DayRow("11.06.2024"), RGB(240, 240, 240)},
        {"Thursday", DayRow("13.06.2024"), RGB(240, 240, 240)},
        {"Friday", DayRow("14.06.2024"), RGB(255, 255, 255)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(List().GetRowBackColor(row.row, List().GetItemData(row.row)), row.colour) << row.name;
}

TEST_F(CTerminkalenderTest, TodaysRowIsScrolledToTheTop)
{
    pane.UpdateCalendar();
    // Lets pending layout and scroll events run, as itemAt answers for what the viewport shows at
    // the moment.
    QApplication::processEvents();
    QTreeWidgetItem* top = List().itemAt(QPoint(5, 2));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(CString(top->text(1)), "12.06.2024");
}

TEST_F(CTerminkalenderTest, ReceiptAndScanDatesByTheOptions)
{
    CDokumentendatei* document = AddDocument("Rechnung", Day(2024, 6, 1), "08:00");
    document->SetEingangsdatum(Day(2024, 6, 3));
    document->SetEingangsdatumsangabe(1);
    // Replaces the scan date that AddDocument set to the document's own date, so that the three
    // dates fall on three different days.
    document->SetScandatum(Day(2024, 6, 5, 14, 0));
    // An empty list means no row at all, while a list with one empty string means one row with a
    // blank time. The scan record is of the second kind: its 14:00 is not shown. The receipt
    // record has "Eingang" in place of a time.
    const struct
    {
        int receipt;
        int scan;
        QStringList receiptRows;
        QStringList scanRows;
    } cases[] = {
        {1, 0, {"Eingang"}, {}},
        {0, 1, {}, {""}},
        {0, 0, {}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.receipt * 10 + test.scan);
        theOptions.Eingangsdatum_im_Kalender_anzeigen = test.receipt;
        theOptions.Scandatum_im_Kalender_anzeigen = test.scan;
        pane.UpdateCalendar();
        // The record for the document's own date does not depend on either option.
        EXPECT_EQ(RecordsOf("01.06.2024", 2), QStringList{"08:00"});
        EXPECT_EQ(RecordsOf("03.06.2024", 2), test.receiptRows);
        EXPECT_EQ(RecordsOf("05.06.2024", 2), test.scanRows);
    }
}

TEST_F(CTerminkalenderTest, ResubmissionsAreListedDueOverdueOnTodayAndTheirRowsGoWithTheirDocument)
{
    CDokumentendatei* document = AddDocument("Vertrag", Day(2024, 5, 2), "");
    CDokumentendatei* other = AddDocument("Brief", Day(2024, 6, 20), "09:00");
    // Due on 1 June with today being 12 June, this is 11 days overdue. It is listed under today
    // with its due date in front of the title, while the one due on 1 July stays on its own day.
    AddResubmission(document, "kündigen", Day(2024, 6, 1), "09:00");
    AddResubmission(document, "verlängern", Day(2024, 7, 1), "10:00");
    pane.UpdateCalendar();
    EXPECT_EQ(RecordsOf("12.06.2024", 3), QStringList{"...bis (11 Tage überfällig)"});
    EXPECT_EQ(RecordsOf("12.06.2024", 4), QStringList{"01.06.2024 kündigen"});
    EXPECT_EQ(RecordsOf("01.07.2024", 3), QStringList{"Wiedervorlage"});
    EXPECT_EQ(RecordsOf("02.05.2024", 3), QStringList{"Vertrag"});

    // Deleting the document removes three rows from three different days without a new update: its
    // own, the overdue one under today and the future one. The other document's row must survive
    // that.
    ASSERT_EQ(document->RemoveAndDelete(), 1);
    EXPECT_EQ(RecordsOf("12.06.2024", 3), QStringList{});
    EXPECT_EQ(RecordsOf("01.07.2024", 3), QStringList{});
    EXPECT_EQ(RecordsOf("02.05.2024", 3), QStringList{});
    EXPECT_EQ(RecordsOf("20.06.2024", 3), QStringList{"Brief"});
    EXPECT_EQ(pane.GetDayRecords(static_cast<long>(Day(2024, 7, 1).m_dt)), nullptr)
        << "the day map forgets the entry as well";
    (void)other;

    // The pane learns of the closing through the notification alone. Both the day map and the list
    // are emptied, so no row is left pointing to an entry of the closed project.
    NotifyDocumentClosed(&project);
    EXPECT_EQ(pane.GetDayCount(), 0) << "a closing project takes its records with it";
    EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(CTerminkalenderTest, SelectingARowShowsItsDocumentAndGoToMarksItInTheActiveProject)
{
    CDokumentendatei* document = AddDocument("Vertrag", Day(2024, 6, 14), "");
    CWiedervorlage* reminder = AddResubmission(document, "kündigen", Day(2024, 6, 17), "09:00");
    pane.UpdateCalendar();
    // Clears what an earlier test may have left in this global, so that the check below proves the
    // effect of the selection.
    SetLastShownDocument(nullptr);
    // The record follows its day row directly. 17 June is a Monday, and its week row comes before
    // the day row, not between the two.
    const int row = DayRow("17.06.2024") + 1;
    ASSERT_EQ(List().GetEntryAt(row), reminder);
    List().SetRowSelected(row, true);
    EXPECT_EQ(GetLastShownDocument(), document) << "the resubmission's document shows itself";

    List().GoToSelectedEntry();
    ASSERT_EQ(view.m_Marked.size(), 1);
    EXPECT_EQ(view.m_Marked[0], reminder);
    EXPECT_EQ(view.m_Targets[0], &view);

    // The row stays selected and its entry still exists. Only the lookup of the active project now
    // gives nullptr, and that alone must stop the mark.
    active = false;
    List().GoToSelectedEntry();
    EXPECT_EQ(view.m_Marked.size(), 1) << "an entry of a project that is not active is not marked";
}

TEST_F(CTerminkalenderTest, DoubleClickOnADayPutsItIntoTheFocusedDateField)
{
    pane.UpdateCalendar();
    QWidget form;
    auto* field = new CDateEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    // The double click goes to the date field that last had the focus, so the form has to be
    // active and the focus event handled before the list is clicked.
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(GetLastDateField(), field);

    // The order counts: the week row is clicked second and expects the date the first click left
    // behind. That proves the field is neither changed nor emptied.
    const struct
    {
        int row;
        const char* expected;
    } clicks[] = {
        {DayRow("14.06.2024"), "14.06.2024"},
        {DayRow("17.06.2024") - 1, "14.06.2024"}, // a week row carries no date
    };
    for (const auto& click : clicks) {
        QTreeWidgetItem* item = List().topLevelItem(click.row);
        // The row must be in view before its rectangle is taken, otherwise the click position
        // would lie outside the viewport.
        List().scrollToItem(item);
        const QPoint centre(60, List().visualItemRect(item).center().y());
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(field->GetWindowText(), click.expected) << click.row;
    }
    // The field is destroyed together with the form at the end of the test, so the global pointer
    // to it is dropped first.
    SetLastDateField(nullptr);
}

TEST_F(CTerminkalenderTest, RefreshBelowTheMarkedEntryCollectsOnlyItsSubtree)
{
    auto* archive = new MockOrdner("Archiv");
    folder->AddChild(archive);
    AddDocument("oben", Day(2024, 6, 20), "");
    AddDocument("im Archiv", Day(2024, 6, 20), "", archive);
    // Stands in for the marked entry of the project tree, which the command takes as the start of
    // the collection.
    m_TreeHost.shownEntry = [archive] { return archive; };

    pane.OnCommand(CTerminkalender::BelowMarkedEntryCommand);
    EXPECT_TRUE(GetJobList().HasJob(CJobUpdateCalendar::JobName()));
    pane.OnCommand(CTerminkalender::BelowMarkedEntryCommand);
    EXPECT_EQ(QueuedJobsNamed(CJobUpdateCalendar::JobName()), 1) << "a queued refresh takes the new due time";
    // The command only queues a job with a due time. 300 ms is enough for it to come due and run.
    RunJobsFor(300);
    EXPECT_EQ(RecordsOf("20.06.2024", 3), QStringList{"im Archiv"});

    pane.OnCommand(CTerminkalender::WholeProjectCommand);
    RunJobsFor(300);
    EXPECT_EQ(RecordsOf("20.06.2024", 3).size(), 2);

    // Set directly and without a refresh, so that the deletion is the only thing that can clear
    // the start entry. The pane must not keep a pointer to a deleted folder.
    pane.SetStartEntry(archive);
    ASSERT_EQ(archive->RemoveAndDelete(), 1);
    EXPECT_EQ(pane.GetStartEntry(), nullptr) << "a deleted start entry leaves the whole project";
}

TEST_F(CTerminkalenderTest, AHeaderClickSortsEveryRowAsText)
{
    AddDocument("Brief", Day(2024, 6, 20), "09:00");
    pane.UpdateCalendar();
    const int rows = List().GetItemCount();
    // The rows are compared as plain text, so dates sort by day first: 01.01.2024 comes before all
    // other dates in the window, even those of 2023. Digits sort before letters, which puts the
    // week rows last.
    List().OnHeaderItemClick(1, Qt::LeftButton);
    ASSERT_EQ(List().GetItemCount(), rows);
    for (int row = 1; row < rows; ++row)
        ASSERT_LE(List().GetItemText(row - 1, 1).CompareNoCase(List().GetItemText(row, 1)), 0) << row;
    EXPECT_EQ(List().GetItemText(0, 1), "") << "the record row without a date text comes first";
    EXPECT_EQ(List().GetItemText(1, 1), "01.01.2024");
    EXPECT_EQ(List().GetItemText(rows - 1, 1).Left(3), "KW ");
}

TEST_F(CTerminkalenderTest, ReloadedTextsKeepTheHeadersAndTheMenuButtonQueuesTheRefresh)
{
    // Overwrites one header so that the reload has something to restore. A reload that did nothing
    // would fail on this column.
    List().headerItem()->setText(3, "alt");
    pane.ReloadTexts();
    EXPECT_EQ(CString(List().headerItem()->text(3)), "Bezeichung");
    EXPECT_EQ(CString(List().headerItem()->text(6)), "Pfad");
    QToolButton* button = pane.GetMenuButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(CString(button->text()), "Aktualisieren");
    ASSERT_NE(button->menu(), nullptr);
    QStringList items;
    QAction* wholeProject = nullptr;
    for (QAction* action : button->menu()->actions()) {
        items << action->text();
        if (ActionCommandId(action) == CTerminkalender::WholeProjectCommand)
            wholeProject = action;
    }
    EXPECT_EQ(items, (QStringList{"für gesamten Bereich",
                                  "für Bereich unterhalb des markierten Projektbaumeintrags"}));
    ASSERT_NE(wholeProject, nullptr);
    // A start entry is set beforehand to show that the menu action resets it at once, while the
    // refresh itself waits in the queue.
    pane.SetStartEntry(folder);
    wholeProject->trigger();
    EXPECT_EQ(pane.GetStartEntry(), nullptr);
    EXPECT_EQ(QueuedJobsNamed(CJobUpdateCalendar::JobName()), 1);
}

namespace {

// The sliced update over three folders of dated documents, some of them with resubmissions and several
// on one day, the walk made to yield every 64 entries: what it leaves (every row's texts and entry) is
// what UpdateCalendar leaves on the same tree, also when entries not yet reached are deleted between the
// slices; a reset or a closing project between the slices ends them.
class SlicedCalendar : public CTerminkalenderTest
{
protected:
    void SetUp() override
    {
        // Has to come first, as it creates the root folder that the three folders are added to.
        CTerminkalenderTest::SetUp();
        for (const char* name : {"A", "B", "C"}) {
            auto* into = new MockOrdner(name);
            folder->AddChild(into);
            m_Folders.push_back(into);
            // Three folders of 40 documents with 7 resubmissions each, plus the folders
            // themselves, make 145 entries. That is more than twice 64, so the walk is interrupted
            // on the way.
            for (int index = 0; index < 40; ++index) {
                const CString title = CString(QString("%1%2").arg(name).arg(index));
                // Index 0 has no time, index 3 has "8:00" and index 5 has "10:00". Without a
                // leading zero the text order puts "10:00" before "8:00", which both ways of
                // updating must do alike.
                const CString time =
                    index % 4 == 0 ? CString() : CString(QString("%1:00").arg(8 + index % 3));
                CDokumentendatei* document = AddDocument(title, Day(2024, 6, 1 + index % 9), time, into);
                // The due dates run from 3 to 7 June, all before today. These records therefore
                // appear as overdue under 12 June and do not add to the counts of their due days.
                if (index % 6 == 0)
                    AddResubmission(document, title + " prüfen", Day(2024, 6, 3 + index % 5), "09:00");
                m_Last.push_back(document);
            }
        }
        pane.SetSliceMilliseconds(0);
    }
    void FinishSlices()
    {
        // The slices run from the event loop. The limit of 1000 turns makes an update that never
        // ends fail the check below instead of hanging the test.
        for (int turn = 0; turn < 1000 && pane.IsUpdatingInSlices(); ++turn)
            QCoreApplication::processEvents();
        ASSERT_FALSE(pane.IsUpdatingInSlices());
    }
    static QStringList Rows(CTerminkalender& of)
    {
        QStringList rows;
        CTerminListctrl& list = *of.GetList();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < 6; ++column)
                texts << list.GetItemText(row, column).q();
            // The entry's address is part of the row, so two records with equal texts but
            // different entries do not pass as equal. Such rows can be compared only between panes
            // on the same living tree.
            texts << QString::number(reinterpret_cast<quintptr>(list.GetEntryAt(row)));
            rows << texts.join('|');
        }
        return rows;
    }

    std::vector<MockOrdner*> m_Folders;
    std::vector<CDokumentendatei*> m_Last;
};

} // namespace

TEST_F(SlicedCalendar, LeavesWhatOneWalkLeavesAlsoWhenEntriesNotYetReachedAreDeleted)
{
    // The passes build on each other: the last one runs on a tree that already lacks one document.
    // The folder case has to stay last, because m_Last is not trimmed for the folder's documents
    // and its back would still name one of them.
    const std::vector<std::string> cases{"nothing", "a document", "a folder"};
    for (const std::string& deleted : cases) {
        SCOPED_TRACE(deleted);
        pane.UpdateCalendarInSlices();
        ASSERT_TRUE(pane.IsUpdatingInSlices()) << "the first slice ends before the walk";
        // From the second pass on the list is still full from the pass before, so this also shows
        // that starting a sliced update empties it.
        EXPECT_EQ(List().GetItemCount(), 0);
        if (deleted == "a document") {
            ASSERT_EQ(m_Last.back()->RemoveAndDelete(), 1);
            m_Last.pop_back();
        } else if (deleted == "a folder") {
            ASSERT_EQ(m_Folders.back()->RemoveAndDelete(), 1);
            m_Folders.pop_back();
        }
        FinishSlices();
        CTerminkalender reference;
        reference.UpdateCalendar();
        EXPECT_EQ(Rows(pane), Rows(reference));
        // Guards against two empty calendars passing as equal.
        EXPECT_FALSE(RecordsOf("05.06.2024", 3).isEmpty());
    }
}

TEST_F(SlicedCalendar, AResetAnUpdateOrAClosingProjectBetweenTheSlicesEndsThem)
{
    pane.UpdateCalendarInSlices();
    ASSERT_TRUE(pane.IsUpdatingInSlices());
    pane.ResetCalendar();
    EXPECT_FALSE(pane.IsUpdatingInSlices());
    // Gives a slice that was already scheduled the chance to run. It must not bring back records
    // after the reset.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(pane.GetDayCount(), 0);
    EXPECT_EQ(List().GetItemCount(), 0);

    pane.UpdateCalendarInSlices();
    ASSERT_TRUE(pane.IsUpdatingInSlices());
    pane.SetStartEntry(m_Folders.front());
    // A direct update replaces the sliced one, and a late slice must not add rows of the whole
    // project to those of the first folder.
    pane.UpdateCalendar();
    EXPECT_FALSE(pane.IsUpdatingInSlices());
    const QStringList rows = Rows(pane);
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(Rows(pane), rows);
    // Indexes 4, 13, 22 and 31 fall on 5 June, which makes four for one folder; the whole project
    // would give twelve. The resubmission of index 12 is also due that day but stands under today.
    EXPECT_EQ(RecordsOf("05.06.2024", 3).size(), 4) << "only the first folder's records";

    // Back to the whole project, so that the last sliced update again has more than one folder to
    // walk when the project closes.
    pane.SetStartEntry(nullptr);
    pane.UpdateCalendarInSlices();
    ASSERT_TRUE(pane.IsUpdatingInSlices());
    NotifyDocumentClosed(&project);
    EXPECT_FALSE(pane.IsUpdatingInSlices());
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(pane.GetDayCount(), 0);
}
