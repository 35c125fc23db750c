// The resubmission entry: its record in the project file against a fixture built byte by byte
// (MakeWiedervorlageFixture.py), its XML form, properties and placeholders, its calendar rows under a
// fixed clock, copy and paste through the clipboard, delete with its question, and the deferred
// announcement to the folder above it.

#include "documents/CWiedervorlage.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentClipboard.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "platform/ClipboardFormats.h"
#include "platform/LocalClock.h"
#include "platform/TickCount.h"
#include "platform/XmlDocument.h"
#include "tests/panes/PaneTestProject.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeVisitors.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QStringDecoder>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Seconds are fixed at zero and the time defaults to midnight, so Day(2024, 3, 1) compares equal
// to a date that carries no time of day.
COleDateTime Day(int year, int month, int day, int hour = 0, int minute = 0)
{
    return COleDateTime(year, month, day, hour, minute, 0);
}

// The object goes into a unique_ptr at once, so it is freed if Close throws. The static_cast
// relies on ReadObject having been asked for exactly this class. A format error is not caught here
// but passes on to the calling test, and a null object comes back as an empty pointer.
std::unique_ptr<CWiedervorlage> ReadResubmission(const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    std::unique_ptr<CObject> object(archive.ReadObject(RUNTIME_CLASS(CWiedervorlage)));
    archive.Close();
    return std::unique_ptr<CWiedervorlage>(static_cast<CWiedervorlage*>(object.release()));
}

// Writing through the CObject pointer stores the class tag before the fields, the form
// ReadResubmission expects. The archive buffers what it is given, so it must be closed before the
// file's bytes are taken.
QByteArray WriteResubmission(CWiedervorlage& entry)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << static_cast<const CObject*>(&entry);
    archive.Close();
    return file.GetData();
}

// Root only gives WriteXml something to append to. The first child is printed, not Root, so the
// text starts with the entry's own element.
CString ElementText(CWiedervorlage& entry, const CString& elementName)
{
    TiXmlDocument document;
    TiXmlElement* root = AppendXmlElement(&document, "Root");
    entry.WriteXml(root, elementName);
    return PrintXml(XmlFirstChildElement(root));
}

// The members stand in the order of the m_AddEntry parameters because CalendarRowsOf fills them by
// position. The entry pointer is borrowed.
struct CalendarRow
{
    COleDateTime date;
    CString time;
    CString status;
    CTreeEntry* entry = nullptr;
    int done = -1;
};

// The callback captures the local list by reference. That holds because the visitor is local too
// and Accept has finished reporting before the list is returned. Rows keep the order in which they
// were reported.
std::vector<CalendarRow> CalendarRowsOf(CTreeEntry& entry)
{
    std::vector<CalendarRow> rows;
    CTerminSpider visitor;
    visitor.m_AddEntry = [&rows](const COleDateTime& date, const CString& time, const CString& status,
                                 CTreeEntry* reporter, int done) {
        rows.push_back({date, time, status, reporter, done});
    };
    entry.Accept(&visitor);
    return rows;
}

// A project of one folder holding one document file; the resubmissions go into the document's list.
class ResubmissionProject : public testing::Test
{
protected:
    // The fixture deletes neither object: the document is handed to the folder and the folder to
    // the project, and the raw pointers stay behind for the tests to look through.
    void SetUp() override
    {
        folder = new MockOrdner("Akten");
        document = new CDokumentendatei;
        document->SetBezeichnungText("Rechnung");
        folder->AddChild(document);
        project.SetRootEntry(folder);
    }

    // The document's list takes the entry over in AdoptChild. The returned pointer is only
    // borrowed and must not be used once a test has deleted the entry.
    CWiedervorlage* AddResubmission(const CString& title)
    {
        auto* entry = new CWiedervorlage;
        entry->SetBezeichnungText(title);
        document->AdoptChild(std::unique_ptr<CTreeEntry>(entry), document->GetWiedervorlagen());
        return entry;
    }

    // Runs the job list until nothing is due any more, for at least the given time.
    void RunJobsFor(int milliseconds)
    {
        const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
        while (GetTickCount64() < end) {
            // The work happens in the condition: RunStep is called until it reports nothing more
            // to run. A job that falls due later is picked up by a following round of the outer
            // loop, which sleeps 20 ms each time, so 1300 ms gives at most about 65 rounds.
            while (GetJobList().RunStep()) {
            }
            QTest::qWait(20);
        }
    }

    PaneTestProject project;
    MockOrdner* folder = nullptr;
    CDokumentendatei* document = nullptr;
};

} // namespace

// The expected bytes come from a separate script, so a mistake shared by reading and writing shows
// up here, where a plain round trip would hide it.
TEST(CWiedervorlageTest, StoredFormIsTheFixtureAndReadsBackEqual)
{
    const QByteArray fixture = FixtureBytes("wiedervorlage-schema1.bin");
    ASSERT_FALSE(fixture.isEmpty());
    std::unique_ptr<CWiedervorlage> entry = ReadResubmission(fixture);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetBezeichnungText(), "Zahlung prüfen");
    EXPECT_EQ(entry->GetDatum(), Day(2024, 3, 1));
    EXPECT_EQ(entry->GetZeit(), "09:15");
    EXPECT_EQ(entry->GetBemerkung(), "Rückruf\r\nbei Frau Weber");
    EXPECT_EQ(entry->Geterledigt(), 1);
    EXPECT_EQ(entry->GetDatum_erledigt(), Day(2024, 3, 4));
    EXPECT_EQ(entry->GetZeit_erledigt(), "16:45");
    ASSERT_NE(entry->GetDataNote(), nullptr);
    EXPECT_EQ(entry->GetDataNote()->GetNumber(), 7);

    // Equal bytes also cover what the getters above cannot show: the class tag, the order of the
    // fields and how the note and the line break are stored.
    EXPECT_EQ(WriteResubmission(*entry), fixture);

    // Only schema 1 exists: another store version still writes it, so the project file stays readable.
    entry->SetStoreVersion(4);
    EXPECT_EQ(WriteResubmission(*entry), fixture);
}

TEST(CWiedervorlageTest, NoUpdateKeepsTheSchemaReadAsTheStoreVersion)
{
    // The scope object stands before the read and lives to the end of the test, so it covers the
    // loading as well as both checks.
    KeepSchemaScope keep(true);
    std::unique_ptr<CWiedervorlage> entry = ReadResubmission(FixtureBytes("wiedervorlage-schema1.bin"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetStoreVersion(), 1);
    EXPECT_EQ(entry->GetPropertyValue("StoreVersion_Wiedervorlage"), "1");
}

TEST(CWiedervorlageTest, UnknownSchemaIsAnArchiveFormatErrorNotAnEmptyEntry)
{
    QByteArray bytes = FixtureBytes("wiedervorlage-schema1.bin");
    // The 14 in the sum below is the length of the name CWiedervorlage, which puts the schema at
    // offsets 20 to 23. More than 24 bytes therefore means the changed byte exists and the record
    // goes on behind the schema. The number is little-endian, so changing its lowest byte alone
    // turns 1 into 2.
    ASSERT_GT(bytes.size(), 24);
    // The schema int32 follows the class tag (2 + 2 + 2 + 14 bytes).
    bytes[20] = 2;
    EXPECT_THROW(ReadResubmission(bytes), CArchiveException);
}

TEST(CWiedervorlageTest, XmlOmitsDefaultsAndNamesItsTypeUnderAnotherElementName)
{
    CWiedervorlage fresh;
    // Trim removes the line end that printing may add. An untouched entry has only default values,
    // so nothing but the bare element is left.
    EXPECT_EQ(ElementText(fresh, "Wiedervorlage").Trim(), "<Wiedervorlage />");
    // The reader cannot tell the type from a foreign element name, so TypeOf is added when the two
    // differ. Under its own name, as in the line above, the attribute is missing.
    EXPECT_EQ(ElementText(fresh, "Frist").Trim(), "<Frist TypeOf=\"Wiedervorlage\" />");

    CWiedervorlage full;
    // The angle brackets and the ampersand have meaning in XML. They must be escaped on writing
    // and restored on reading, which the comparison after parsing checks.
    full.SetBezeichnungText("Zahlung <prüfen> & mahnen");
    full.SetDatum(Day(2024, 3, 1));
    full.SetZeit("09:15");
    full.SetBemerkung("Rückruf");
    full.Seterledigt(1);
    full.SetDatum_erledigt(Day(2024, 3, 4));
    const CString text = ElementText(full, "Wiedervorlage");
    EXPECT_TRUE(text.Find("Datum=\"01.03.2024\"") >= 0) << text.toStdString();
    EXPECT_TRUE(text.Find("erledigt=\"Y\"") >= 0) << text.toStdString();
    EXPECT_TRUE(text.Find("Datum_erledigt=\"04.03.2024\"") >= 0) << text.toStdString();
    EXPECT_LT(text.Find("Zeit_erledigt"), 0) << "12:00 is the default and is left out";
    EXPECT_LT(text.Find("TypeOf"), 0);

    std::unique_ptr<TiXmlDocument> parsed = ParseXml(text);
    ASSERT_NE(parsed, nullptr);
    CWiedervorlage read;
    MockOrdner parent("Akten");
    // A successful load answers 1 and takes over the parent passed in. The null element at the end
    // of the test is answered with 0 instead of an exception.
    ASSERT_EQ(read.LoadFromXml(XmlRootElement(parsed.get()), &parent), 1);
    EXPECT_EQ(read.GetParent(), &parent);
    EXPECT_EQ(read.GetBezeichnungText(), "Zahlung <prüfen> & mahnen");
    EXPECT_EQ(read.GetDatum(), Day(2024, 3, 1));
    EXPECT_EQ(read.GetZeit(), "09:15");
    EXPECT_EQ(read.GetBemerkung(), "Rückruf");
    EXPECT_EQ(read.Geterledigt(), 1);
    EXPECT_EQ(read.GetDatum_erledigt(), Day(2024, 3, 4));
    // The attribute was left out of the text, so the value comes from the default of a new entry.
    // Changing that default would change the meaning of XML already written without it.
    EXPECT_EQ(read.GetZeit_erledigt(), "12:00");
    EXPECT_EQ(read.LoadFromXml(nullptr, &parent), 0);
}

TEST(CWiedervorlageTest, PropertiesReadAndWriteByName)
{
    CWiedervorlage entry;
    entry.SetBezeichnungText("Frist");
    entry.SetDatum(Day(2024, 3, 1, 14, 30));
    entry.SetZeit("14:30");
    entry.SetBemerkung("Akte holen");
    entry.SetZeit_erledigt("16:00");

    // Each row pairs a property name with its exact text. Datum drops the 14:30 held in the date
    // while Termin shows it, a date that was never set reads as its mask, a missing note reads as
    // a dash, and an unknown name gives an empty text.
    const struct
    {
        const char* name;
        const char* value;
    } reads[] = {{"Termin", "01.03.2024 14:30"},
                 {"Bezeichnung", "Frist"},
                 {"Datum", "01.03.2024"},
                 {"Zeit", "14:30"},
                 {"Bemerkung", "Akte holen"},
                 {"erledigt", "0"},
                 {"Datum_erledigt", "ää.ää.ääää"},
                 {"Zeit_erledigt", "16:00"},
                 {"CurrentVersion_Wiedervorlage", "0"},
                 {"StoreVersion_Wiedervorlage", "1"},
                 {"DataNoteId", "-"},
                 {"Unbekannt", ""}};
    for (const auto& read : reads)
        EXPECT_EQ(entry.GetPropertyValue(read.name), read.value) << read.name;

    EXPECT_EQ(entry.SetPropertyValue("erledigt", "ja"), 1);
    EXPECT_EQ(entry.Geterledigt(), 1);
    EXPECT_EQ(entry.SetPropertyValue("Datum_erledigt", "04.03.2024"), 1);
    EXPECT_EQ(entry.GetDatum_erledigt(), Day(2024, 3, 4));
    // The result 1 says that the name is known and writable, not that the value was usable: the
    // text is no date, so the entry ends up with an invalid one.
    EXPECT_EQ(entry.SetPropertyValue("Datum", "kein Datum"), 1);
    EXPECT_NE(entry.GetDatum().GetStatus(), COleDateTime::valid);
    // The number is accepted and kept even though only schema 1 is ever written.
    EXPECT_EQ(entry.SetPropertyValue("StoreVersion_Wiedervorlage", "3"), 1);
    EXPECT_EQ(entry.GetStoreVersion(), 3);
    // Termin is put together from other fields and the note's number belongs to the note, so both
    // can be read by name but are refused with 0 on writing, just like an unknown name.
    EXPECT_EQ(entry.SetPropertyValue("Termin", "05.03.2024 10:00"), 0);
    EXPECT_EQ(entry.SetPropertyValue("DataNoteId", "9"), 0);
    EXPECT_EQ(entry.SetPropertyValue("Unbekannt", "x"), 0);
}

TEST(CWiedervorlageTest, PlaceholdersLeaveDataNoteIdAndReplaceTerminOnlyWhereItStands)
{
    CWiedervorlage entry;
    entry.SetBezeichnungText("Frist");
    entry.SetDatum(Day(2024, 3, 1));
    entry.SetZeit("09:15");
    entry.Seterledigt(1);
    // The date is set to midnight, so the 09:15 inside [Termin] can only come from the time field.
    // [DataNoteId] stays as literal text although GetPropertyValue answers to that name.
    EXPECT_EQ(entry.ReplacePlaceholders("[Termin]: [Bezeichnung] ([erledigt]) [DataNoteId]"),
              "01.03.2024 09:15: Frist (1) [DataNoteId]");
    // The done time was never set and appears with its default of 12:00.
    EXPECT_EQ(entry.ReplacePlaceholders("[Datum] [Zeit] [Zeit_erledigt] [StoreVersion_Wiedervorlage]"),
              "01.03.2024 09:15 12:00 1");
    EXPECT_EQ(entry.ReplacePlaceholders("ohne Platzhalter"), "ohne Platzhalter");
}

TEST(CWiedervorlageTest, NewEntryShowsNoDateAndAnEmptyTitle)
{
    CWiedervorlage entry;
    // GetBezeichnung is the text for display, made of date and title, while GetBezeichnungText is
    // the title alone. Without a valid date neither a mask nor a separating blank may appear.
    EXPECT_EQ(entry.GetBezeichnung(), "");
    EXPECT_EQ(entry.GetTypeName(), "Wiedervorlage");
    EXPECT_EQ(entry.GetHelpFileName(), "FormCWiedervorlage.htm");
    EXPECT_NE(entry.GetFormClass(), nullptr);
    entry.SetDatum(Day(2024, 3, 1));
    entry.SetBezeichnungText("Frist");
    EXPECT_EQ(entry.GetBezeichnung(), "01.03.2024 Frist");
}

TEST(CWiedervorlageTest, CalendarRowsForDoneOverdueAndFutureResubmissions)
{
    // The clock has to be fixed before now is taken. Overdue rows carry the current time as their
    // date, and with a running clock the exact comparison would fail.
    FixedLocalClock clock(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // With now at 15 May 10:00, an entry due that midnight is ten hours late and counts 0 days,
    // yet is already overdue. One due on 14 May is 34 hours late and counts 1, with a singular
    // text that has its own spacing. From 3 May 10:00 it is exactly 12 days. A done entry moves to
    // its done date, and a future one stays on its due date.
    const struct
    {
        const char* name;
        COleDateTime due;
        int done;
        COleDateTime expectedDate;
        const char* expectedStatus;
        int expectedFlag;
    } cases[] = {
        {"erledigt am Erledigungstag", Day(2024, 5, 1), 1, Day(2024, 5, 2), "Erledigt", 1},
        {"heute nach Mitternacht fällig", Day(2024, 5, 15), 0, now, "...bis (0 Tage überfällig)", 0},
        {"gestern fällig", Day(2024, 5, 14), 0, now, "...bis( 1 Tag überfällig )", 0},
        {"vor zwölf Tagen fällig", Day(2024, 5, 3, 10, 0), 0, now, "...bis (12 Tage überfällig)", 0},
        {"in zwei Tagen fällig", Day(2024, 5, 17), 0, Day(2024, 5, 17), "Wiedervorlage", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CWiedervorlage entry;
        entry.SetDatum(test.due);
        entry.SetZeit("08:30");
        // The done time differs from the due time so that a row using the wrong one is noticed.
        entry.SetZeit_erledigt("17:45");
        entry.Seterledigt(test.done);
        // The done date is set in the open cases as well, which shows that it is ignored as long
        // as the done flag is 0.
        entry.SetDatum_erledigt(Day(2024, 5, 2));
        const std::vector<CalendarRow> rows = CalendarRowsOf(entry);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].date, test.expectedDate);
        EXPECT_EQ(rows[0].time, "08:30") << "the due time, also for a done resubmission";
        EXPECT_EQ(rows[0].status, test.expectedStatus);
        EXPECT_EQ(rows[0].entry, &entry);
        EXPECT_EQ(rows[0].done, test.expectedFlag);
    }
}

TEST_F(ResubmissionProject, CopyAndPasteThroughTheXmlFormatPutTheCopyRightBehind)
{
    CWiedervorlage* first = AddResubmission("Zahlung prüfen");
    first->SetDatum(Day(2024, 3, 1));
    first->SetBemerkung("Rückruf");
    // The second entry tells inserting from appending: a copy placed right behind the first lands
    // at index 1, an appended one would land at index 2.
    AddResubmission("zweite");

    QMenu* menu = first->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    // The menu is checked before this test has copied anything, so pasting is offered regardless
    // of what is on the clipboard.
    for (QAction* action : menu->actions()) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        items << action->text();
    }
    EXPECT_EQ(items, (QStringList{"Kopieren", "Löschen", "Einfügen"}));

    // Command 12564 puts the entry on the application's clipboard, and 12566 further down pastes
    // from there.
    first->OnTreeCommand(12564);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString mime = "application/x-velk-Wiedervorlage_xml";
    ASSERT_TRUE(data->hasFormat(mime));
    // The clipboard holds the XML as UTF-16 little-endian, so the bytes must be decoded before
    // they can be searched.
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    const QString travelled = utf16(data->data(mime));
    // The bracket right after the date shows that it is the only attribute. The title and the
    // remark travel as child elements, and the default time is left out.
    EXPECT_TRUE(travelled.contains("<Wiedervorlage Datum=\"01.03.2024\">")) << travelled.toStdString();
    EXPECT_EQ(first->CanPaste(data), 1);

    first->OnTreeCommand(12566);
    CObArray* list = document->GetWiedervorlagen();
    ASSERT_EQ(list->GetSize(), 3);
    auto* pasted = dynamic_cast<CWiedervorlage*>(list->GetAt(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted, first);
    EXPECT_EQ(pasted->GetBezeichnungText(), "Zahlung prüfen");
    EXPECT_EQ(pasted->GetDatum(), Day(2024, 3, 1));
    EXPECT_EQ(pasted->GetBemerkung(), "Rückruf");
    // The copy must be linked both to the document and to the list that holds it, not just stand
    // in the list.
    EXPECT_EQ(pasted->GetParent(), document);
    EXPECT_EQ(pasted->GetParentObArray(), list);
}

TEST_F(ResubmissionProject, PasteFallsBackToPlainTextAndRefusesTextWithoutAResubmission)
{
    CWiedervorlage* first = AddResubmission("erste");
    // Text must be XML and must contain a resubmission. Well-formed XML with another element is
    // refused just like plain prose.
    const struct
    {
        const char* text;
        int pastes;
    } cases[] = {
        {"<?xml version=\"1.0\"?><Root><Wiedervorlage><Bezeichnung>aus "
         "Text</Bezeichnung></Wiedervorlage></Root>",
         1},
        {"<?xml version=\"1.0\"?><Root><Mappe><Bezeichnung>falsch</Bezeichnung></Mappe></Root>", 0},
        {"keine Wiedervorlage", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        QMimeData data;
        data.setText(QString::fromUtf8(test.text));
        EXPECT_EQ(first->Paste(&data, 0, &project), test.pastes);
    }
    // One entry was there and one row of the table pasted, so a count of 2 also proves that the
    // refused texts left nothing behind.
    ASSERT_EQ(document->GetWiedervorlagen()->GetSize(), 2);
    auto* pasted = dynamic_cast<CWiedervorlage*>(document->GetWiedervorlagen()->GetAt(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetBezeichnungText(), "aus Text");

    QMimeData xml;
    SetClipboardFormatText(&xml, first->GetXmlClipboardFormat(), pasted->ToXmlText());
    EXPECT_EQ(first->CanPaste(&xml), 1);
    QMimeData foreign;
    foreign.setData("application/x-velk-Mappe_xml", QByteArray("x"));
    EXPECT_EQ(first->CanPaste(&foreign), 0);
    CWiedervorlage outside;
    EXPECT_EQ(outside.CanPaste(&xml), 0) << "without a project there is nothing to paste into";
}

namespace {

// A resubmission whose background work never ends, the refusal the real entry cannot produce on demand.
class BusyWiedervorlage : public CWiedervorlage
{
public:
    int CanDelete() override { return 0; }
};

} // namespace

TEST_F(ResubmissionProject, DeleteAsksFirstAndIsRefusedWhileTheEntryCannotGo)
{
    CWiedervorlage* entry = AddResubmission("Frist");
    {
        // Each block has its own scripted answers, which end with the block, so the No given here
        // cannot leak into the next question.
        ScriptedMessageBoxes boxes({IDNO});
        entry->OnTreeCommand(12565);
        EXPECT_EQ(boxes.Texts(), QStringList{"Eintrag wirklich löschen?"});
        EXPECT_EQ(document->GetWiedervorlagen()->GetSize(), 1);
    }
    {
        const int before = folder->m_ChangedRequests;
        ScriptedMessageBoxes boxes({IDYES});
        // After this Yes the entry is gone and its pointer must not be used again.
        entry->OnTreeCommand(12565);
        EXPECT_EQ(document->GetWiedervorlagen()->GetSize(), 0);
        EXPECT_GT(folder->m_ChangedRequests, before) << "the folder learns of the deletion at once";
    }
    auto* busy = new BusyWiedervorlage;
    document->AdoptChild(std::unique_ptr<CTreeEntry>(busy), document->GetWiedervorlagen());
    // No answer is scripted because no question may come: the refusal is decided before the user
    // is asked, and its text is the only one recorded.
    ScriptedMessageBoxes boxes;
    busy->OnTreeCommand(12565);
    EXPECT_EQ(boxes.Texts(), QStringList{"Eintrag kann nicht gelöscht werden"});
    EXPECT_EQ(document->GetWiedervorlagen()->GetSize(), 1);
}

TEST_F(ResubmissionProject, EveryDeferredAnnouncementRunsAndOneOfADeletedEntryIsDropped)
{
    CWiedervorlage* first = AddResubmission("erste");
    CWiedervorlage* second = AddResubmission("zweite");
    // Two entries announce themselves within the same second. Their jobs must not replace each
    // other, so the folder has to be asked twice.
    first->NotifyObservers(first);
    second->NotifyObservers(second);
    EXPECT_EQ(folder->m_ChangedRequests, 0) << "the announcement waits a second";
    // The announcement waits one second, and the extra 300 ms leave room for the job to run.
    RunJobsFor(1300);
    EXPECT_EQ(folder->m_ChangedRequests, 2);

    // This starts a deferred announcement, and the next line deletes the entry while that job is
    // still waiting.
    second->OnNewEntry();
    ASSERT_EQ(second->RemoveAndDelete(), 1);
    // Deleting tells the folder at once, so the count is taken only afterwards. Any later increase
    // would come from the orphaned job.
    const int afterDelete = folder->m_ChangedRequests;
    RunJobsFor(1300);
    EXPECT_EQ(folder->m_ChangedRequests, afterDelete) << "the job of a deleted entry does nothing";
}

TEST_F(ResubmissionProject, TheDocumentStoresItsResubmissionsInTheProjectFileAndInXml)
{
    CWiedervorlage* entry = AddResubmission("Zahlung prüfen");
    entry->SetDatum(Day(2024, 3, 1));
    entry->SetZeit("09:15");
    // The line break must come back exactly in both forms. XML is the harder one, since the
    // standard has parsers turn CR LF into a single LF.
    entry->SetBemerkung("Rückruf\r\nbei Frau Weber");
    entry->Seterledigt(1);
    entry->SetDatum_erledigt(Day(2024, 3, 4));
    entry->SetZeit_erledigt("16:45");
    // An ASSERT needs a function returning void, which this lambda is. A failure leaves only the
    // lambda, so the XML half of the test still runs after a failed archive half.
    auto sameFields = [entry](CObArray* list) {
        ASSERT_EQ(list->GetSize(), 1);
        auto* read = dynamic_cast<CWiedervorlage*>(list->GetAt(0));
        ASSERT_NE(read, nullptr) << "the program's class, made by its type name";
        EXPECT_EQ(read->GetBezeichnungText(), entry->GetBezeichnungText());
        EXPECT_EQ(read->GetDatum(), entry->GetDatum());
        EXPECT_EQ(read->GetZeit(), entry->GetZeit());
        EXPECT_EQ(read->GetBemerkung(), entry->GetBemerkung());
        EXPECT_EQ(read->Geterledigt(), 1);
        EXPECT_EQ(read->GetDatum_erledigt(), entry->GetDatum_erledigt());
        EXPECT_EQ(read->GetZeit_erledigt(), entry->GetZeit_erledigt());
    };

    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << static_cast<const CObject*>(document);
        archive.Close();
    }
    // The bytes go into a second file object, so reading starts at the beginning and not where the
    // writing stopped.
    CMemFile stored(file.GetData());
    CArchive archive(&stored, CArchive::load);
    // This pointer owns the document that was read. The copy below only looks into it, so it has
    // to live until the fields are compared.
    std::unique_ptr<CObject> object(archive.ReadObject(RUNTIME_CLASS(CDokumentendatei)));
    archive.Close();
    auto* copy = dynamic_cast<CDokumentendatei*>(object.get());
    ASSERT_NE(copy, nullptr);
    sameFields(copy->GetWiedervorlagen());

    // The test owns the document made from XML and frees it itself, although the folder is passed
    // in when it is created.
    std::unique_ptr<CDokumentendatei> fromXml(
        CreateDokumentendateiFromXmlText(document->ToXmlText(), "Dokumentendatei", folder));
    ASSERT_NE(fromXml, nullptr);
    sameFields(fromXml->GetWiedervorlagen());
}
