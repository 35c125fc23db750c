// Element groups: their two child lists in the archive and in XML, copies with and without children,
// the children they take, and the predecessor of a child across both lists.

#include "tests/formlayouts/LayoutTestProject.h"

#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/CFormularlayout.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "tests/formlayouts/ElementXmlForm.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// AddChild stores copies, so local objects can be passed and the same text used twice. New
// elements go to the front: "zwei" is added first and "eins" second, and the list then reads
// "eins", "zwei". The tests below rely on this one condition and two elements.
CFormular_Zeichenelementgruppe* MakeGroup(TestLayoutHolder& root)
{
    auto* group = root.Add(new CFormular_Zeichenelementgruppe);
    group->SetName("Kopf");
    CFormularbedingung condition;
    condition.SetText1("[Kunde]");
    condition.SetText2("Meier");
    group->AddChild(&condition);
    CFormular_Text text;
    text.SetText("zwei");
    group->AddChild(&text);
    text.SetText("eins");
    group->AddChild(&text);
    return group;
}

// Works on the written XML and not on the lists, so it shows the order in the file. It expects
// each child's opening tag at the start of a line and cuts it at the first blank: "<Berichtelement
// TypeOf=..." gives "Berichtelement". Closing tags do not match.
QString ChildNames(CTreeEntry& entry)
{
    QStringList names;
    const CString xml = WriteXmlForm(entry, entry.GetTypeName());
    for (const QString& line : xml.q().split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith("<Formularbedingung") || trimmed.startsWith("<Berichtelement"))
            names << trimmed.section(' ', 0, 0).mid(1);
    }
    return names.join(",");
}

} // namespace

TEST(ElementGroupTest, ConditionsComeBeforeElementsInXmlAndReadBackInOrder)
{
    // Registered before any XML is read, as the tests here that read XML all do; the children are
    // created from their type names.
    RegisterTestEntryFactory();
    TestLayoutHolder root;
    CFormular_Zeichenelementgruppe* group = MakeGroup(root);
    EXPECT_EQ(ChildNames(*group), "Formularbedingung,Berichtelement,Berichtelement");
    CFormular_Zeichenelementgruppe again;
    ASSERT_TRUE(ReadXmlForm(again, WriteXmlForm(*group, "Formular_Zeichenelementgruppe").q(),
                            "Formular_Zeichenelementgruppe"));
    EXPECT_EQ(again.GetName(), "Kopf");
    ASSERT_EQ(again.GetConditions()->GetSize(), 1);
    ASSERT_EQ(again.GetElements()->GetSize(), 2);
    EXPECT_EQ(static_cast<CFormular_Text*>(again.GetElements()->GetAt(0))->GetText(), "eins");
    EXPECT_EQ(static_cast<CFormularbedingung*>(again.GetConditions()->GetAt(0))->GetText2(), "Meier");
    // The comparison covers the children too, so this also checks the fields not looked at one by
    // one above.
    EXPECT_TRUE(again.IsSameContent(group));

    CFormular_Zeichenelementgruppe empty;
    // Empty lists and an empty name leave no trace; only the type is written.
    EXPECT_EQ(XmlForm(empty, "Formular_Zeichenelementgruppe"),
              "Formular_Zeichenelementgruppe TypeOf=Formular_Zeichenelementgruppe");
}

TEST(ElementGroupTest, XmlFromOutsideTakesOnlyWhatBelongsInEachList)
{
    RegisterTestEntryFactory();
    // The tag names the list and TypeOf the class. A text is no condition and is dropped, while
    // the condition without TypeOf is kept. Among the elements, the condition and the layout are
    // dropped and the line is kept. That leaves one child in each list.
    const QString xml = "<Root><Formular_Zeichenelementgruppe>"
                        "<Formularbedingung TypeOf=\"Formular_Text\"/>"
                        "<Formularbedingung/>"
                        "<Berichtelement TypeOf=\"Formularbedingung\"/>"
                        "<Berichtelement TypeOf=\"Formularlayout\"/>"
                        "<Berichtelement TypeOf=\"Formular_Linie\"/>"
                        "</Formular_Zeichenelementgruppe></Root>";
    CFormular_Zeichenelementgruppe group;
    ASSERT_TRUE(ReadXmlForm(group, xml, "Formular_Zeichenelementgruppe"));
    ASSERT_EQ(group.GetConditions()->GetSize(), 1);
    ASSERT_EQ(group.GetElements()->GetSize(), 1);
    EXPECT_NE(dynamic_cast<CFormular_Linie*>(group.GetElements()->GetAt(0)), nullptr);
}

TEST(ElementGroupTest, ArchiveHoldsConditionsThenElementsAndTheNoteOnce)
{
    // Keeps the schema that was read, which the byte comparison further down needs.
    KeepSchemaScope scope(true);
    const QByteArray bytes = FixtureBytes("formular-zeichenelementgruppe-schema1.bin");
    ASSERT_FALSE(bytes.isEmpty());
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    std::unique_ptr<CObject> object(archive.ReadObject(RUNTIME_CLASS(CFormular_Zeichenelementgruppe)));
    archive.Close();
    auto* group = static_cast<CFormular_Zeichenelementgruppe*>(object.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "Kopf");
    ASSERT_NE(group->GetDataNote(), nullptr);
    EXPECT_EQ(group->GetDataNote()->GetNumber(), 7);
    ASSERT_EQ(group->GetConditions()->GetSize(), 1);
    ASSERT_EQ(group->GetElements()->GetSize(), 1);
    // The parent is not part of what a child can bring along by itself; reading the group has to
    // set it.
    EXPECT_EQ(static_cast<CTreeEntry*>(group->GetConditions()->GetAt(0))->GetParent(), group);
    CMemFile out;
    CArchive storing(&out, CArchive::store);
    storing << static_cast<const CObject*>(group);
    storing.Close();
    EXPECT_EQ(out.GetData(), bytes);

    QByteArray unknown = bytes;
    // The schema follows the class name, which ends in "gruppe", so 6 bytes past the start of that
    // word lies its first byte. Changing it to 2 asks for a schema the class does not know.
    unknown[unknown.indexOf("gruppe") + 6] = 2;
    CMemFile badFile(unknown);
    CArchive bad(&badFile, CArchive::load);
    // The unique_ptr frees the object should the read succeed instead of throwing.
    EXPECT_THROW(std::unique_ptr<CObject>(bad.ReadObject(nullptr)), CArchiveException);
}

TEST(ElementGroupTest, CloneForCopyHasNoChildrenCloneAndCompareHaveThem)
{
    TestLayoutHolder root;
    CFormular_Zeichenelementgruppe* group = MakeGroup(root);
    std::unique_ptr<CTreeEntry> snapshot(group->CloneForCopy());
    auto* copy = static_cast<CFormular_Zeichenelementgruppe*>(snapshot.get());
    EXPECT_EQ(copy->GetName(), "Kopf");
    // The lists are null here, not empty, so code that handles such a copy must test the pointer
    // before asking for a size.
    EXPECT_EQ(copy->GetConditions(), nullptr);
    EXPECT_EQ(copy->GetElements(), nullptr);
    std::unique_ptr<CTreeEntry> clone(group->Clone());
    auto* full = static_cast<CFormular_Zeichenelementgruppe*>(clone.get());
    ASSERT_NE(full->GetElements(), nullptr);
    EXPECT_EQ(full->GetElements()->GetSize(), 2);
    EXPECT_TRUE(full->IsSameContent(group));
    // Changing a text of the clone makes the two differ, which shows that the clone has children
    // of its own and that the comparison looks inside them.
    static_cast<CFormular_Text*>(full->GetElements()->GetAt(1))->SetText("anders");
    EXPECT_FALSE(full->IsSameContent(group));
}

TEST(ElementGroupTest, AddChildPerClassAndTheLayoutRefused)
{
    TestLayoutHolder root;
    CFormular_Zeichenelementgruppe* group = MakeGroup(root);
    CFormular_Zeichenelementgruppe inner;
    inner.SetName("innen");
    CFormular_Text innerText;
    inner.AddChild(&innerText);
    // The result is the copy that now stands in the group, not the object passed in.
    CTreeEntry* added = group->AddChild(&inner);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(group->GetElements()->GetAt(0), added);
    // A full copy: the inner group brought its own text.
    EXPECT_EQ(static_cast<CFormular_Zeichenelementgruppe*>(added)->GetElements()->GetSize(), 1);
    CFormularlayout layout;
    EXPECT_EQ(group->AddChild(&layout), nullptr);
    // The two texts and the inner group make 3; the refused layout has added nothing.
    EXPECT_EQ(group->GetElements()->GetSize(), 3);
    EXPECT_FALSE(group->IsChildClass(&layout));
    EXPECT_TRUE(group->IsChildClass(&inner));
}

TEST(ElementGroupTest, PreviousShownChildRunsAcrossBothLists)
{
    TestLayoutHolder root;
    CFormular_Zeichenelementgruppe* group = MakeGroup(root);
    CFormularbedingung second;
    group->AddChild(&second);
    auto* firstElement = static_cast<CTreeEntry*>(group->GetElements()->GetAt(0));
    auto* lastCondition = static_cast<CTreeEntry*>(group->GetConditions()->GetAt(1));
    auto* firstCondition = static_cast<CTreeEntry*>(group->GetConditions()->GetAt(0));
    // The conditions count as standing before the elements, so the first element follows the last
    // condition.
    EXPECT_EQ(group->GetPreviousShownChild(firstElement), lastCondition);
    EXPECT_EQ(group->GetPreviousShownChild(firstCondition), nullptr);
    CFormular_Text stranger;
    // A child found in neither list gets the last element as its predecessor, as if it were to
    // stand after all the others.
    EXPECT_EQ(group->GetPreviousShownChild(&stranger), group->GetElements()->GetAt(1));
}

TEST(ElementGroupTest, PlaceholdersAndProperties)
{
    CFormular_Zeichenelementgruppe group;
    EXPECT_TRUE(group.SetPropertyValue("Bezeichnung", "Kopf"));
    // The note number can't be set as a property, and the attempt returns false.
    EXPECT_FALSE(group.SetPropertyValue("DataNoteId", "3"));
    EXPECT_EQ(group.GetPropertyValue("Key Bezeichnung"), "Kopf");
    // A name that is no property of the group stays in the text with its brackets, where a known
    // one is replaced by its value.
    EXPECT_EQ(group.ReplacePlaceholders("[Bezeichnung] [DataNoteId]"), "Kopf [DataNoteId]");
}
