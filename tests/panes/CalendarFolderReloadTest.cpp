// A folder that reads its info file again sends the calendar's visitor over its documents: their dates
// and those of their resubmissions reach the calendar pane, but only while the pane exists and is shown,
// and only when the file was read.

#include "documents/CDokumentendatei.h"
#include "documents/CWiedervorlage.h"
#include "files/CDirectory.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "panes/CTerminkalender.h"
#include "resources/StringTable.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/TestPaneFolderHost.h"
#include "tree/CJobList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The whole part of m_dt counts days and the fraction is the time of day. 1 March 2024 09:30 is
// about 45352.4, and the cast cuts it to 45352, the day under which the pane is asked for its
// records.
long DayNumber(const COleDateTime& date)
{
    return static_cast<long>(date.m_dt);
}

// A project whose top folder is bound to a temporary directory; its subfolder "Rechnungen" has written
// an info file with one dated document (receipt date on another day) and one resubmission.
class CalendarFolderReloadTest : public testing::Test
{
protected:
    TestPaneFolderHost m_FolderHost;

    void SetUp() override
    {
        // The job list is shared by the whole program, so work left over from an earlier test is
        // dropped first.
        GetJobList().RemoveAll();
        // These two options decide how many dates a document reports. With the receipt date on and
        // the scan date off, the three expected days come out.
        theOptions.Eingangsdatum_im_Kalender_anzeigen = 1;
        theOptions.Scandatum_im_Kalender_anzeigen = 0;
        ASSERT_TRUE(m_directory.isValid());
        m_top = m_document.m_Root->AddFolder(new COrdner);
        m_top->SetVerzeichnis(m_directory.path());
        m_top->SetPfad("Archiv");

        const COleDateTime now = COleDateTime::GetCurrentTime();
        // The time of day is cut off so that the offsets give whole days. Three days back, one day
        // back and five days ahead never meet, so each day holds exactly one record.
        const COleDateTime today(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
        m_dated = today - COleDateTimeSpan(3, 0, 0, 0);
        m_received = today - COleDateTimeSpan(1, 0, 0, 0);
        m_due = today + COleDateTimeSpan(5, 0, 0, 0);

        ASSERT_TRUE(QDir(m_directory.path()).mkpath("Rechnungen"));
        COrdner* writer = AddSubfolder(m_top, "Rechnungen");
        auto* document = new CDokumentendatei;
        document->SetDateiname("Bild0001.tif");
        document->SetBezeichnungText("Stromrechnung");
        document->SetDatum(m_dated);
        document->SetZeit("09:30");
        document->SetDatumsangabe(1);
        document->SetEingangsdatum(m_received);
        document->SetEingangsdatumsangabe(1);
        writer->AppendDocument(document);
        auto* resubmission = new CWiedervorlage;
        resubmission->SetBezeichnungText("Nachfrage");
        resubmission->SetDatum(m_due);
        resubmission->SetZeit("14:00");
        document->AdoptChild(std::unique_ptr<CTreeEntry>(resubmission), document->GetWiedervorlagen());
        // The folder is marked as changed before it is saved. The check that follows makes sure
        // the file is on disk, because the tests read it back.
        writer->SetModifiedFlag(1);
        writer->SaveInfFile();
        ASSERT_TRUE(QFile::exists(m_directory.path() + "/Rechnungen/Ordner.inf"));

        // The pane is registered only after the data has been written and is then emptied, so what
        // a test finds in it comes from the reload alone.
        SetCalendarPane(&m_pane);
        m_pane.resize(900, 500);
        m_pane.show();
        m_pane.ResetCalendar();
    }

    void TearDown() override
    {
        // The program-wide pointer refers to a member of this fixture and must be cleared before
        // that member is destroyed. Waiting jobs are dropped for the same reason, while the
        // folders still exist.
        SetCalendarPane(nullptr);
        GetJobList().RemoveAll();
    }

    // A new folder on the same directory reads the info file written above.
    COrdner* ReloadedFolder()
    {
        COrdner* reader = AddSubfolder(m_top, "Rechnungen");
        reader->ReloadInfFile(CDirectory("Rechnungen"));
        return reader;
    }

    // Gives null for an empty folder and for a first entry of another type, so callers must check
    // the result.
    static CDokumentendatei* FirstDocument(COrdner* folder)
    {
        return folder->GetDocuments()->GetSize() > 0
                   ? dynamic_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(0))
                   : nullptr;
    }

    // Declared before the folder tree and so removed after it, which keeps the directory in place
    // as long as folders refer to it.
    QTemporaryDir m_directory;
    FolderTestDocument m_document;
    COrdner* m_top = nullptr;
    CTerminkalender m_pane;
    COleDateTime m_dated;
    COleDateTime m_received;
    COleDateTime m_due;
};

TEST_F(CalendarFolderReloadTest, TheReadDocumentsReportTheirDatesAndResubmissionsToTheShownCalendar)
{
    COrdner* reader = ReloadedFolder();
    CDokumentendatei* document = FirstDocument(reader);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetWiedervorlagen()->GetSize(), 1);
    auto* resubmission = dynamic_cast<CWiedervorlage*>(document->GetWiedervorlagen()->GetAt(0));
    ASSERT_NE(resubmission, nullptr);

    const std::vector<CTerminEintrag>* dated = m_pane.GetDayRecords(DayNumber(m_dated));
    ASSERT_NE(dated, nullptr);
    ASSERT_EQ(dated->size(), 1u);
    // The record must point to the document just read, not to the one the writing folder still
    // holds in memory.
    EXPECT_EQ(dated->front().m_Entry, document);
    EXPECT_EQ(dated->front().m_Zeit, "09:30");
    EXPECT_EQ(dated->front().m_Status, "Stromrechnung");
    // A document's own date is reported with flag 1, while the open resubmission further down
    // carries 0.
    EXPECT_EQ(dated->front().m_Erledigt, 1);

    const std::vector<CTerminEintrag>* received = m_pane.GetDayRecords(DayNumber(m_received));
    ASSERT_NE(received, nullptr);
    ASSERT_EQ(received->size(), 1u);
    EXPECT_EQ(received->front().m_Entry, document);
    // The receipt date has no time of its own, so a fixed text from the string table stands in the
    // time column.
    EXPECT_EQ(received->front().m_Zeit, StringTableText(12504));

    const std::vector<CTerminEintrag>* due = m_pane.GetDayRecords(DayNumber(m_due));
    ASSERT_NE(due, nullptr);
    ASSERT_EQ(due->size(), 1u);
    EXPECT_EQ(due->front().m_Entry, resubmission);
    EXPECT_EQ(due->front().m_Status, StringTableText(12553));
    EXPECT_EQ(due->front().m_Erledigt, 0);
    EXPECT_EQ(m_pane.GetDayCount(), 3);

    // The file is unchanged since this read: the folder does not read it again and reports nothing.
    m_pane.ResetCalendar();
    reader->ReloadInfFile(CDirectory("Rechnungen"));
    // The pane was emptied just before, so a count of 0 means the second call reported nothing.
    EXPECT_EQ(m_pane.GetDayCount(), 0);
}

TEST_F(CalendarFolderReloadTest, AHiddenOrMissingCalendarGetsNothingWhileTheFolderIsStillRead)
{
    struct Case
    {
        const char* name;
        bool paneSet;
        bool shown;
    };
    for (const Case& test : {Case{"hidden", true, false}, Case{"no pane", false, false}}) {
        SCOPED_TRACE(test.name);
        // In the second case only the registered pointer is null. The pane object itself still
        // exists, so its day count can be checked in both cases.
        SetCalendarPane(test.paneSet ? &m_pane : nullptr);
        m_pane.setVisible(test.shown);
        m_pane.ResetCalendar();
        // A new folder is needed in each round, since one that has already read the unchanged file
        // would not read it again.
        COrdner* reader = ReloadedFolder();
        // The document proves that the file was read, so the empty calendar below is due to the
        // pane and not to a skipped read.
        EXPECT_EQ(reader->GetDocuments()->GetSize(), 1);
        EXPECT_EQ(m_pane.GetDayCount(), 0);
    }
}

} // namespace
