// The binder's fields in each of its stored forms: the archive record of schema 1, read and written
// back to the same bytes, with and without its item list (the copy archive holds none), and the XML form
// of every field and property. The fixtures hold a binder with the data note numbered 7, both texts and
// one item.

#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "platform/XmlDocument.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"

#include <gtest/gtest.h>

namespace {

// One row for each text field of the binder: the names by which it is reached and the value the
// fixtures hold. Both tests that loop over the rows cover a new field as soon as Fields() lists
// it.
struct BinderField
{
    const char* property;
    const char* xmlName;
    // A pointer to the getter, so a loop can call it on any binder and compare it with the access
    // by property name.
    CString (CMappe::*get)();
    CString stored;
    // Characters outside ASCII are written as decimal references: ü is 252, so "für" is held as
    // f&#252;r.
    CString xmlText; // of stored, as the element holds it
};

std::vector<BinderField> Fields()
{
    return {
        {"Bezeichnung", "Bezeichnung", &CMappe::GetBezeichnungText, "Steuer 2026", "Steuer 2026"},
        {"Kommentar", "Kommentar", &CMappe::GetKommentar, "Belege für März", "Belege f&#252;r M&#228;rz"}};
}

// A stored form is tied to the file name passed on loading and writing, so each fixture carries
// its own.
struct ArchiveForm
{
    const char* fixture;
    const char* fileName;
    bool withItems;
};

const ArchiveForm kForms[] = {{"mappe-schema1.bin", "Ordner.inf", true},
                              {"mappe-schema1-copy.bin", ".", false}};

} // namespace

TEST(BinderRecordTest, EveryArchiveFormReadsEveryFieldAndWritesBackTheSameBytes)
{
    // Both settings must return the fixture's bytes, so neither may alter a record of schema 1 on
    // writing.
    for (bool keep : {true, false}) {
        KeepSchemaScope scope(keep);
        for (const ArchiveForm& form : kForms) {
            SCOPED_TRACE(form.fixture);
            const QByteArray bytes = FixtureBytes(form.fixture);
            // An empty fixture would make the comparisons below meaningless, so the test stops
            // here.
            ASSERT_FALSE(bytes.isEmpty());
            CMappe binder;
            ASSERT_EQ(LoadSerialized(binder, bytes, form.fileName), 0);
            for (const BinderField& field : Fields()) {
                SCOPED_TRACE(field.property);
                EXPECT_EQ((binder.*field.get)(), field.stored);
                EXPECT_EQ(binder.GetPropertyValue(field.property), field.stored);
            }
            ASSERT_NE(binder.GetDataNote(), nullptr);
            EXPECT_EQ(binder.GetDataNote()->GetNumber(), 7);
            EXPECT_EQ(binder.GetStoreVersion(), 1);
            // The copy form holds no items, yet its fields and data note must be read just the
            // same.
            ASSERT_EQ(binder.GetItems()->GetSize(), form.withItems ? 1 : 0);
            if (form.withItems) {
                auto* item = static_cast<CMappeneintrag*>(binder.GetItems()->GetAt(0));
                EXPECT_EQ(item->GetBezeichnungText(), "Beleg");
                EXPECT_EQ(item->GetDateiname(), "/daten/a.pdf");
                // The parent isn't a value of the record to compare; loading has to link the item
                // to the binder that read it.
                EXPECT_EQ(item->GetParent(), &binder);
            }
            // Writing uses the same file name as loading, so the bytes are compared within one
            // form.
            EXPECT_EQ(SerializedBytes(binder, form.fileName), bytes);
        }
    }
}

TEST(BinderRecordTest, EachFieldIsAChildElementLeftOutAtItsDefaultAndReadBack)
{
    for (const BinderField& field : Fields()) {
        SCOPED_TRACE(field.property);
        // The empty text is the default, for which no child element may appear; the stored text
        // must appear encoded.
        for (const CString& value : {CString(), field.stored}) {
            CMappe binder;
            ASSERT_EQ(binder.SetPropertyValue(field.property, value), 1);
            TiXmlDocument document;
            TiXmlElement* root = AppendXmlElement(&document, "Root");
            ASSERT_EQ(binder.WriteXml(root, "Mappe"), 1);
            TiXmlElement* element = XmlFirstChildElement(root, "Mappe");
            ASSERT_NE(element, nullptr);
            TiXmlElement* child = XmlFirstChildElement(element, field.xmlName);
            if (value.IsEmpty()) {
                EXPECT_EQ(child, nullptr);
            } else {
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(GetXmlElementText(child), field.xmlText);
            }
            CMappe loaded;
            // Fills the field beforehand. When the element is absent, loading must reset the field
            // to empty and not keep "vorher".
            loaded.SetPropertyValue(field.property, "vorher");
            ASSERT_EQ(loaded.LoadFromXml(element, nullptr), 1);
            EXPECT_EQ(loaded.GetPropertyValue(field.property), value);
            EXPECT_EQ((loaded.*field.get)(), value);
            // The angle brackets show exactly what was replaced: "<[Bezeichnung]>" gives "<Steuer
            // 2026>", and an empty field gives "<>". The first operand must be a CString, because
            // two plain literals can't be joined with plus.
            EXPECT_EQ(loaded.ReplacePlaceholders(CString("<[") + field.property + "]>"), "<" + value + ">");
        }
    }
}

TEST(BinderRecordTest, TheItemListIsFoundByItsTreeNameAndGivesThePreviousShownItem)
{
    CMappe binder;
    auto* first = new CMappeneintrag;
    auto* second = new CMappeneintrag;
    binder.AppendItem(first);
    binder.AppendItem(second);
    // The list goes by the type name of its items, not by that of the binder.
    EXPECT_EQ(binder.GetChildList("Mappeneintrag"), binder.GetItems());
    EXPECT_EQ(binder.GetChildList("Mappe"), nullptr);
    EXPECT_EQ(binder.GetChildListName(binder.GetItems()), "Mappeneintrag");
    // A list that isn't the binder's own, even an empty one, and a null pointer both give an empty
    // name.
    CObArray other;
    EXPECT_EQ(binder.GetChildListName(&other), "");
    EXPECT_EQ(binder.GetChildListName(nullptr), "");
    EXPECT_EQ(binder.GetPreviousShownChild(first), nullptr);
    EXPECT_EQ(binder.GetPreviousShownChild(second), first);
    CMappeneintrag outside;
    // An item that isn't in the list is treated as if it stood behind the end, so the last item
    // comes before it.
    EXPECT_EQ(binder.GetPreviousShownChild(&outside), second);
}
