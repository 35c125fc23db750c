/*
 * Writes tree entries as XML, reads them back and pastes them through the clipboard. An entry's
 * ToXmlText is stored under a clipboard format named after its type; ReadEntryFromClipboardData
 * lets a factory function create the entry that the text is then loaded into, and PasteEntryBehind
 * puts the result into the source entry's list and informs the views. The element name stands for
 * the child list and an optional TypeOf attribute for the class, which is why one list can hold
 * mixed classes. Much of the checking concerns text that has to be refused or read only in part.
 */
#include "tree/TreeEntryXml.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "tests/tree/MockTree.h"
#include "tests/tree/SerialMockTree.h"
#include "tree/CPropertySort.h"
#include "tree/TreeEntryClipboard.h"
#include "tree/TreeHintNumbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

// An entry class that no mock folder takes as a child.
class CMockFremd : public CTreeEntry
{
    DECLARE_SERIAL(CMockFremd)
public:
    // This is the name that the TypeOf attributes in the tests below use for the class.
    CString GetTypeName() override { return "MockFremd"; }
};
IMPLEMENT_SERIAL(CMockFremd, CTreeEntry, 1)

namespace {

// The factory decides which class is expected: text for a MockDokument is refused when it is read
// with newOrdner.
const NewEntryFunction newOrdner = [] { return new CMockOrdner; };
const NewEntryFunction newDokument = [] { return new CMockDokument; };

// Puts the body into the same frame that ToXmlText writes, a declaration and a Root element.
CString ElementText(const CString& body)
{
    return CString("<?xml version=\"1.0\" ?>\n<Root>\n") + body + "</Root>\n";
}

std::unique_ptr<QMimeData> XmlData(UINT format, const CString& text)
{
    auto data = std::make_unique<QMimeData>();
    SetClipboardFormatText(data.get(), format, text);
    return data;
}

CString Titles(CObArray* list)
{
    CString titles;
    // The cast is unchecked, so the list may hold nothing but tree entries.
    for (CObject* object : *list) {
        if (!titles.IsEmpty())
            titles += ",";
        titles += static_cast<CTreeEntry*>(object)->GetBezeichnung();
    }
    return titles;
}

} // namespace

TEST(TreeEntryXmlTest, PlainEntryGivesTheDeclarationAndAnEmptyRoot)
{
    CTreeEntry entry;
    // A plain CTreeEntry adds no element of its own, so the Root element stays empty.
    EXPECT_EQ(entry.ToXmlText(), "<?xml version=\"1.0\" ?>\n<Root />\n");
}

TEST(TreeEntryXmlTest, MixedListsCarryTypeOfAndReadBackIntoTheSameClasses)
{
    std::unique_ptr<CMockOrdner> root(BuildMockProjectTree());
    const CString text = root->ToXmlText();
    // The root's folder list also holds a document. It is written under the list's element name
    // MockOrdner, and TypeOf names its real class. Where class and list agree, as in the next two
    // checks, the attribute is left out.
    EXPECT_TRUE(text.q().contains("<MockOrdner TypeOf=\"MockDokument\">"));
    EXPECT_FALSE(text.q().contains("<MockOrdner TypeOf=\"MockOrdner\""));
    EXPECT_FALSE(text.q().contains("<MockDokument TypeOf="));

    auto data = XmlData(root->GetXmlClipboardFormat(), text);
    std::unique_ptr<CTreeEntry> read(ReadEntryFromClipboardData(data.get(), newOrdner, nullptr));
    auto* copy = dynamic_cast<CMockOrdner*>(read.get());
    ASSERT_NE(copy, nullptr);
    // Writing the copy again must give the identical text, which covers every value that the XML
    // carries.
    EXPECT_EQ(copy->ToXmlText(), text);
    auto* akten = dynamic_cast<CMockOrdner*>(copy->m_Ordner->GetAt(0));
    ASSERT_NE(akten, nullptr);
    EXPECT_EQ(akten->GetParent(), copy);
    EXPECT_NE(dynamic_cast<CMockDokument*>(copy->m_Ordner->GetAt(1)), nullptr);
    // Comparing runtime classes demands exactly CMockDokument, while the dynamic_cast above would
    // also accept a class derived from it.
    EXPECT_EQ(copy->m_Dokumente->GetAt(0)->GetRuntimeClass(), RUNTIME_CLASS(CMockDokument));
}

TEST(TreeEntryXmlTest, ChildListSkipsUnknownAndForeignTypesAndDropsTheOldChildren)
{
    // Eins has no TypeOf and Drei an empty one, so both take the list's own class. The other three
    // elements name a type that is unknown or that the folder does not hold, and are passed over
    // without ending the load.
    const CString text =
        ElementText("    <MockOrdner>\n"
                    "        <MockDokument><Titel>Eins</Titel></MockDokument>\n"
                    "        <MockDokument TypeOf=\"Unbekannt\"><Titel>Zwei</Titel></MockDokument>\n"
                    "        <MockDokument TypeOf=\"MockFremd\" />\n"
                    "        <MockDokument TypeOf=\"\"><Titel>Drei</Titel></MockDokument>\n"
                    "        <MockDokument TypeOf=\"Projekt\" />\n"
                    "    </MockOrdner>\n");
    std::unique_ptr<TiXmlDocument> document = ParseXml(text);
    ASSERT_NE(document, nullptr);
    // The element belongs to the parsed document, which therefore has to outlive both loads below.
    TiXmlElement* element = XmlFirstChildElement(XmlRootElement(document.get()), "MockOrdner");

    CMockOrdner folder;
    // This child is there before the load. Its title is missing from the expected "Eins,Drei"
    // because loading replaces the list instead of adding to it.
    CMockDokument* old = folder.AddDokument(new CMockDokument("Alt"));
    (void)old;
    LoadChildArrayFromXml(element, "MockDokument", folder.m_Dokumente, nullptr, &folder);
    EXPECT_EQ(Titles(folder.m_Dokumente), "Eins,Drei");
    EXPECT_EQ(static_cast<CTreeEntry*>(folder.m_Dokumente->GetAt(1))->GetParentObArray(), folder.m_Dokumente);

    // The old children are dropped even when the XML has no element of the requested name, so the
    // list ends up empty.
    LoadChildArrayFromXml(element, "Nichts", folder.m_Dokumente, nullptr, &folder);
    EXPECT_EQ(folder.m_Dokumente->GetSize(), 0);
}

TEST(TreeEntryXmlTest, ClipboardTextIsReadFromItsFormatOrFromPlainText)
{
    CMockDokument brief("Brief", 2);
    QMimeData data;
    ASSERT_EQ(brief.FillDataSource(&data), 1);
    EXPECT_TRUE(data.hasFormat("application/x-velk-MockDokument_xml"));
    const QByteArray bytes = data.data("application/x-velk-MockDokument_xml");
    // The length is checked first so that right(2) really returns two bytes for the comparison
    // with the terminator.
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.right(2), QByteArray(2, '\0'));

    std::unique_ptr<CTreeEntry> read(ReadEntryFromClipboardData(&data, newDokument, nullptr));
    ASSERT_NE(read, nullptr);
    // The page count shows that more than the title survives the way through the clipboard.
    EXPECT_EQ(static_cast<CMockDokument*>(read.get())->m_Pages, 2);

    QMimeData plain;
    // Only plain text is set here, without the entry's own format, so the reader has to fall back
    // on it.
    plain.setText(brief.ToXmlText());
    std::unique_ptr<CTreeEntry> fromText(ReadEntryFromClipboardData(&plain, newDokument, nullptr));
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->GetBezeichnung(), "Brief");
}

TEST(TreeEntryXmlTest, CraftedClipboardTextIsRefusedCleanly)
{
    // All texts are stored under the format of the expected class. A refusal therefore comes from
    // the content and not from a missing format.
    const UINT format = RegisterEntryClipboardFormats("MockOrdner");
    struct Case
    {
        const char* name;
        CString text;
    };
    const Case cases[] = {
        {"text of another class", ElementText("    <MockDokument><Titel>Brief</Titel></MockDokument>\n")},
        {"broken XML", "<Root><MockOrdner>"},
        {"empty text", ""},
        {"unknown root child only", ElementText("    <Fremd />\n")},
    };
    for (const Case& c : cases) {
        auto data = XmlData(format, c.text);
        EXPECT_EQ(ReadEntryFromClipboardData(data.get(), newOrdner, nullptr), nullptr) << c.name;
    }

    // A folder whose lists name types the program does not know, or a class the folder does not hold,
    // is pasted without those elements.
    auto data = XmlData(format, ElementText("    <MockOrdner>\n"
                                            "        <Name>Neu</Name>\n"
                                            "        <MockOrdner TypeOf=\"MockFremd\" />\n"
                                            "        <MockOrdner TypeOf=\"ObArray\" />\n"
                                            "        <MockOrdner TypeOf=\"TreeEntry\" />\n"
                                            "        <MockOrdner><Name>Echt</Name></MockOrdner>\n"
                                            "    </MockOrdner>\n"));
    std::unique_ptr<CTreeEntry> read(ReadEntryFromClipboardData(data.get(), newOrdner, nullptr));
    auto* folder = dynamic_cast<CMockOrdner*>(read.get());
    ASSERT_NE(folder, nullptr);
    // Of the four nested folders only the one without TypeOf is left. The three with an unsuitable
    // class vanish, and the paste as a whole still succeeds.
    EXPECT_EQ(Titles(folder->m_Ordner), "Echt");
}

TEST(TreeEntryXmlTest, PasteInsertsTheCopyRightBehindTheSourceEntry)
{
    MockTreeDocument document;
    MockRecordingView view;
    CMockOrdner* root = BuildMockProjectTree();
    document.SetRootEntry(root);
    document.AddView(&view);
    auto* akten = static_cast<CMockOrdner*>(root->m_Ordner->GetAt(0));

    QMimeData data;
    ASSERT_EQ(akten->FillDataSource(&data), 1);
    // The mere question whether pasting is possible already sends a refresh hint to the views. It
    // is cleared below so that the hints of the paste can be counted from 0.
    EXPECT_EQ(CanPasteEntry(akten, &data, newOrdner), 1);
    ASSERT_EQ(view.m_Hints.size(), 1);
    EXPECT_EQ(view.m_Hints[0].number, HINT_REFRESH);
    view.m_Hints.clear();

    CTreeEntry* pasted = PasteEntryBehind(akten, newOrdner, &data);
    ASSERT_NE(pasted, nullptr);
    // The list held Akten and Notiz. The copy takes index 1, directly behind Akten, and Notiz
    // moves to index 2.
    ASSERT_EQ(root->m_Ordner->GetSize(), 3);
    EXPECT_EQ(root->m_Ordner->GetAt(1), pasted);
    EXPECT_EQ(pasted->Position(), 1);
    EXPECT_EQ(pasted->GetParent(), root);
    EXPECT_EQ(pasted->GetOwnDocument(), &document);
    // The views hear first that the entry was added behind its predecessor and then that it is to
    // be marked, here without being activated.
    ASSERT_EQ(view.m_Hints.size(), 2);
    EXPECT_EQ(view.m_Hints[0].kind, "CTreeAddBehind");
    EXPECT_EQ(view.m_Hints[0].predecessor, akten);
    EXPECT_EQ(view.m_Hints[1].kind, "CTreeMark");
    EXPECT_EQ(view.m_Hints[1].activate, 0);
    auto* copy = static_cast<CMockOrdner*>(pasted);
    // The only child of Akten is a document in a folder list, so its class has to come through the
    // copy by way of TypeOf.
    ASSERT_EQ(copy->m_Ordner->GetSize(), 1);
    EXPECT_EQ(copy->m_Ordner->GetAt(0)->GetRuntimeClass(), RUNTIME_CLASS(CMockDokument));

    // A document's text cannot be pasted onto a folder.
    QMimeData other;
    static_cast<CMockDokument*>(root->m_Dokumente->GetAt(0))->FillDataSource(&other);
    EXPECT_EQ(CanPasteEntry(akten, &other, newOrdner), 0);
    EXPECT_EQ(PasteEntryBehind(akten, newOrdner, &other), nullptr);
    EXPECT_EQ(root->m_Ordner->GetSize(), 3);
    // The view is declared after the document and destroyed before it, so it has to leave the
    // document's view list first.
    document.RemoveView(&view);
}

TEST(TreeEntryXmlTest, CopyToTheClipboardAndPasteFromIt)
{
    MockTreeDocument document;
    CMockOrdner* root = BuildMockProjectTree();
    document.SetRootEntry(root);
    // Notiz stands in the folder list but is a document. Its own type, not the list, decides the
    // clipboard format and the matching factory newDokument.
    auto* notiz = static_cast<CTreeEntry*>(root->m_Ordner->GetAt(1));
    CopyEntryToClipboard(notiz);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("application/x-velk-MockDokument_xml"));
    // Without a data argument the paste reads the system clipboard, which CopyEntryToClipboard has
    // just filled.
    CTreeEntry* pasted = PasteEntryBehind(notiz, newDokument);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Position(), 2);
    EXPECT_EQ(pasted->GetBezeichnung(), "Notiz");
}

TEST(TreeEntryXmlTest, CanPasteNeedsADocument)
{
    CMockOrdner loose("Lose");
    QMimeData data;
    loose.FillDataSource(&data);
    // The data fits the folder, so the answer 0 is due only to the entry belonging to no document.
    EXPECT_EQ(CanPasteEntry(&loose, &data, newOrdner), 0);
}

TEST(TreeEntryXmlTest, PasteReadsEntriesNestedUpToTheXmlLimitAndRefusesDeeperText)
{
    // The root element and the pasted folder with the folders nested in it.
    auto nested = [](int folders) {
        CString body;
        // All opening tags come before all closing ones: nested(2) puts one folder inside another,
        // which with the Root element makes three levels.
        for (int level = 0; level < folders; ++level)
            body += "<MockOrdner>";
        for (int level = 0; level < folders; ++level)
            body += "</MockOrdner>";
        return ElementText(body);
    };
    CMockOrdner format;
    // The Root element uses up one level, so this is the largest number of folders that may still
    // be read.
    const int folders = kMaxXmlNesting - 1;
    auto data = XmlData(format.GetXmlClipboardFormat(), nested(folders));
    std::unique_ptr<CTreeEntry> read(ReadEntryFromClipboardData(data.get(), newOrdner, nullptr));
    ASSERT_NE(read, nullptr);
    // Goes down through the first child of each folder and counts the pasted folder as well, so
    // nothing may have been cut off at the limit.
    int depth = 0;
    for (auto* folder = dynamic_cast<CMockOrdner*>(read.get()); folder;
         folder = folder->m_Ordner->GetSize() ? dynamic_cast<CMockOrdner*>(folder->m_Ordner->GetAt(0))
                                              : nullptr)
        ++depth;
    EXPECT_EQ(depth, folders);

    // One folder too many and a depth far beyond the limit are both refused as a whole, not
    // shortened to the permitted depth.
    for (int tooMany : {folders + 1, 40000}) {
        auto deep = XmlData(format.GetXmlClipboardFormat(), nested(tooMany));
        EXPECT_EQ(ReadEntryFromClipboardData(deep.get(), newOrdner, nullptr), nullptr) << tooMany;
    }
}
