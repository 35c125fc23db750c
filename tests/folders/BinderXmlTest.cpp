/*
 * Takes binders through XML and through the clipboard and checks what comes out at the other end.
 * The first tests write a binder below an element and load that element into a fresh one; the last
 * copies an entry, asks CanPaste and pastes it beside an existing entry. Loading and pasting
 * create the children by type name, so the entry factory must be set before. Factory, job list and
 * clipboard are shared by the program; the fixture restores the first and empties the second.
 */
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "folders/COrdner.h"
#include "folders/FolderEntryTypes.h"
#include "platform/XmlDocument.h"
#include "tests/folders/FolderTestTree.h"
#include "tree/CJobList.h"
#include "tree/TreeEntryHooks.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class BinderXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFolderEntryTypes();
        m_previousFactory = SetTreeEntryFactory(CreateFolderEntryByTypeName);
        // Every test gets a folder in its own project, because a pasted binder needs a parent
        // whose list can take it.
        m_folder = m_project.m_Root->AddFolder(new COrdner);
    }
    void TearDown() override
    {
        // Queued change notices must not outlive the notification maps at the program's end.
        GetJobList().RemoveAll();
        SetTreeEntryFactory(m_previousFactory);
    }

    // Appends the binder before attaching it to the project, so it already has its place in the
    // tree by then.
    CMappe* AddBinder(const CString& name)
    {
        auto* binder = new CMappe;
        binder->SetBezeichnungText(name);
        m_folder->AppendBinder(binder);
        binder->AttachDocument(&m_project);
        return binder;
    }

    // Takes the project from the binder, which must therefore be attached before its items are
    // added.
    static CMappeneintrag* AddItem(CMappe* binder, const CString& name, const CString& file)
    {
        auto* item = new CMappeneintrag;
        item->SetBezeichnungText(name);
        item->SetDateiname(file);
        binder->AppendItem(item);
        item->AttachDocument(binder->GetDocument());
        return item;
    }

    // Casts to the common base, so it serves lists of binders and of items alike. The index must
    // lie within the list.
    static CString Text(CObArray* list, int index)
    {
        return static_cast<CTreeEntry*>(list->GetAt(index))->GetBezeichnung();
    }

    TreeEntryFactory m_previousFactory;
    FolderTestDocument m_project;
    COrdner* m_folder = nullptr;
};

TEST_F(BinderXmlTest, EmptyTextsAreLeftOutAndItemsRoundTripInOrder)
{
    CMappe empty;
    TiXmlDocument document;
    TiXmlElement* root = AppendXmlElement(&document, "Root");
    empty.WriteXml(root, "Mappe");
    TiXmlElement* element = XmlFirstChildElement(root);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->FirstChild(), nullptr);
    // The element is named like the type, so no TypeOf is needed. The element "Eintrag" below says
    // nothing about the type and has to carry TypeOf="Mappe".
    EXPECT_FALSE(HasXmlAttribute(element, "TypeOf"));

    CMappe* binder = AddBinder("Steuer 2026");
    binder->SetKommentar("für das Finanzamt");
    AddItem(binder, "Eins", "/daten/a.tif");
    CMappeneintrag* second = AddItem(binder, "Zwei", "/daten/b.jpg");
    second->SetKommentar("Beleg");
    AddItem(binder, "Drei", "");
    binder->WriteXml(root, "Eintrag");
    // Moves on to the second element below the root, the one just written.
    element = XmlNextSiblingElement(element);
    EXPECT_EQ(GetXmlAttribute(element, "TypeOf"), CString("Mappe"));
    // An item with empty comment and file writes only its name.
    TiXmlElement* third = XmlFirstChildElement(element, "Mappeneintrag");
    // The inner call goes from the first item to the second, the outer one to the third, "Drei".
    third = XmlNextSiblingElement(XmlNextSiblingElement(third, "Mappeneintrag"), "Mappeneintrag");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(XmlFirstChildElement(third, "Dateiname"), nullptr);

    CMappe copy;
    // The folder passed in becomes the parent, although the copy isn't added to the folder's list.
    ASSERT_TRUE(copy.LoadFromXml(element, m_folder));
    EXPECT_EQ(copy.GetParent(), m_folder);
    EXPECT_EQ(copy.GetKommentar(), CString("für das Finanzamt"));
    ASSERT_EQ(copy.GetItems()->GetSize(), 3);
    EXPECT_EQ(Text(copy.GetItems(), 0), CString("Eins"));
    EXPECT_EQ(Text(copy.GetItems(), 1), CString("Zwei"));
    EXPECT_EQ(Text(copy.GetItems(), 2), CString("Drei"));
    auto* loaded = static_cast<CMappeneintrag*>(copy.GetItems()->GetAt(1));
    EXPECT_EQ(loaded->GetDateiname(), CString("/daten/b.jpg"));
    EXPECT_EQ(loaded->GetKommentar(), CString("Beleg"));
    EXPECT_EQ(loaded->GetParent(), &copy);
    EXPECT_FALSE(copy.LoadFromXml(nullptr, nullptr));
}

TEST_F(BinderXmlTest, ABinderXmlTakesOnlyItems)
{
    // TypeOf takes precedence over the element's name. The first two children thus name a folder
    // and a binder and are dropped; the third has no TypeOf and is taken as an item.
    auto xml = ParseXml("<Root><Mappe><Mappeneintrag TypeOf=\"Ordner\"/><Mappeneintrag TypeOf=\"Mappe\"/>"
                        "<Mappeneintrag><Bezeichnung>echt</Bezeichnung></Mappeneintrag></Mappe></Root>");
    ASSERT_TRUE(xml);
    CMappe binder;
    ASSERT_TRUE(binder.LoadFromXml(XmlFirstChildElement(XmlRootElement(xml.get())), nullptr));
    ASSERT_EQ(binder.GetItems()->GetSize(), 1);
    EXPECT_NE(dynamic_cast<CMappeneintrag*>(binder.GetItems()->GetAt(0)), nullptr);
}

TEST_F(BinderXmlTest, CopiedBindersAndItemsArePastedRightBehindTheirEntry)
{
    CMappe* first = AddBinder("Erste");
    AddBinder("Letzte");
    AddItem(first, "Eintrag", "/daten/a.pdf");
    first->CopyToClipboard();
    EXPECT_TRUE(first->CanPaste(QGuiApplication::clipboard()->mimeData()));
    first->PasteFromClipboard();
    // The copy goes to index 1, right behind its source, and moves "Letzte" to 2. Index 0 and 1
    // now have the same name, so the pointers are compared as well.
    ASSERT_EQ(m_folder->GetBinders()->GetSize(), 3);
    EXPECT_EQ(Text(m_folder->GetBinders(), 1), CString("Erste"));
    EXPECT_EQ(Text(m_folder->GetBinders(), 2), CString("Letzte"));
    auto* pasted = static_cast<CMappe*>(m_folder->GetBinders()->GetAt(1));
    EXPECT_NE(pasted, first);
    EXPECT_EQ(pasted->GetParent(), m_folder);
    ASSERT_EQ(pasted->GetItems()->GetSize(), 1);

    // A binder on the clipboard is no item: an item does not take it.
    auto* item = static_cast<CMappeneintrag*>(first->GetItems()->GetAt(0));
    EXPECT_FALSE(item->CanPaste(QGuiApplication::clipboard()->mimeData()));
    // Pasting must check the type itself and do nothing here, even if the caller ignores the
    // answer of CanPaste.
    item->PasteFromClipboard();
    EXPECT_EQ(first->GetItems()->GetSize(), 1);

    // The umlaut in the path shows whether text outside ASCII survives the clipboard.
    CMappeneintrag* other = AddItem(first, "Zweiter", "/daten/ö.tif");
    other->CopyToClipboard();
    EXPECT_TRUE(item->CanPaste(QGuiApplication::clipboard()->mimeData()));
    EXPECT_FALSE(first->CanPaste(QGuiApplication::clipboard()->mimeData()));
    item->PasteFromClipboard();
    // The binder held "Eintrag" and "Zweiter"; the paste behind "Eintrag" puts the copy at index 1
    // and moves "Zweiter" to 2.
    ASSERT_EQ(first->GetItems()->GetSize(), 3);
    auto* copy = static_cast<CMappeneintrag*>(first->GetItems()->GetAt(1));
    EXPECT_EQ(copy->GetDateiname(), CString("/daten/ö.tif"));
    EXPECT_EQ(copy->GetParent(), first);
    // The copy must also know the list that holds it, not only its parent.
    EXPECT_EQ(copy->GetParentObArray(), first->GetItems());
}

} // namespace
