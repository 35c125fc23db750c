// The document file's record in the project file. The fixtures dokumentendatei-schemaNN.bin were built
// byte by byte from the stored layouts: a document with a data note, one resubmission and one follow-on
// page (schema 2 only the resubmission, schema 1 no lists), each as an archived object with class tags
// and class back references.

#include "documents/CDokumentendatei.h"
#include "documents/CWiedervorlage.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "tests/documents/DocumentTestSupport.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The number is padded to two digits, so schema 1 reads dokumentendatei-schema01.bin.
QByteArray DocumentFixture(int schema)
{
    return FixtureBytes(QString("dokumentendatei-schema%1.bin").arg(schema, 2, 10, QChar('0')));
}

// Reads one document from the bytes, including its class tag. The archive works on the memory
// file, which is declared first and therefore destroyed last. The plain cast is enough, because
// the expected class is handed to ReadObject. The caller owns the result.
std::unique_ptr<CDokumentendatei> ReadDocument(const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    std::unique_ptr<CObject> object(archive.ReadObject(RUNTIME_CLASS(CDokumentendatei)));
    archive.Close();
    return std::unique_ptr<CDokumentendatei>(static_cast<CDokumentendatei*>(object.release()));
}

// Writes through the object operator, which puts the class tag in front of the record, so the
// result can be compared with a fixture byte by byte. The archive is closed before the bytes are
// taken, because it may still hold buffered data.
QByteArray WriteDocument(CDokumentendatei& document, const CString& fileName = CString())
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive.SetFileName(fileName);
    archive << static_cast<const CObject*>(&document);
    archive.Close();
    return file.GetData();
}

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Invalid is not the same as null: a date that the schema does not store reads as invalid, while
// an open completion date is null.
bool IsInvalid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::invalid;
}

} // namespace

TEST(CDokumentendateiArchiveTest, EverySchemaReadsItsFieldsAndIsWrittenBackToTheSameBytesWithNoUpdate)
{
    // With true a record is written back in the schema it was read from, and the comparison at the
    // end of the loop relies on it. With false the tests below expect schema 13.
    KeepSchemaScope keep(true);
    for (int schema = 1; schema <= 13; ++schema) {
        SCOPED_TRACE(schema);
        const QByteArray fixture = DocumentFixture(schema);
        // A missing or empty fixture stops here with the schema number, not later with a confusing
        // read error.
        ASSERT_FALSE(fixture.isEmpty());
        std::unique_ptr<CDokumentendatei> document = ReadDocument(fixture);
        ASSERT_NE(document, nullptr);

        EXPECT_EQ(document->GetStoreVersion(), schema);
        EXPECT_EQ(document->GetBezeichnungText(), "Rechnung Müller");
        EXPECT_EQ(document->GetDateiname(), "R0001.pdf");
        EXPECT_EQ(document->GetDatum(), Day(2024, 3, 1));
        EXPECT_EQ(document->GetDatumsangabe(), 1);
        ASSERT_NE(document->GetDataNote(), nullptr);
        EXPECT_EQ(document->GetDataNote()->GetNumber(), 7);
        // From here each threshold is the first schema that stores the field, and older records
        // give its default. A schema 3 record has the time "10:30", for example, but no reviewer
        // yet. Schemas 7 and 11 bring no field that is checked here.
        EXPECT_EQ(document->GetZeit(), schema >= 2 ? "10:30" : "");
        EXPECT_EQ(document->Getnoch_mal_uberprufen(), schema >= 4 ? 1 : 0);
        EXPECT_EQ(document->GetUberpruft_von(), schema >= 4 ? "Anna" : "");
        EXPECT_EQ(document->GetLoschen(), schema >= 5 ? 1 : 0);
        EXPECT_EQ(document->Getist_automatisch_indiziert_worden(), schema >= 6 ? 1 : 0);
        EXPECT_EQ(document->GetKeywort(), schema >= 8 ? "Strom;Gas" : "");
        EXPECT_EQ(document->GetKommentar(), schema >= 8 ? "bitte prüfen" : "");
        EXPECT_EQ(document->GetTexterkennungsdatei(), schema >= 9 ? "/ocr/20240301_00000001" : "");
        EXPECT_EQ(document->Getwurde_mit_Texterkennung_bearbeitet(), schema >= 9 ? 1 : 0);
        EXPECT_EQ(IsInvalid(document->GetScandatum()), schema < 10);
        EXPECT_EQ(IsInvalid(document->GetEingangsdatum()), schema < 12);
        EXPECT_EQ(document->GetEingangsdatumsangabe(), schema >= 12 ? 1 : 0);
        EXPECT_EQ(IsInvalid(document->GetVerfallsdatum()), schema < 13);
        EXPECT_EQ(document->GetVerfallsdatumsangabe(), schema >= 13 ? 1 : 0);

        // Asserted, not just expected, because the element access below would otherwise go past
        // the end of the list.
        ASSERT_EQ(document->GetWiedervorlagen()->GetSize(), schema >= 2 ? 1 : 0);
        if (schema >= 2) {
            auto* resubmission = dynamic_cast<CWiedervorlage*>(document->GetWiedervorlagen()->GetAt(0));
            ASSERT_NE(resubmission, nullptr);
            EXPECT_EQ(resubmission->GetBezeichnungText(), "Zahlung prüfen");
            EXPECT_EQ(resubmission->GetDatum(), Day(2024, 3, 1));
            EXPECT_EQ(resubmission->GetZeit(), "09:15");
            EXPECT_EQ(resubmission->GetBemerkung(), "Rückruf");
            EXPECT_EQ(resubmission->GetDatum_erledigt().GetStatus(), COleDateTime::null);
            // Parent and list are not values from the file but pointers to the objects just built,
            // so the reading has to set them again for each child.
            EXPECT_EQ(resubmission->GetParent(), document.get());
            EXPECT_EQ(resubmission->GetParentObArray(), document->GetWiedervorlagen());
        }
        ASSERT_EQ(document->GetFollowOnPages()->GetSize(), schema >= 3 ? 1 : 0);
        if (schema >= 3) {
            auto* page = dynamic_cast<CDokumentendatei*>(document->GetFollowOnPages()->GetAt(0));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetBezeichnungText(), "Seite 2");
            EXPECT_EQ(page->GetParent(), document.get());
            EXPECT_EQ(page->GetParentObArray(), document->GetFollowOnPages());
            EXPECT_EQ(page->GetDataNote(), nullptr);
        }

        // Comparing the whole record also covers stored bytes that no getter above shows. As
        // hexadecimal text a difference can be read in the test's output.
        EXPECT_EQ(WriteDocument(*document).toHex().toStdString(), fixture.toHex().toStdString());
    }
}

TEST(CDokumentendateiArchiveTest, WithoutNoUpdateEveryRecordIsWrittenInSchema13AndReadsBackEqual)
{
    KeepSchemaScope keep(false);
    for (int schema : {1, 7, 10, 12}) {
        SCOPED_TRACE(schema);
        std::unique_ptr<CDokumentendatei> document = ReadDocument(DocumentFixture(schema));
        ASSERT_NE(document, nullptr);
        // The mark is set here only to show that it is not stored: the copy read back must have 0.
        document->Setmarkiert(1);
        // The version already reads 13 before anything is written, whatever schema the record came
        // from.
        EXPECT_EQ(document->GetStoreVersion(), 13);
        const QByteArray written = WriteDocument(*document);
        std::unique_ptr<CDokumentendatei> again = ReadDocument(written);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Getmarkiert(), 0);
        EXPECT_EQ(again->GetBezeichnungText(), document->GetBezeichnungText());
        EXPECT_EQ(again->GetKeywort(), document->GetKeywort());
        // Schemas 1 and 7 hold no scan date, so this date is invalid for them. Status and raw
        // value are therefore compared separately.
        EXPECT_EQ(again->GetScandatum().GetStatus(), document->GetScandatum().GetStatus());
        EXPECT_EQ(again->GetScandatum().m_dt, document->GetScandatum().m_dt);
        EXPECT_EQ(again->GetFollowOnPages()->GetSize(), document->GetFollowOnPages()->GetSize());
        EXPECT_EQ(again->GetWiedervorlagen()->GetSize(), document->GetWiedervorlagen()->GetSize());
        // A second round must change nothing, otherwise a project file would differ after each
        // save.
        EXPECT_EQ(WriteDocument(*again), written);
    }
}

TEST(CDokumentendateiArchiveTest, ReservedBytesAreSkippedWhateverTheyHoldAndWrittenAsZeros)
{
    KeepSchemaScope keep(true);
    for (int schema : {7, 8, 9, 10}) {
        SCOPED_TRACE(schema);
        const QByteArray fixture = DocumentFixture(schema);
        // The eight bytes follow ist_automatisch_indiziert_worden (1), the last such run of the record.
        std::unique_ptr<CDokumentendatei> plain = ReadDocument(fixture);
        ASSERT_NE(plain, nullptr);
        QByteArray filled = fixture;
        const QByteArray zeros(8, '\0');
        // The pattern is twelve bytes long: the number 1 with its low byte first, then the eight
        // reserved zeros. The search runs from the end, since the same bytes may also occur
        // earlier in the record.
        const QByteArray iai = QByteArray::fromHex("01000000") + zeros;
        const qsizetype at = filled.lastIndexOf(iai);
        ASSERT_GE(at, 0);
        // Skipping four bytes leaves the number 1 alone and changes only the reserved bytes. The
        // length stays the same, so the following fields keep their places.
        filled.replace(at + 4, 8, QByteArray::fromHex("0102030405060708"));
        std::unique_ptr<CDokumentendatei> document = ReadDocument(filled);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetBezeichnungText(), plain->GetBezeichnungText());
        EXPECT_EQ(document->GetTexterkennungsdatei(), plain->GetTexterkennungsdatei());
        // The comparison is with the untouched fixture, not with the filled bytes: what was read
        // there is not carried along.
        EXPECT_EQ(WriteDocument(*document), fixture);
    }
}

TEST(CDokumentendateiArchiveTest, RecordWithUnknownSchemaEndsTheLoadWithAnArchiveError)
{
    // 0 and 14 are the direct neighbours of the valid range 1 to 13, and -1 shows that a negative
    // number is refused too.
    for (int schema : {0, 14, -1}) {
        SCOPED_TRACE(schema);
        // The replaced number starts at 2 + 2 + 2 + 16 = 22, right behind the tag. The four bytes
        // are copied as the machine holds them, which fits the file on a machine that stores the
        // low byte first.
        QByteArray bytes = DocumentFixture(13);
        // The schema follows the class tag: 0xFFFF, schema word, name length word, 16 name bytes.
        bytes.replace(22, 4, QByteArray(reinterpret_cast<const char*>(&schema), 4));
        try {
            ReadDocument(bytes);
            ADD_FAILURE() << "no archive error";
        } catch (const CArchiveException& error) {
            EXPECT_EQ(error.m_cause, CArchiveException::badSchema);
        }
    }
}

TEST(CDokumentendateiArchiveTest, StoreVersionWithoutLayoutIsWrittenAsSchema13)
{
    KeepSchemaScope keep(false);
    std::unique_ptr<CDokumentendatei> document = ReadDocument(DocumentFixture(13));
    ASSERT_NE(document, nullptr);
    // Written before the version is touched, as the reference for all four values.
    const QByteArray expected = WriteDocument(*document);
    for (const char* version : {"0", "14", "-3", "abc"}) {
        SCOPED_TRACE(version);
        // The version is set as text, so something that is not a number, such as "abc", can get in
        // as well.
        document->SetPropertyValue("StoreVersion_Dokumentendatei", version);
        EXPECT_EQ(WriteDocument(*document), expected);
    }
}

TEST(CDokumentendateiArchiveTest, CopyArchiveCopiesFieldsAndNoteAndLeavesTheCopysLists)
{
    std::unique_ptr<CDokumentendatei> source = ReadDocument(DocumentFixture(13));
    ASSERT_NE(source, nullptr);
    CDokumentendatei copy;
    copy.SetKommentar("alt");
    // The pointer is kept so that the test can later recognise this very page in the list.
    auto* ownPage = new CDokumentendatei;
    ownPage->SetBezeichnungText("eigene Seite");
    copy.AppendFollowOnPage(ownPage);
    auto* ownResubmission = NewTitledWiedervorlage("eigene Frist");
    copy.GetWiedervorlagen()->Add(ownResubmission);

    ASSERT_EQ(copy.CopyDataFrom(source.get(), 0), 1);

    EXPECT_EQ(copy.GetBezeichnungText(), "Rechnung Müller");
    // The old comment "alt" is replaced: the source's fields win over what the copy held before.
    EXPECT_EQ(copy.GetKommentar(), "bitte prüfen");
    ASSERT_NE(copy.GetDataNote(), nullptr);
    EXPECT_EQ(copy.GetDataNote()->GetNumber(), 7);
    ASSERT_EQ(copy.GetFollowOnPages()->GetSize(), 1);
    // Comparing the pointers shows that the list was left alone. A page rebuilt with equal content
    // would not pass.
    EXPECT_EQ(copy.GetFollowOnPages()->GetAt(0), ownPage);
    ASSERT_EQ(copy.GetWiedervorlagen()->GetSize(), 1);
    EXPECT_EQ(copy.GetWiedervorlagen()->GetAt(0), ownResubmission);
    // In the copy archive the record ends after its fields.
    const QByteArray copyBytes = SerializedBytes(copy, ".");
    // A stored list would bring its class name into the bytes in plain text, so its absence shows
    // that no list was written.
    EXPECT_FALSE(copyBytes.contains("CObArray"));
}

TEST(CDokumentendateiArchiveTest, ChildFailingThePointerCheckIsDroppedAtSave)
{
    KeepSchemaScope keep(true);
    std::unique_ptr<CDokumentendatei> document = ReadDocument(DocumentFixture(13));
    ASSERT_NE(document, nullptr);
    // An address with all bits set points to no object. The check must refuse it by its value
    // alone, since any access through it would crash.
    CObject* const allOnes = reinterpret_cast<CObject*>(~static_cast<quintptr>(0));
    // The bad entries stand before and behind the real page, so a check that looks at one end
    // only, or skips a neighbour after a removal, would be noticed.
    document->GetFollowOnPages()->InsertAt(0, allOnes);
    document->GetFollowOnPages()->Add(nullptr);
    document->GetWiedervorlagen()->InsertAt(0, static_cast<CObject*>(nullptr));

    // The stored element counts must already leave out the dropped entries, otherwise the bytes
    // would differ from the fixture.
    EXPECT_EQ(WriteDocument(*document), DocumentFixture(13));
    // The save removes the bad entries from the lists themselves and does not merely skip them:
    // three page entries become one, and two resubmission entries become one.
    EXPECT_EQ(document->GetFollowOnPages()->GetSize(), 1);
    EXPECT_EQ(document->GetWiedervorlagen()->GetSize(), 1);
}

// The texts that most documents leave empty are kept outside the record's other fields until one takes
// a value. Whatever was set last, null, empty or a text, each getter gives back exactly that (a plain
// text member's answer), the record is written to the same bytes and the XML to the same text whether
// the document made room for the texts or not, and a record read back has what a text read from an
// archive has.
TEST(CDokumentendateiArchiveTest, TextsMostDocumentsLeaveEmptyKeepWhatWasSetLastOnEveryPath)
{
    struct Text
    {
        const char* name;
        // Pointers to the getter and setter let one loop put the four fields through the same
        // sequences.
        CString (CDokumentendatei::*get)();
        void (CDokumentendatei::*set)(const CString&);
    };
    const Text texts[] = {
        {"Zeit", &CDokumentendatei::GetZeit, &CDokumentendatei::SetZeit},
        {"Kommentar", &CDokumentendatei::GetKommentar, &CDokumentendatei::SetKommentar},
        {"Uberpruft_von", &CDokumentendatei::GetUberpruft_von, &CDokumentendatei::SetUberpruft_von},
        {"Texterkennungsdatei", &CDokumentendatei::GetTexterkennungsdatei,
         &CDokumentendatei::SetTexterkennungsdatei},
    };
    const CString null;
    // This constructor gives a text of length 0 that is not null, unlike a default CString. The
    // next line makes sure of it, since half of the sequences would otherwise test nothing new.
    const CString empty(QString(0, Qt::Uninitialized));
    ASSERT_FALSE(empty.q().isNull());
    // The first sequence sets nothing. The others cover each kind of value alone and the changes
    // between them, above all a text that is later replaced by null or by an empty one.
    const std::vector<std::vector<CString>> sequences = {
        {},
        {null},
        {empty},
        {CString("09:15")},
        {CString("bitte prüfen"), null},
        {CString("bitte prüfen"), empty},
        {empty, null},
        {null, empty, CString("x")},
    };
    // Reads a text through the archive as the record reads its fields.
    const auto throughArchive = [](const CString& text) {
        // The inner block ends the writing archive before the bytes are read. The result is
        // computed and not written down as a constant, because an archive need not keep null and
        // empty apart.
        CMemFile file;
        {
            CArchive store(&file, CArchive::store);
            store << text;
            store.Close();
        }
        CMemFile read(file.GetData());
        CArchive load(&read, CArchive::load);
        CString back;
        load >> back;
        return back;
    };
    for (const Text& text : texts) {
        for (size_t index = 0; index < sequences.size(); ++index) {
            SCOPED_TRACE(std::string(text.name) + ", sequence " + std::to_string(index));
            // Starts as null, so with the empty sequence a document that was never touched must
            // give back null.
            CString expected;
            CDokumentendatei plain;
            CDokumentendatei roomy;
            // The XML write makes room for the rare texts before anything is set.
            (void)roomy.ToXmlText();
            for (const CString& value : sequences[index]) {
                expected = value;
                (plain.*text.set)(value);
                (roomy.*text.set)(value);
            }
            for (CDokumentendatei* document : {&plain, &roomy}) {
                const CString got = (document->*text.get)();
                EXPECT_EQ(got.q(), expected.q());
                // Two texts compare as equal when one is null and the other empty, so the line
                // above would miss that difference.
                EXPECT_EQ(got.q().isNull(), expected.q().isNull());
            }
            const QByteArray bytes = WriteDocument(plain);
            EXPECT_EQ(bytes, WriteDocument(roomy));
            std::unique_ptr<CDokumentendatei> read = ReadDocument(bytes);
            ASSERT_NE(read, nullptr);
            // The pointer is taken out with get() because unique_ptr has no operator for pointers
            // to members.
            const CString readBack = (read.get()->*text.get)();
            const CString expectedBack = throughArchive(expected);
            EXPECT_EQ(readBack.q(), expectedBack.q());
            EXPECT_EQ(readBack.q().isNull(), expectedBack.q().isNull());
            EXPECT_EQ(WriteDocument(*read), bytes);
            // This must come last: the XML write makes room in the plain document too, and after
            // it the two would no longer differ for the byte comparison above.
            EXPECT_EQ(plain.ToXmlText(), roomy.ToXmlText());
        }
    }
}
