// The form layout entry: its archive schemas, its XML form, the news of its deletion and its link to a
// data-source entry.

#include "tests/formlayouts/LayoutTestProject.h"

#include "files/LogFile.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/ResolvePlaceholders.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "tests/formlayouts/ElementXmlForm.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"
#include "tree/TreeVisitors.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads one object with its class. An archive error passes through to the caller, which the test
// of the unknown schema relies on.
std::unique_ptr<CFormularlayout> ReadLayout(const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    std::unique_ptr<CObject> object(archive.ReadObject(RUNTIME_CLASS(CFormularlayout)));
    archive.Close();
    // Ownership moves from the general pointer to the typed one. The plain cast rests on
    // ReadObject having been asked for this class; a null stays null.
    return std::unique_ptr<CFormularlayout>(static_cast<CFormularlayout*>(object.release()));
}

QByteArray WriteLayout(CFormularlayout& layout)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    // The cast picks the operator that writes an object with its class, which ReadLayout needs in
    // order to create it again.
    archive << static_cast<const CObject*>(&layout);
    // Closing flushes the archive's buffer into the file; fetched earlier, the data could be
    // incomplete.
    archive.Close();
    return file.GetData();
}

// Gives null for a missing or empty list and also when the first element is of another kind, so
// the tests check the result before using it where that matters.
CFormular_Text* FirstText(CObArray* list)
{
    return list && list->GetSize() > 0 ? dynamic_cast<CFormular_Text*>(list->GetAt(0)) : nullptr;
}

// Writes the link as a writer that does not look back would: an entry not written before stands in
// full in the link's place, before the list that holds it.
class ForwardLinkLayout : public CFormularlayout
{
public:
    // Reports the base class, so the archive stores the object as a CFormularlayout and reading
    // creates an ordinary layout, not this one.
    CRuntimeClass* GetRuntimeClass() const override { return RUNTIME_CLASS(CFormularlayout); }
    void Serialize(CArchive& archive) override
    {
        if (!archive.IsStoring()) {
            CFormularlayout::Serialize(archive);
            return;
        }
        CheckDataNote();
        // Schema 4 in the order its loading expects: number, note, source, then the name and the
        // three sizes, and the elements last. A changed order would make the bytes unreadable.
        archive << 4 << static_cast<const CObject*>(GetDataNote())
                << static_cast<const CObject*>(GetDataSource());
        archive << GetName() << GetSchriftgrose() << GetSchriftgroseUberschrift() << GetSchriftgroseTabelle();
        CObArray* elements = GetElements();
        SerializeStoreListCreate(archive, elements, 1);
    }
};

} // namespace

TEST(FormLayoutTest, EverySchemaReadsItsFieldsAndFontDefaultsAndWithNoUpdateWritesTheSameBytes)
{
    // Schemas 1 and 2 are expected to give the default sizes 12, 14 and 12, schemas 3 and 4 the
    // sizes stored in the file.
    const struct
    {
        const char* file;
        int schema;
        double size, heading, table;
    } fixtures[] = {
        {"formularlayout-schema1.bin", 1, 12.0, 14.0, 12.0},
        {"formularlayout-schema2.bin", 2, 12.0, 14.0, 12.0},
        {"formularlayout-schema3.bin", 3, 11.0, 16.5, 9.0},
        {"formularlayout-schema4.bin", 4, 11.0, 16.5, 9.0},
    };
    for (bool keep : {true, false}) {
        KeepSchemaScope scope(keep);
        for (const auto& fixture : fixtures) {
            SCOPED_TRACE(QString("%1 keep %2").arg(fixture.file).arg(keep).toStdString());
            const QByteArray bytes = FixtureBytes(fixture.file);
            ASSERT_FALSE(bytes.isEmpty());
            std::unique_ptr<CFormularlayout> layout = ReadLayout(bytes);
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(layout->GetName(), "Rechnung");
            EXPECT_EQ(layout->GetSchriftgrose(), fixture.size);
            EXPECT_EQ(layout->GetSchriftgroseUberschrift(), fixture.heading);
            EXPECT_EQ(layout->GetSchriftgroseTabelle(), fixture.table);
            EXPECT_EQ(layout->GetDataSource(), nullptr);
            ASSERT_NE(layout->GetDataNote(), nullptr);
            EXPECT_EQ(layout->GetDataNote()->GetNumber(), 7);
            CFormular_Text* text = FirstText(layout->GetElements());
            ASSERT_NE(text, nullptr);
            // Reading must also set the parent, as the text finds its placeholders' values through
            // the layout.
            EXPECT_EQ(text->GetParent(), layout.get());
            EXPECT_EQ(text->GetText(), "[Bezeichnung]");
            EXPECT_EQ(layout->GetStoreVersion(), keep ? fixture.schema : 4);
            const QByteArray written = WriteLayout(*layout);
            // With the schema kept, the file must come back byte for byte. Otherwise it is written
            // as schema 4, and only the length is compared: the font sizes may differ in value but
            // take the same number of bytes.
            if (keep)
                EXPECT_EQ(written, bytes);
            else
                EXPECT_EQ(written.size(), FixtureBytes("formularlayout-schema4.bin").size());
        }
    }
}

TEST(FormLayoutTest, PaddingOfTheOldSchemasIsZero)
{
    // Without this the layouts would be written as schema 4, and the padding of the old schemas
    // would not appear.
    KeepSchemaScope scope(true);
    for (const char* file : {"formularlayout-schema2.bin", "formularlayout-schema3.bin"}) {
        std::unique_ptr<CFormularlayout> layout = ReadLayout(FixtureBytes(file));
        ASSERT_NE(layout, nullptr);
        const QByteArray own = SerializedBytes(*layout);
        // Schema, note, the name "Rechnung"; then the padding (schema 3 after its three sizes).
        const QByteArray zeros(QString(file).contains("schema2") ? 8 : 56, '\0');
        // Looks for a run of at least this many zero bytes anywhere in the layout's own bytes, 8
        // for schema 2 and 56 for schema 3.
        EXPECT_TRUE(own.contains(zeros));
    }
}

TEST(FormLayoutTest, AnUnknownSchemaIsAnArchiveError)
{
    EXPECT_THROW(ReadLayout(FixtureBytes("formularlayout-schema5-unknown.bin")), CArchiveException);
}

TEST(FormLayoutTest, ANewLayoutWritesSchema4WithANullSourceAndABareXmlElement)
{
    CFormularlayout layout;
    layout.SetDataNote(new CDataNote);
    // The layout's own bytes without a class in front, so they can be read field by field below.
    const QByteArray bytes = SerializedBytes(layout);
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    int schema = 0;
    archive >> schema;
    EXPECT_EQ(schema, 4);
    // The note has to be read, though it is not examined, because the source stands behind it.
    std::unique_ptr<CObject> note(archive.ReadObject(RUNTIME_CLASS(CDataNote)));
    // Null as the class accepts an object of any class. The null result is the stored empty
    // source.
    EXPECT_EQ(archive.ReadObject(nullptr), nullptr);
    archive.Close();
    // Name, sizes and elements are all at their defaults, so nothing but the type is written.
    EXPECT_EQ(XmlForm(layout, "Formularlayout"), "Formularlayout TypeOf=Formularlayout");
}

TEST(FormLayoutTest, XmlWritesOnlyChangedSizesAndElementsInOrder)
{
    RegisterTestEntryFactory();
    CFormularlayout layout;
    layout.SetName("Rechnung");
    layout.SetSchriftgroseTabelle(10.0);
    auto* first = new CFormular_Text;
    first->SetText("eins");
    // AddChild stores a copy, so the same object can be changed, added again and deleted at the
    // end, leaving two separate elements.
    layout.AddChild(first);
    first->SetText("zwei");
    layout.AddChild(first);
    delete first;
    auto* condition = new CFormularbedingung;
    // A layout takes neither a condition nor another layout. The refused entry still belongs to
    // the caller, which deletes it below.
    EXPECT_EQ(layout.AddChild(condition), nullptr);
    CFormularlayout other;
    EXPECT_EQ(layout.AddChild(&other), nullptr);
    delete condition;
    const CString text = WriteXmlForm(layout, "Formularlayout");
    EXPECT_FALSE(text.q().contains("Schriftgrose_Uberschrift"));
    // Sizes are written with a decimal comma and two places, and the same form must be read back
    // as 10.0.
    EXPECT_TRUE(text.q().contains("<Schriftgrose_Tabelle>10,00</Schriftgrose_Tabelle>"));
    CFormularlayout again;
    ASSERT_TRUE(ReadXmlForm(again, text.q(), "Formularlayout"));
    EXPECT_EQ(again.GetName(), "Rechnung");
    EXPECT_EQ(again.GetSchriftgroseTabelle(), 10.0);
    // This size was left out of the XML because it was unchanged, so the reader must keep the
    // default.
    EXPECT_EQ(again.GetSchriftgrose(), 12.0);
    ASSERT_NE(again.GetElements(), nullptr);
    ASSERT_EQ(again.GetElements()->GetSize(), 2);
    // AddChild puts each copy first.
    EXPECT_EQ(FirstText(again.GetElements())->GetText(), "zwei");
    EXPECT_EQ(again.GetPreviousShownChild(FirstText(again.GetElements())), nullptr);
}

TEST(FormLayoutTest, ResetAndDeleteTellTheTreeUnlessTheDocumentCloses)
{
    auto project = std::make_unique<TestLayoutProject>();
    auto* layout = project->m_Root->Add(new CFormularlayout);
    layout->ResetToDefaults();
    // A reset sends the same news as a deletion, naming the layout, although the layout lives on
    // and is deleted only in the next step.
    ASSERT_EQ(project->m_DeletedVisits, 1);
    EXPECT_EQ(project->m_DeletedNamed.at(0), layout);
    ASSERT_TRUE(layout->DeleteSelf());
    EXPECT_EQ(project->m_DeletedVisits, 2);
    auto* last = project->m_Root->Add(new CFormularlayout);
    // From here on the project is closing, so neither the reset nor the deletion below may send
    // news: the count stays at 2.
    project->OnCloseDocument();
    ASSERT_TRUE(project->IsClosing());
    last->ResetToDefaults();
    EXPECT_TRUE(last->DeleteSelf());
    EXPECT_EQ(project->m_DeletedVisits, 2);
}

TEST(FormLayoutTest, DataSourceLinkIsDroppedWhenItsTargetGoesAndNeverLoops)
{
    TestLayoutProject project;
    auto* layout = project.m_Root->Add(new CFormularlayout);
    auto* other = project.m_Root->Add(new CFormularlayout);
    auto* source = project.m_Root->Add(new TestLayoutHolder);
    source->m_Values["Kunde"] = "Schulz";
    layout->SetDataSource(source);
    auto* text = new CFormular_Text;
    text->SetText("[Kunde]");
    layout->AddChild(text);
    delete text;
    CFormular_Text* element = FirstText(layout->GetElements());
    // The text has no value of its own for the placeholder; it gets it through its layout's data
    // source.
    EXPECT_EQ(element->GetResolvedText(), "Schulz");

    // Another layout's deletion leaves the link; the target's removes it.
    other->DeleteSelf();
    EXPECT_EQ(layout->GetDataSource(), source);
    // Sends only the news through the project, while the source itself still exists. The link must
    // go because of the visit, before the pointer could dangle.
    CTreeEntryDeleted deleted;
    deleted.SetEntry(source);
    project.Accept(&deleted);
    EXPECT_EQ(layout->GetDataSource(), nullptr);

    // A source in the layout's own subtree, and two layouts naming each other, end without a loop.
    layout->SetDataSource(element);
    EXPECT_EQ(element->GetResolvedText(), "");
    auto* second = project.m_Root->Add(new CFormularlayout);
    auto* secondText = new CFormular_Text;
    second->AddChild(secondText);
    delete secondText;
    // Now the links form a ring: the first layout names the second's text, and the second names
    // the first's element.
    layout->SetDataSource(FirstText(second->GetElements()));
    second->SetDataSource(element);
    project.m_Root->m_Values["Kunde"] = "Meier";
    // The ring does not keep the search from going on up the tree, where the root has the value.
    EXPECT_EQ(element->GetResolvedText(), "Meier");
}

TEST(FormLayoutTest, ALinkToAnEntryStoredLaterNeverMakesTheFileUnreadable)
{
    SetLogEnabled(true);
    const CString log = LogFilePath(QDate::currentDate());
    // Removes lines of earlier runs, which could otherwise satisfy the checks at the end.
    QFile::remove(log.q());
    // The program's own writer, and one that wrote the link forward as a crafted or older file holds it.
    CFormularlayout own;
    ForwardLinkLayout crafted;
    // The cast gives both pointers the same type, which the list in braces needs.
    for (CFormularlayout* layout : {&own, static_cast<CFormularlayout*>(&crafted)}) {
        layout->SetName("Rechnung");
        auto* text = new CFormular_Text;
        text->SetText("[Kunde]");
        layout->AddChild(text);
        delete text;
        // The source is the layout's own element, which its list stores after the link.
        layout->SetDataSource(FirstText(layout->GetElements()));
        std::unique_ptr<CFormularlayout> read;
        ASSERT_NO_THROW(read = ReadLayout(WriteLayout(*layout))) << layout->GetName();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetDataSource(), nullptr);
        CFormular_Text* kept = FirstText(read->GetElements());
        ASSERT_NE(kept, nullptr) << "nothing else is lost";
        EXPECT_EQ(kept->GetText(), "[Kunde]");
        // In the second form the element is stored in the link's place, before the list. It must
        // still end up in the list with the layout as its parent, while the link itself is
        // dropped.
        EXPECT_EQ(kept->GetParent(), read.get());
        EXPECT_EQ(read->GetName(), "Rechnung");
    }
    SetLogEnabled(false);
    QFile file(log.q());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(file.readAll());
    // One message tells of a link left out on saving, the other of one passed over on loading; the
    // two layouts together must produce both.
    EXPECT_TRUE(lines.contains("wird nicht gespeichert")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("übergangen")) << lines.toStdString();
}

TEST(FormLayoutTest, ACraftedSourceNamingTheLayoutItselfIsIgnored)
{
    KeepSchemaScope scope(true);
    std::unique_ptr<CFormularlayout> layout =
        ReadLayout(FixtureBytes("formularlayout-schema4-source-itself.bin"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetDataSource(), nullptr);
    // A placeholder that nobody knows becomes empty and the text around it stays: "[Niemand]x"
    // gives "x". The call must also return, although the file named the layout as its own source.
    EXPECT_EQ(ResolvePlaceholders(layout.get(), "[Niemand]x"), "x");
}
