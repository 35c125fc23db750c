#include "app/TreeEntryFactory.h"
#include "platform/CRuntimeClass.h"
#include "platform/XmlDocument.h"
#include "tree/CDataNote.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeEntryXml.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>

namespace {

// A parent that takes every entry as its child.
class ListParent : public CTreeEntry
{
public:
    ~ListParent() override
    {
        for (CObject* child : m_Children)
            delete child;
    }
    int IsChildClass(CObject* object) override { return dynamic_cast<CTreeEntry*>(object) ? 1 : 0; }
    CObArray m_Children;
};

class TreeEntryFactoryTest : public testing::Test
{
protected:
    void SetUp() override { RegisterTreeEntryFactory(); }
    void TearDown() override { SetTreeEntryFactory(nullptr); }
};

CString ClassNameOf(CObject* object)
{
    return object ? CString(object->GetRuntimeClass()->m_lpszClassName) : CString("null");
}

} // namespace

TEST_F(TreeEntryFactoryTest, AnswersExactlyTheTypeNamesOfTheTable)
{
    EXPECT_EQ(TreeEntryTypeNames().size(), 33);
    struct Case
    {
        const char* name;
        const char* expected; // the class, or "null"
    };
    // Names that differ in case, carry the class prefix or blanks, only begin a type name or go on
    // beyond one give null; classes outside the table give null although they are registered.
    const Case cases[] = {
        {"Projekt", "CProjekt"},
        {"projekt", "null"},
        {"CProjekt", "null"},
        {" Projekt", "null"},
        {"Projekt ", "null"},
        {"", "null"},
        {"Projekte", "null"},
        {"Verzeichni", "null"},
        {"Verzeichnis", "CVerzeichnis"},
        {"DataNote", "CDataNote"},
        {"Dokumentendatei", "CDokumentendatei"},
        {"Dokumentendateien", "null"},
        {"TreeEntry", "null"},
        {"Testobjekt", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CObject> object(CreateEntryObjectByTypeName(c.name));
        EXPECT_EQ(ClassNameOf(object.get()), CString(c.expected));
    }
}

// Every name of the table whose class is part of the program makes an object of exactly that class.
TEST_F(TreeEntryFactoryTest, EachTableNameMakesItsOwnClass)
{
    for (const CString& name : TreeEntryTypeNames()) {
        SCOPED_TRACE(name.toUtf8().constData());
        std::unique_ptr<CObject> object(CreateEntryObjectByTypeName(name));
        if (!CRuntimeClass::FromName(CString("C") + name)) {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        EXPECT_EQ(ClassNameOf(object.get()), CString("C") + name);
    }
}

// "DataNote" is a note, not an entry: the tree's factory answers null for it and the list loaders add
// no child for such an element.
TEST_F(TreeEntryFactoryTest, DataNoteIsDroppedByTheListLoaders)
{
    EXPECT_EQ(CreateTreeEntryByTypeName("DataNote"), nullptr);
    std::unique_ptr<CTreeEntry> project(CreateTreeEntryByTypeName("Projekt"));
    EXPECT_NE(project, nullptr);

    auto document = ParseXml("<Root><Eintrag TypeOf=\"DataNote\"/><Eintrag TypeOf=\"Projekt\"/>"
                             "<Eintrag TypeOf=\"projekt\"/></Root>");
    ASSERT_NE(document, nullptr);
    ListParent parent;
    LoadChildArrayFromXml(XmlRootElement(document.get()), "Eintrag", &parent.m_Children, nullptr, &parent);
    ASSERT_EQ(parent.m_Children.GetSize(), 1);
    EXPECT_EQ(ClassNameOf(parent.m_Children.GetAt(0)), CString("CProjekt"));
}
