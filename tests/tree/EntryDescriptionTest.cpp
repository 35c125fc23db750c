/*
 * Checks a table that describes an entry's fields and child lists: finding a list by name, finding
 * the shown child before a given one, and carrying the fields through the archive and XML. The
 * fixture owns the entry and the strings; Description() builds a new table over their addresses,
 * so a load through one table writes into the fixture and the test reads the result there.
 */
#include "tree/EntryDescription.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/XmlDocument.h"
#include "tests/tree/MockTree.h"

#include <gtest/gtest.h>

namespace {

class EntryDescriptionTest : public ::testing::Test
{
protected:
    // The number that ends a field row is the schema that brought the field into the archive:
    // m_name is stored from schema 1, m_new from 2, and m_never, with 0, in neither schema tested
    // here. The rows hold addresses of fixture members, so a description must not outlive the
    // fixture.
    EntryDescription Description(OutsideChild outside = OutsideChild::LastShown)
    {
        return EntryDescription(&m_entry,
                                {{"Name", &m_name, "Bezeichnung", "ohne", 1},
                                 {"Neu", &m_new, "Neu", CString(), 2},
                                 {"Nie", &m_never, "Nie", CString(), 0}},
                                {{"Ordner", &m_entry.m_Ordner, nullptr, "Ordner", 1},
                                 {"Dokument", &m_entry.m_Dokument, nullptr, "Dokument", 1}},
                                outside);
    }

    MockTreeEntry m_entry{"Wurzel"};
    CString m_name;
    CString m_new;
    CString m_never;
};

} // namespace

TEST_F(EntryDescriptionTest, ListsAreFoundByTreeNameAndNamedByPointer)
{
    const EntryDescription description = Description();
    EXPECT_EQ(description.ChildList("Ordner"), &m_entry.m_Ordner);
    EXPECT_EQ(description.ChildList("Dokument"), &m_entry.m_Dokument);
    // List names are case-sensitive; a near miss finds nothing.
    EXPECT_EQ(description.ChildList("ordner"), nullptr);
    EXPECT_EQ(description.ChildListName(&m_entry.m_Dokument), "Dokument");
    CObArray other;
    // A list that belongs to no row gets an empty name, just as a null pointer does.
    EXPECT_EQ(description.ChildListName(&other), "");
    EXPECT_EQ(description.ChildListName(nullptr), "");
}

TEST_F(EntryDescriptionTest, ThePreviousShownChildRunsOverTheListsAsOneSequence)
{
    MockTreeEntry* first = m_entry.AddChild("Ordner", new MockTreeEntry("a"));
    MockTreeEntry* hidden = m_entry.AddChild("Ordner", new MockTreeEntry("b"));
    hidden->m_Shown = 0;
    MockTreeEntry* document = m_entry.AddChild("Dokument", new MockTreeEntry("c"));
    MockTreeEntry outside("d");
    struct Case
    {
        OutsideChild outside;
        CTreeEntry* child;
        CTreeEntry* previous;
    };
    // A hidden entry is passed over as an answer but can still be asked about: before c comes a,
    // since b is hidden, and before b comes a too. A child in no list counts as standing after the
    // last shown one under LastShown, and has no predecessor under None.
    const Case cases[] = {
        {OutsideChild::LastShown, first, nullptr},  {OutsideChild::LastShown, hidden, first},
        {OutsideChild::LastShown, document, first}, {OutsideChild::LastShown, &outside, document},
        {OutsideChild::None, document, first},      {OutsideChild::None, first, nullptr},
        {OutsideChild::None, &outside, nullptr}};
    for (const Case& test : cases)
        EXPECT_EQ(Description(test.outside).PreviousShownChild(test.child), test.previous)
            << test.child->GetBezeichnung().toStdString();
}

TEST_F(EntryDescriptionTest, TheArchiveHoldsTheFieldsOfTheSchemaInTableOrder)
{
    m_name = "A";
    m_new = "B";
    m_never = "C";
    for (int schema : {1, 2}) {
        SCOPED_TRACE(schema);
        CMemFile file;
        {
            CArchive archive(&file, CArchive::store);
            Description().StoreFields(archive, schema);
            archive.Close();
        }
        CMemFile expected;
        {
            CArchive archive(&expected, CArchive::store);
            archive << CString("A");
            if (schema == 2)
                archive << CString("B");
            archive.Close();
        }
        EXPECT_EQ(file.GetData(), expected.GetData());

        // Emptying the strings first proves that a value found after loading came from the
        // archive; under schema 1 m_new therefore stays empty.
        m_name = m_new = m_never = CString();
        CMemFile input(file.GetData());
        CArchive archive(&input, CArchive::load);
        Description().LoadFields(archive, schema);
        archive.Close();
        EXPECT_EQ(m_name, "A");
        EXPECT_EQ(m_new, schema == 2 ? "B" : "");
        EXPECT_EQ(m_never, "");
        // The load brought back m_name but not both of the others, so these two are filled again
        // for the next schema.
        m_new = "B";
        m_never = "C";
    }
}

TEST_F(EntryDescriptionTest, XmlLeavesOutDefaultsAndReadsMissingElementsAsDefaults)
{
    // This is the default in the table's name row, so no element is written for it.
    m_name = "ohne";
    m_new = "neu";
    TiXmlDocument document;
    TiXmlElement* element = AppendXmlElement(&document, "Eintrag");
    Description().WriteFieldsXml(element);
    EXPECT_EQ(XmlFirstChildElement(element, "Bezeichnung"), nullptr);
    ASSERT_NE(XmlFirstChildElement(element, "Neu"), nullptr);
    EXPECT_EQ(GetXmlElementText(XmlFirstChildElement(element, "Neu")), "neu");

    // Other values go in first, so that "ohne" afterwards shows the missing element setting the
    // default instead of leaving "x" in place.
    m_name = "x";
    m_new = "y";
    Description().LoadFieldsXml(element);
    EXPECT_EQ(m_name, "ohne");
    EXPECT_EQ(m_new, "neu");
}
