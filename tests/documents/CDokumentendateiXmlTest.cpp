// The XML form of a document file, its clipboard formats and its paste operations.

#include "documents/CDokumentendatei.h"
#include "documents/CWiedervorlage.h"
#include "documents/DocumentClipboard.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "tests/documents/DocumentTestSupport.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeHintNumbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The element that the document writes under the name, inside a parent element.
CString ElementText(CDokumentendatei& document, const CString& elementName)
{
    TiXmlDocument xml;
    TiXmlElement* root = AppendXmlElement(&xml, "Root");
    // WriteXml appends its element below the root. Only that child is printed, so the expected
    // texts do not contain the helper element Root.
    document.WriteXml(root, elementName);
    return PrintXml(XmlFirstChildElement(root));
}

// Reads into the given document, or into a new one if none is given. The result is null when a
// document was passed in, because the caller already owns that one. The checks are EXPECT and not
// ASSERT since a fatal assertion needs a function that returns void.
std::unique_ptr<CDokumentendatei> ReadElement(const CString& xmlText, CDokumentendatei* into = nullptr)
{
    std::unique_ptr<TiXmlDocument> xml = ParseXml(xmlText);
    EXPECT_NE(xml, nullptr) << xmlText.q().toStdString();
    std::unique_ptr<CDokumentendatei> owned(into ? nullptr : new CDokumentendatei);
    CDokumentendatei* document = into ? into : owned.get();
    EXPECT_EQ(document->LoadFromXml(XmlRootElement(xml.get()), nullptr), 1);
    return owned;
}

// Produces the same data that copying the entry would offer, so the paste tests need no
// hand-written formats. The data does not depend on the entry staying in a tree.
std::unique_ptr<QMimeData> DataOf(CTreeEntry& entry)
{
    auto data = std::make_unique<QMimeData>();
    EXPECT_EQ(entry.FillDataSource(data.get()), 1);
    return data;
}

// A project document with a folder of two documents, watched by a view.
struct PasteFixture
{
    // Attaching comes last, after both documents have their titles and places, so the tests start
    // from a finished tree.
    PasteFixture()
    {
        treeDocument.AddView(&view);
        first = AddTo(folder, new CDokumentendatei);
        first->SetBezeichnungText("erstes");
        second = AddTo(folder, new CDokumentendatei);
        second->SetBezeichnungText("zweites");
        folder.AttachDocument(&treeDocument);
    }
    // Runs before the members are destroyed. The view goes before the tree document, which would
    // otherwise be left with a pointer to a view that no longer exists.
    ~PasteFixture() { treeDocument.RemoveView(&view); }

    CTreeDocument treeDocument;
    HintRecorder view;
    MockOrdner folder{"Ordner", "/tmp"};
    // Both documents hang in the folder's list at index 0 and 1; these pointers are only shortcuts
    // to them.
    CDokumentendatei* first = nullptr;
    CDokumentendatei* second = nullptr;
};

} // namespace

TEST(CDokumentendateiXmlTest, TypeOfStandsOnlyUnderAnotherElementNameAndDefaultsAreLeftOut)
{
    // Only the title differs from a new document, so it is the only field written. Under its own
    // type name the element needs no TypeOf; under "Anlage" the attribute is what tells a reader
    // which class to create.
    CDokumentendatei document;
    document.SetBezeichnungText("Brief");
    EXPECT_EQ(ElementText(document, "Dokumentendatei"),
              "<Dokumentendatei>\n    <Bezeichnung>Brief</Bezeichnung>\n</Dokumentendatei>\n");
    EXPECT_EQ(ElementText(document, "Anlage"),
              "<Anlage TypeOf=\"Dokumentendatei\">\n    <Bezeichnung>Brief</Bezeichnung>\n</Anlage>\n");
    EXPECT_EQ(document.GetTypeName(), "Dokumentendatei");
    EXPECT_EQ(document.GetXmlClipboardFormat(), RegisterClipboardFormat("Dokumentendatei_xml"));
}

TEST(CDokumentendateiXmlTest, EveryFieldAndBothListsTravelThroughTheElement)
{
    CDokumentendatei document;
    // Stored escaping, XML escaping and characters beyond Latin-1 both ways.
    const CString title = "  Rechnung ~ <Müller & Söhne> 5 €\r\nzweite  Zeile ";
    document.SetBezeichnungText(title);
    document.SetDateiname("R 0001.pdf");
    document.SetKeywort("Strom;Gas");
    document.SetDatumsangabe(1);
    document.SetDatum(COleDateTime(2024, 3, 1, 0, 0, 0));
    document.SetZeit("10:30");
    document.SetEingangsdatumsangabe(1);
    document.SetEingangsdatum(COleDateTime(2024, 3, 2, 0, 0, 0));
    document.SetVerfallsdatumsangabe(1);
    document.SetVerfallsdatum(COleDateTime(2030, 12, 31, 0, 0, 0));
    document.SetKommentar("bitte \"prüfen\"");
    document.SetScandatum(COleDateTime(2024, 2, 29, 0, 0, 0));
    document.Setnicht_automatisch_indizieren(1);
    document.Setnoch_mal_uberprufen(1);
    document.Setuberpruft(1);
    document.SetUberpruft_von("Anna");
    document.SetLoschen(1);
    document.Setist_automatisch_indiziert_worden(1);
    document.Setwurde_mit_Texterkennung_bearbeitet(1);
    document.SetTexterkennungsdatei("/ocr/20240301_00000001");
    // Set on purpose although it is not stored: the written text must not contain the name, and
    // the document read back has to show 0.
    document.Setmarkiert(1);
    // Put into the list directly, without going through AddChild. The parent links are checked
    // further down on the entries that LoadFromXml creates.
    document.GetWiedervorlagen()->Add(NewTitledWiedervorlage("Frist"));
    auto* page = new CDokumentendatei;
    page->SetBezeichnungText("Seite 2");
    document.AppendFollowOnPage(page);

    const CString text = ElementText(document, "Dokumentendatei");
    // Dates are written in German notation, and flags that are set as "Y".
    EXPECT_TRUE(text.q().contains("Datum=\"01.03.2024\"")) << text.q().toStdString();
    EXPECT_TRUE(text.q().contains("Loschen=\"Y\""));
    EXPECT_FALSE(text.q().contains("markiert"));
    // The two version properties of a document stay out of its element.
    EXPECT_FALSE(text.q().contains("Version"));
    // A question mark would show that a character such as the euro sign was lost in a conversion;
    // the text set above contains none.
    EXPECT_FALSE(text.q().contains('?'));

    // Everything from here on is compared on a second document built from the text alone, so a
    // field that is written but not read, or the other way round, fails.
    std::unique_ptr<CDokumentendatei> read = ReadElement(text);
    EXPECT_EQ(read->GetBezeichnungText(), title);
    EXPECT_EQ(read->GetDateiname(), "R 0001.pdf");
    EXPECT_EQ(read->GetKeywort(), "Strom;Gas");
    EXPECT_EQ(read->GetDatum(), COleDateTime(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(read->GetEingangsdatum(), COleDateTime(2024, 3, 2, 0, 0, 0));
    EXPECT_EQ(read->GetVerfallsdatum(), COleDateTime(2030, 12, 31, 0, 0, 0));
    EXPECT_EQ(read->GetScandatum(), COleDateTime(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(read->GetKommentar(), "bitte \"prüfen\"");
    EXPECT_EQ(read->GetUberpruft_von(), "Anna");
    EXPECT_EQ(read->GetTexterkennungsdatei(), "/ocr/20240301_00000001");
    for (int flag :
         {read->GetDatumsangabe(), read->GetEingangsdatumsangabe(), read->GetVerfallsdatumsangabe(),
          read->Getnicht_automatisch_indizieren(), read->Getnoch_mal_uberprufen(), read->Getuberpruft(),
          read->GetLoschen(), read->Getist_automatisch_indiziert_worden(),
          read->Getwurde_mit_Texterkennung_bearbeitet()})
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(read->Getmarkiert(), 0);
    ASSERT_EQ(read->GetWiedervorlagen()->GetSize(), 1);
    auto* resubmission = dynamic_cast<CWiedervorlage*>(read->GetWiedervorlagen()->GetAt(0));
    ASSERT_NE(resubmission, nullptr);
    EXPECT_EQ(resubmission->GetBezeichnungText(), "Frist");
    // Reading has to set the parent as well as the list, since the way up to the folder depends on
    // it.
    EXPECT_EQ(resubmission->GetParent(), read.get());
    ASSERT_EQ(read->GetFollowOnPages()->GetSize(), 1);
    auto* readPage = dynamic_cast<CDokumentendatei*>(read->GetFollowOnPages()->GetAt(0));
    ASSERT_NE(readPage, nullptr);
    EXPECT_EQ(readPage->GetBezeichnungText(), "Seite 2");
    EXPECT_EQ(readPage->GetParent(), read.get());
    EXPECT_EQ(readPage->GetParentObArray(), read->GetFollowOnPages());
}

TEST(CDokumentendateiXmlTest, FollowOnPagesReadInOrderBelowTheDocumentAndOtherEntriesInTheirListAreDropped)
{
    // The middle element has the name of the page list, but its TypeOf makes it a resubmission. It
    // is dropped and not moved to the resubmission list, and the pages around it close up to index
    // 0 and 1.
    std::unique_ptr<CDokumentendatei> read = ReadElement(
        "<Dokumentendatei>"
        "<Dokumentendatei><Bezeichnung>Seite 2</Bezeichnung></Dokumentendatei>"
        "<Dokumentendatei TypeOf=\"Wiedervorlage\"><Bezeichnung>Frist</Bezeichnung></Dokumentendatei>"
        "<Dokumentendatei><Bezeichnung>Seite 3</Bezeichnung></Dokumentendatei>"
        "</Dokumentendatei>");
    EXPECT_EQ(read->GetWiedervorlagen()->GetSize(), 0);
    ASSERT_EQ(read->GetFollowOnPages()->GetSize(), 2);
    const char* titles[] = {"Seite 2", "Seite 3"};
    for (int index = 0; index < 2; ++index) {
        auto* page = dynamic_cast<CDokumentendatei*>(read->GetFollowOnPages()->GetAt(index));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetBezeichnungText(), titles[index]);
        EXPECT_EQ(page->GetParent(), read.get());
        EXPECT_EQ(page->GetParentObArray(), read->GetFollowOnPages());
        // The position a page reports for itself has to agree with its place in the list.
        EXPECT_EQ(page->Position(), index);
    }
}

TEST(CDokumentendateiXmlTest, MissingElementsReadAsDefaults)
{
    CDokumentendatei document;
    // These values must not survive the reading: loading describes the whole document, so an
    // element that is missing means the default and not "unchanged".
    document.SetKommentar("alter Kommentar");
    document.SetLoschen(1);
    document.SetDatum(COleDateTime(2024, 3, 1, 0, 0, 0));
    document.GetWiedervorlagen()->Add(NewTitledWiedervorlage("alt"));
    // Reads into the existing document, so the helper returns null and the result can be ignored.
    ReadElement("<Dokumentendatei><Bezeichnung>neu</Bezeichnung></Dokumentendatei>", &document);
    EXPECT_EQ(document.GetBezeichnungText(), "neu");
    EXPECT_EQ(document.GetKommentar(), "");
    EXPECT_EQ(document.GetLoschen(), 0);
    // The default of a date is the invalid state, not some fixed day.
    EXPECT_EQ(document.GetDatum().GetStatus(), COleDateTime::invalid);
    EXPECT_FALSE(document.HasWiedervorlagen());
    // A null element is reported with 0 instead of being read as an empty document.
    EXPECT_EQ(document.LoadFromXml(nullptr, nullptr), 0);
}

TEST(CDokumentendateiXmlTest, FlagsReadFromTheirFirstCharacter)
{
    // Only the first character counts, so "Ja" is 1. The rule is stricter than the one for
    // property values: a stored lower-case "j" is 0, while SetPropertyValue takes "jA" as 1.
    const struct
    {
        const char* stored;
        int expected;
    } cases[] = {{"J", 1}, {"Y", 1}, {"y", 1}, {"1", 1}, {"Ja", 1},
                 {"j", 0}, {"N", 0}, {"0", 0}, {"", 0},  {"x", 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.stored);
        std::unique_ptr<CDokumentendatei> fromAttribute =
            ReadElement(CString("<Dokumentendatei uberpruft=\"") + row.stored + "\"/>");
        EXPECT_EQ(fromAttribute->Getuberpruft(), row.expected);
        // The document writes this flag as an attribute, yet it has to be read from a child
        // element as well, by the same rule.
        std::unique_ptr<CDokumentendatei> fromElement =
            ReadElement(CString("<Dokumentendatei><Loschen>") + row.stored + "</Loschen></Dokumentendatei>");
        EXPECT_EQ(fromElement->GetLoschen(), row.expected);
    }
}

TEST(CDokumentendateiXmlTest, CopiedDocumentIsPastedRightBehindTheTarget)
{
    PasteFixture fixture;
    CDokumentendatei copied;
    copied.SetBezeichnungText("Kopie");
    std::unique_ptr<QMimeData> data = DataOf(copied);

    // The copy becomes a neighbour of the target and not its child. The target is at index 0, so
    // the copy takes index 1 and the second document moves on to index 2.
    ASSERT_EQ(fixture.first->Paste(data.get(), 0, nullptr), 1);

    ASSERT_EQ(fixture.folder.m_Dokumente.GetSize(), 3);
    auto* pasted = dynamic_cast<CDokumentendatei*>(fixture.folder.m_Dokumente.GetAt(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetBezeichnungText(), "Kopie");
    // The pasted document belongs to the folder, like the target itself.
    EXPECT_EQ(pasted->GetParent(), &fixture.folder);
    EXPECT_EQ(fixture.folder.m_Dokumente.GetAt(2), fixture.second);
    // One hint lets the view add the new item behind the target, and one marks it.
    EXPECT_EQ(fixture.view.Count(HINT_ADD_BEHIND), 1);
    EXPECT_EQ(fixture.view.Count(HINT_MARK), 1);
}

TEST(CDokumentendateiXmlTest, CopiedResubmissionGoesFirstIntoTheResubmissionList)
{
    PasteFixture fixture;
    fixture.first->GetWiedervorlagen()->Add(NewTitledWiedervorlage("alt"));
    CWiedervorlage copied;
    copied.SetBezeichnungText("Frist");
    std::unique_ptr<QMimeData> data = DataOf(copied);

    // The same call treats a resubmission differently: it goes into the target's own list at index
    // 0, in front of "alt", and the folder's list does not change.
    ASSERT_EQ(fixture.first->Paste(data.get(), 0, nullptr), 1);

    ASSERT_EQ(fixture.first->GetWiedervorlagen()->GetSize(), 2);
    auto* pasted = dynamic_cast<CWiedervorlage*>(fixture.first->GetWiedervorlagen()->GetAt(0));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetBezeichnungText(), "Frist");
    EXPECT_EQ(pasted->GetParent(), fixture.first);
    EXPECT_EQ(fixture.folder.m_Dokumente.GetSize(), 2);
    EXPECT_EQ(fixture.view.Count(HINT_MARK), 1);
}

TEST(CDokumentendateiXmlTest, PasteFromClipboardTakesTheSystemClipboard)
{
    PasteFixture fixture;
    CDokumentendatei copied;
    copied.SetBezeichnungText("aus der Ablage");
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(DataOf(copied).release());
    fixture.second->PasteFromClipboard();
    ASSERT_EQ(fixture.folder.m_Dokumente.GetSize(), 3);
    // The target is the last document at index 1, so pasting behind it appends at index 2.
    EXPECT_EQ(static_cast<CDokumentendatei*>(fixture.folder.m_Dokumente.GetAt(2))->GetBezeichnungText(),
              "aus der Ablage");

    CWiedervorlage resubmission;
    resubmission.SetBezeichnungText("Frist");
    // Replaces the copied document on the clipboard. The second paste therefore adds a
    // resubmission and leaves the folder at three documents.
    QGuiApplication::clipboard()->setMimeData(DataOf(resubmission).release());
    fixture.second->PasteFromClipboard();
    EXPECT_EQ(fixture.second->GetWiedervorlagen()->GetSize(), 1);
    EXPECT_EQ(fixture.folder.m_Dokumente.GetSize(), 3);
}

TEST(CDokumentendateiXmlTest, PlainTextPastesNothing)
{
    PasteFixture fixture;
    // Three ways to fail: text that is no XML, well-formed XML without a fitting element, and the
    // right element name in XML that is cut off. In each case Paste and CanPaste answer 0 and the
    // tree stays as it was.
    for (const char* text : {"nur Text", "<Root><Ordner/></Root>", "<Root><Dokumentendatei>"}) {
        SCOPED_TRACE(text);
        QMimeData data;
        data.setText(text);
        EXPECT_EQ(fixture.first->Paste(&data, 0, nullptr), 0);
        EXPECT_EQ(fixture.first->CanPaste(&data), 0);
    }
    EXPECT_EQ(fixture.folder.m_Dokumente.GetSize(), 2);
    EXPECT_FALSE(fixture.first->HasWiedervorlagen());
    // Missing data is treated like data that does not fit.
    EXPECT_EQ(fixture.first->Paste(nullptr, 0, nullptr), 0);
}

TEST(CDokumentendateiXmlTest, CanPastePollsTheViewsAndAnswersForDocumentsAndResubmissions)
{
    PasteFixture fixture;
    CDokumentendatei copiedDocument;
    CWiedervorlage copiedResubmission;
    copiedResubmission.SetBezeichnungText("Frist");
    std::unique_ptr<QMimeData> documentData = DataOf(copiedDocument);
    std::unique_ptr<QMimeData> resubmissionData = DataOf(copiedResubmission);
    QMimeData plain;
    plain.setText("nur Text");

    EXPECT_EQ(fixture.first->CanPaste(documentData.get()), 1);
    EXPECT_EQ(fixture.first->CanPaste(resubmissionData.get()), 1);
    // Clears the hints of the earlier steps, so the refresh counted below must come from this one
    // call.
    fixture.view.m_Hints.clear();
    EXPECT_EQ(fixture.first->CanPaste(&plain), 0);
    // The check sends a refresh hint to the views even when its answer is 0.
    EXPECT_GE(fixture.view.Count(HINT_REFRESH), 1);
    // Nothing was inserted by the checks.
    EXPECT_EQ(fixture.folder.m_Dokumente.GetSize(), 2);
    EXPECT_FALSE(fixture.first->HasWiedervorlagen());

    // A copied document is pasted into the list around the target. This target stands in no
    // folder, so the same data that was accepted above is now refused.
    CDokumentendatei outside;
    EXPECT_EQ(outside.CanPaste(documentData.get()), 0);
}

TEST(CDokumentendateiXmlTest, DocumentIsReadFromTheFirstElementOfItsNameBelowTheRoot)
{
    // The element is looked for by name among the children of the root. The Wiedervorlage in front
    // is passed over, and the first of the two matches, "A", wins. The caller owns the result,
    // which is why it goes straight into a unique_ptr.
    std::unique_ptr<CDokumentendatei> read(CreateDokumentendateiFromXmlText(
        "<?xml version=\"1.0\"?><Root><Wiedervorlage/><Dokumentendatei><Bezeichnung>A</Bezeichnung>"
        "</Dokumentendatei><Dokumentendatei><Bezeichnung>B</Bezeichnung></Dokumentendatei></Root>",
        "Dokumentendatei", nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBezeichnungText(), "A");
    // No matching element, text that cannot be parsed and a missing data object all end in null,
    // so callers have a single failure case to test for.
    EXPECT_EQ(CreateDokumentendateiFromXmlText("<Root><Anlage/></Root>", "Dokumentendatei", nullptr),
              nullptr);
    EXPECT_EQ(CreateDokumentendateiFromXmlText("kein XML <", "Dokumentendatei", nullptr), nullptr);
    EXPECT_EQ(CreateDokumentendateiFromDataObject(nullptr, 0, "Dokumentendatei", nullptr), nullptr);
}
