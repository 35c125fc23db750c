// The keyword index and the calendar dates that documents give when their walks reach them.

#include "files/DateText.h"
#include "options/COptions.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tree/CKeywort_Eintrag.h"
#include "tree/TreeVisitors.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct CalendarRow
{
    COleDateTime date;
    QString time;
    QString title;
};

class DocumentIndexTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The calendar visitor hands out each date through this callback instead of keeping a
        // list. The fixture copies the rows in the order they arrive and checks on each call that
        // an entry comes with it.
        m_Calendar.m_AddEntry = [this](const COleDateTime& date, const CString& time, const CString& title,
                                       CTreeEntry* entry, int flag) {
            EXPECT_EQ(flag, 1);
            EXPECT_NE(entry, nullptr);
            m_Rows.append({date, time.q(), title.q()});
        };
    }
    void TearDown() override
    {
        // The map holds plain pointers to entries that the index walk created, so the fixture
        // deletes them here.
        qDeleteAll(m_Index);
        // The global calendar options go back to receipt dates on and scan dates off, the setting
        // the other tests expect. This happens here so that a test ended early by an ASSERT
        // restores them too.
        theOptions.Eingangsdatum_im_Kalender_anzeigen = 1;
        theOptions.Scandatum_im_Kalender_anzeigen = 0;
    }
    int Count(const char* keyword) const
    {
        // value() yields null for an unknown keyword and does not insert it, so counting leaves
        // the size of the map as it was.
        auto* entry = m_Index.value(CString(keyword));
        return entry ? entry->m_Entries.GetSize() : 0;
    }

    DocumentTree tree;
    KeywordIndexMap m_Index;
    CTerminSpider m_Calendar;
    QList<CalendarRow> m_Rows;
};

} // namespace

TEST_F(DocumentIndexTest, KeywordsSplitAtSemicolonsUntrimmedWithCaseKept)
{
    CDokumentendatei* tax = tree.Add("a", "a.pdf");
    // Splits into Steuer, Rechnung, an empty piece and Steuer. The empty piece is dropped, but the
    // repeated word enters the document twice.
    tax->SetKeywort("Steuer;Rechnung;;Steuer");
    // The blank after the semicolon stays part of the keyword, so this document adds to "
    // Rechnung" and not to "Rechnung".
    tree.Add("b", "b.pdf")->SetKeywort("Steuer; Rechnung");
    CDokumentendatei* lower = tree.Add("c", "c.pdf");
    lower->SetKeywort("steuer");
    tree.AddPage(lower, "page", "c_2.pdf")->SetKeywort("Seite");
    tree.Add("d", "d.pdf");

    CspUpdateIndex index;
    index.m_IndexMap = &m_Index;
    tree.m_Folder->Accept(&index);
    // Two from the first document and one from the second; the lower-case word of the third has
    // its own key.
    EXPECT_EQ(Count("Steuer"), 3);
    EXPECT_EQ(m_Index.value("Steuer")->m_Entries.GetAt(0), tax);
    EXPECT_EQ(m_Index.value("Steuer")->m_Entries.GetAt(1), tax);
    EXPECT_EQ(Count("Rechnung"), 1);
    EXPECT_EQ(Count(" Rechnung"), 1);
    EXPECT_EQ(Count("steuer"), 1);
    EXPECT_EQ(Count("Seite"), 1);
    EXPECT_FALSE(m_Index.contains(CString()));
    // Steuer, Rechnung, " Rechnung", steuer and Seite. The document without keywords adds no key.
    EXPECT_EQ(m_Index.size(), 5);
}

TEST_F(DocumentIndexTest, ReceiptDateOnTheDocumentDaysDayIsLeftOut)
{
    struct Case
    {
        int receiptDay;
        // On day 5 the receipt at 15:00 falls on the same day as the document date at 10:00, so
        // one row remains: the comparison ignores the time. Day 6 gives a second row.
        int rows;
    } cases[] = {{5, 1}, {6, 2}};
    for (const Case& test : cases) {
        m_Rows.clear();
        DocumentTree local;
        CDokumentendatei* document = local.Add("Vertrag", "v.pdf");
        document->SetDatumsangabe(1);
        document->SetDatum(COleDateTime(2024, 3, 5, 10, 0, 0));
        document->SetZeit("10:00");
        document->SetEingangsdatumsangabe(1);
        document->SetEingangsdatum(COleDateTime(2024, 3, test.receiptDay, 15, 0, 0));
        document->Accept(&m_Calendar);
        ASSERT_EQ(m_Rows.size(), test.rows) << test.receiptDay;
        EXPECT_EQ(m_Rows[0].time, "10:00");
        EXPECT_EQ(m_Rows[0].title, "Vertrag");
        if (test.rows == 2) {
            // A receipt row carries this word in place of a time of day.
            EXPECT_EQ(m_Rows[1].time, "Eingang");
        }
    }
    // Switched off in the settings: the document date alone.
    m_Rows.clear();
    theOptions.Eingangsdatum_im_Kalender_anzeigen = 0;
    CDokumentendatei* document = tree.Add("x", "x.pdf");
    // This document is given no date of its own, so with receipt dates switched off no row is
    // left.
    document->SetEingangsdatumsangabe(1);
    document->Accept(&m_Calendar);
    EXPECT_TRUE(m_Rows.isEmpty());
}

TEST_F(DocumentIndexTest, ScanDateRefreshedFromTheFileAndLeftOutWhenEqualToTheDate)
{
    theOptions.Scandatum_im_Kalender_anzeigen = 1;
    CDokumentendatei* old = tree.Add("alt", "alt.tif");
    // A placeholder year that cannot be the file's own date: if the row shows the file's day, the
    // walk must have read it from the file.
    old->SetScandatum(COleDateTime(1900, 1, 1, 0, 0, 0));
    CDokumentendatei* same = tree.Add("gleich", "gleich.tif");
    same->SetDatumsangabe(1);
    same->SetDatum(COleDateTime(2024, 3, 5, 10, 0, 0));
    // Equal to the document date, so this document gives one row instead of two.
    same->SetScandatum(COleDateTime(2024, 3, 5, 10, 0, 0));
    CDokumentendatei* missing = tree.Add("fehlt", "fehlt.tif", false);
    missing->SetScandatum(COleDateTime(1900, 1, 1, 0, 0, 0));

    tree.m_Folder->Accept(&m_Calendar);
    const QFileInfo info(tree.Path("alt.tif"));
    // The expected day is the creation time where the file system reports one, otherwise the last
    // modification.
    const QDate day = (info.birthTime().isValid() ? info.birthTime() : info.lastModified()).date();
    const COleDateTime expected(day.year(), day.month(), day.day(), 0, 0, 0);
    // One scan date for "alt", one document date for "gleich" and one scan date for "fehlt".
    ASSERT_EQ(m_Rows.size(), 3);
    EXPECT_EQ(m_Rows[0].title, "alt");
    EXPECT_TRUE(IsSameDay(m_Rows[0].date, expected));
    EXPECT_EQ(m_Rows[0].time, "");
    // The refreshed date is also written back to the document, not just passed to the calendar.
    EXPECT_TRUE(IsSameDay(old->GetScandatum(), expected));
    // The document date of "gleich", then the file that is missing keeps its scan date.
    EXPECT_EQ(m_Rows[1].title, "gleich");
    EXPECT_EQ(m_Rows[2].title, "fehlt");
    EXPECT_EQ(missing->GetScandatum().GetYear(), 1900);
}
