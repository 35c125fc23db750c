// The report preview entry: its report offered to the ancestors on selection, the copy as rich text and
// plain text, the paste behind it, its commands, placeholders and archive schemas.

#include "tests/formlayouts/LayoutTestProject.h"
#include "tests/support/TestFormLayoutsHost.h"

#include "formlayouts/CBericht_Vorschau.h"
#include "formlayouts/CSetup_Bericht.h"
#include "formlayouts/FormLayoutClipboardFormats.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CCmdUI.h"
#include "platform/CMemFile.h"
#include "platform/ClipboardFormats.h"
#include "reports/CBericht.h"
#include "tree/CDataNote.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An ancestor that fills every report offered to it with one line.
class FillingHolder : public TestLayoutHolder
{
public:
    int AcceptToTop(CToTop* request) override
    {
        // Requests of other types are not counted or filled. Either way the request goes on to the
        // base class, so ancestors further up still see it.
        if (auto* setup = dynamic_cast<CSetup_Bericht*>(request)) {
            ++m_Offers;
            m_Name = setup->GetText();
            setup->GetReport()->AddText("Zeile aus dem Projekt", 0, 0, 0);
        }
        return TestLayoutHolder::AcceptToTop(request);
    }

    int m_Offers = 0;
    CString m_Name;
};

QByteArray Write(CBericht_Vorschau& preview)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    // The cast to a CObject pointer selects the operator that stores the class along with the
    // data, which ReadObject needs on the way back. Closing before GetData flushes what the
    // archive still buffers.
    archive << static_cast<const CObject*>(&preview);
    archive.Close();
    return file.GetData();
}

std::unique_ptr<CBericht_Vorschau> Read(const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    // ReadObject checks the stored class against the one given here, so the downcast after it
    // holds. Ownership passes to the caller; a refused schema leaves as an exception.
    std::unique_ptr<CObject> object(archive.ReadObject(RUNTIME_CLASS(CBericht_Vorschau)));
    archive.Close();
    return std::unique_ptr<CBericht_Vorschau>(static_cast<CBericht_Vorschau*>(object.release()));
}

} // namespace

TEST(ReportPreviewTest, SelectionResetsTheReportAndOffersItUpTheTree)
{
    FillingHolder holder;
    auto* preview = holder.Add(new CBericht_Vorschau);
    EXPECT_EQ(preview->GetBezeichnung(), CString("Bericht Vorschau"));
    preview->SetupReport();
    preview->SetupReport();
    // Each SetupReport makes one offer, and the request carries the entry's title as its text.
    EXPECT_EQ(holder.m_Offers, 2);
    EXPECT_EQ(holder.m_Name, CString("Bericht Vorschau"));
    // The second offer starts from an empty report: the line is there once.
    int found = 0;
    for (int i = 0; i < preview->GetPreviewLines()->GetSize(); ++i)
        found += QString(preview->GetPreviewLines()->GetAt(i)).contains("Zeile aus dem Projekt") ? 1 : 0;
    EXPECT_EQ(found, 1);
}

TEST(ReportPreviewTest, CopyOffersRichTextAndPlainTextAndAlwaysReplacesTheClipboard)
{
    CBericht_Vorschau preview;
    preview.GetReport()->AddText("Summe 12,50", 0, 0, 0);
    // Command 2001 is the copy; the return value 1 means the entry handled it.
    EXPECT_EQ(preview.OnTreeCommand(2001), 1);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("text/rtf"));
    EXPECT_TRUE(data->text().contains("Summe 12,50"));
    EXPECT_TRUE(data->text().endsWith("\n"));

    // The old text acts as a marker: even a report without lines has to replace it, so a copy
    // never leaves earlier content behind.
    QGuiApplication::clipboard()->setText("alter Inhalt");
    CBericht_Vorschau empty;
    empty.CopyToClipboard();
    EXPECT_NE(QGuiApplication::clipboard()->text(), QString("alter Inhalt"));
}

TEST(ReportPreviewTest, CommandsPlaceholdersAndPaste)
{
    TestLayoutProject project;
    auto* preview = project.m_Root->Add(new CBericht_Vorschau);
    auto* last = project.m_Root->Add(new CBericht_Vorschau);
    for (UINT id : {2001u, 13001u}) {
        CCmdUI state;
        // Starting disabled proves that the handler itself enables the command.
        state.Enable(FALSE);
        EXPECT_EQ(preview->OnUpdateTreeCommand(id, &state), 1);
        EXPECT_TRUE(state.m_bEnabled);
    }
    // Ids the entry does not know return 0 from both calls, including neighbours of the handled
    // ones such as 2000 and 13002.
    for (UINT id : {2000u, 2003u, 13002u, 13101u}) {
        CCmdUI state;
        EXPECT_EQ(preview->OnUpdateTreeCommand(id, &state), 0);
        EXPECT_EQ(preview->OnTreeCommand(id), 0);
    }
    UINT sent = 0;
    TestFormLayoutsHost formLayoutsHost;
    // The entry does not carry out 13001 itself but sends command 57607 through the host, where
    // the lambda catches it.
    formLayoutsHost.sendCommand = [&](UINT command) { sent = command; };
    EXPECT_EQ(preview->OnTreeCommand(13001), 1);
    EXPECT_EQ(sent, 57607u);
    formLayoutsHost.sendCommand = nullptr;

    preview->GetReport()->SetPageCount(3);
    // Only the page count is fixed here, so the current page is taken from the report instead of
    // being assumed.
    EXPECT_EQ(preview->ReplacePlaceholders("Seite [Seite] von [Seiten]"),
              CString(QString("Seite %1 von 3").arg(preview->GetReport()->GetCurrentPage())));
    // The page count can be read as a placeholder but not set as a property, hence 0.
    EXPECT_EQ(preview->SetPropertyValue("Seiten", "5"), 0);

    RegisterFormLayoutClipboardFormats();
    QMimeData data;
    SetClipboardFormatText(&data, RegisterClipboardFormat("Bericht_Vorschau_xml"), preview->ToXmlText());
    EXPECT_EQ(preview->Paste(&data, 0, nullptr), 1);
    // Paste inserts directly behind the entry it is called on. The list was preview, last; now the
    // new entry is at 1 and last has moved from 1 to 2.
    ASSERT_EQ(project.m_Root->m_Entries->GetSize(), 3);
    EXPECT_NE(project.m_Root->m_Entries->GetAt(1), preview);
    EXPECT_EQ(project.m_Root->m_Entries->GetAt(2), last);
    QMimeData other;
    // Markup offered as plain text is not accepted, since the entry's registered format is absent.
    other.setText("<Root><Formularlayout TypeOf=\"Formularlayout\"/></Root>");
    EXPECT_EQ(preview->Paste(&other, 0, nullptr), 0);
}

TEST(ReportPreviewTest, EverySchemaReadsBackAndAnUnknownOneIsRefused)
{
    for (int schema = 1; schema <= 4; ++schema) {
        SCOPED_TRACE(schema);
        CBericht_Vorschau preview;
        preview.SetStoreVersion(schema);
        preview.SetName("umbenannt");
        preview.SetDataNote(new CDataNote);
        const QByteArray bytes = Write(preview);
        std::unique_ptr<CBericht_Vorschau> read = Read(bytes);
        ASSERT_NE(read, nullptr);
        // The new name does not come back: in each schema the entry read answers with its fixed
        // title.
        EXPECT_EQ(read->GetBezeichnung(), CString("Bericht Vorschau"));
        // Schema 1 has no place for the data note, so it is lost there; schemas 2 to 4 keep it.
        EXPECT_EQ(read->GetDataNote() != nullptr, schema > 1);
        ASSERT_NE(read->GetReport(), nullptr);
    }
    CBericht_Vorschau preview;
    preview.SetStoreVersion(1);
    QByteArray bytes = Write(preview);
    // The schema is stored as a little-endian 32-bit number, so 1 is the bytes 01 00 00 00. The
    // explicit length 4 keeps the zero bytes in the pattern. Setting the first byte to 9 turns the
    // number into 9, outside the known 1 to 4, and reading has to throw.
    const int at = bytes.lastIndexOf(QByteArray("\x01\x00\x00\x00", 4));
    ASSERT_GE(at, 0);
    bytes[at] = 9;
    EXPECT_THROW(Read(bytes), CArchiveException);
}
