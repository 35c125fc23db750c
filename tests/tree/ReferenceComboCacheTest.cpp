/*
 * Checks lists of referable entries that are collected once per kind by a visitor and then
 * answered from a cache at the document until that is closed. ReferableEntry adds its name to a
 * visitor of its kind and counts visits in the test's own counter, which shows whether a request
 * walked the tree. The remaining tests cover the start state of CspInitReferences and how
 * CPropertySort is stored and sorted.
 */
#include "tests/tree/FixtureBytes.h"
#include "tests/tree/MockTree.h"
#include "tree/CPropertySort.h"
#include "tree/CReferenzComboboxContainer.h"
#include "tree/CTestobjekt.h"
#include "tree/CspInitReferences.h"
#include "tree/IReferenzComboboxCache.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An entry that can be chosen for references of its kind.
class ReferableEntry : public MockTreeEntry
{
public:
    // The counter is not owned and must outlive the entry, so tests declare it before the project.
    ReferableEntry(const CString& name, const CString& kind, int* visits)
        : MockTreeEntry(name), m_Kind(kind), m_Visits(visits)
    {
    }

    int Accept(CSpider* visitor) override
    {
        // The class id is checked first, which makes the static_cast below valid.
        if (visitor && visitor->GetClassId() == CReferenzCombobox::StaticClassId()) {
            auto* combo = static_cast<CReferenzCombobox*>(visitor);
            // Counts before the kind is compared: a request for one kind also counts the entries
            // of another.
            ++*m_Visits;
            if (combo->GetKind() == m_Kind && combo->GetList())
                combo->GetList()->Add(m_Name);
        }
        // The name is added before the children are visited, so an entry precedes those below it.
        return MockTreeEntry::Accept(visitor);
    }

    CString m_Kind;
    int* m_Visits;
};

QStringList Texts(const CStringArray& values)
{
    QStringList texts;
    for (const CString& value : values)
        texts << value.q();
    return texts;
}

TEST(ReferenceComboCache, FirstRequestWalksTheTreeLaterOnesAnswerFromTheCache)
{
    int visits = 0;
    MockProject project;
    project.akten->AddChild("Dokument", new ReferableEntry("Rechnung", "FormularlayoutAuswahl", &visits));
    project.rechnungen->AddChild("Dokument", new ReferableEntry("Brief", "FormularlayoutAuswahl", &visits));
    project.rechnungen->AddChild("Dokument",
                                 new ReferableEntry("Rechnung", "FormularlayoutAuswahl", &visits));
    project.notiz->AddChild("Dokument", new ReferableEntry("Anna", "WebUserAuswahl", &visits));
    // The project's constructor attached the tree before these entries were added, so the
    // attachment runs again to reach them.
    project.root->AttachDocument(&project.document);

    CStringArray values;
    EXPECT_EQ(FillReferenceCombo("FormularlayoutAuswahl", project.brief, &values), 1);
    // The walk delivers names in tree order and keeps the second "Rechnung". The count of 4
    // includes Anna, who is visited but is of the other kind.
    EXPECT_EQ(Texts(values), QStringList({"Rechnung", "Brief", "Rechnung"}));
    EXPECT_EQ(visits, 4);

    // A value added now reaches the list only when the document is opened again.
    project.akten->AddChild("Dokument", new ReferableEntry("Neu", "FormularlayoutAuswahl", &visits));
    values.Add("alt");
    EXPECT_EQ(FillReferenceCombo("FormularlayoutAuswahl", project.notiz, &values), 1);
    // The cached answer replaces what the array held, so "alt" is gone, and it names "Rechnung"
    // once. The count is still 4, so the tree was not walked again.
    EXPECT_EQ(Texts(values), QStringList({"Rechnung", "Brief"}));
    EXPECT_EQ(visits, 4);

    EXPECT_EQ(FillReferenceCombo("WebUserAuswahl", project.root, &values), 1);
    EXPECT_EQ(Texts(values), QStringList({"Anna"}));

    auto* cache = dynamic_cast<IReferenzComboboxCache*>(
        project.document.GetInterface(IReferenzComboboxCache::InterfaceId()));
    ASSERT_TRUE(cache);
    CStringArray keys;
    cache->GetKeys(keys);
    EXPECT_EQ(Texts(keys), QStringList({"FormularlayoutAuswahl", "WebUserAuswahl"}));
    CReferenzComboboxContainer* container = cache->Lookup("WebUserAuswahl");
    ASSERT_TRUE(container);
    // Taking a container out by pointer leaves it to the caller to delete. Its key goes with it,
    // so RemoveKey then finds nothing for that kind.
    EXPECT_TRUE(cache->RemoveContainer(container));
    delete container;
    EXPECT_FALSE(cache->RemoveKey("WebUserAuswahl", true));
    EXPECT_TRUE(cache->RemoveKey("FormularlayoutAuswahl", true));
    EXPECT_EQ(cache->Lookup("FormularlayoutAuswahl"), nullptr);
}

TEST(ReferenceComboCache, RootAnswersTheRequestOfItsKindOnly)
{
    int visits = 0;
    MockProject project;
    project.akten->AddChild("Dokument", new ReferableEntry("Anna", "WebUserAuswahl", &visits));
    project.root->AttachDocument(&project.document);
    CStringArray values;
    CTopReferenzCombobox request("WebUserAuswahl", &values);
    EXPECT_EQ(FillReferenceComboForRequest(&request, project.root), 1);
    EXPECT_EQ(Texts(values), QStringList({"Anna"}));
    CToTopPropertyValue other("Bezeichnung");
    // A request of another class, or none, is declined with 0, so a caller can tell that it was
    // not answered.
    EXPECT_EQ(FillReferenceComboForRequest(&other, project.root), 0);
    EXPECT_EQ(FillReferenceComboForRequest(nullptr, project.root), 0);
}

TEST(CspInitReferences, StartsWithEmptyCachesOfBothKindsInMode0)
{
    CspInitReferences visitor;
    EXPECT_EQ(visitor.GetMode(), 0);
    EXPECT_EQ(visitor.GetKindFilter(), 0);
    EXPECT_EQ(visitor.GetChangedObject(), nullptr);
    ASSERT_TRUE(visitor.GetFormLayouts());
    ASSERT_TRUE(visitor.GetWebUsers());
    // The two caches are told apart by kind: 0 for form layouts, 1 for web users.
    EXPECT_EQ(visitor.GetFormLayouts()->GetKind(), 0);
    EXPECT_EQ(visitor.GetWebUsers()->GetKind(), 1);
    EXPECT_EQ(visitor.GetWebUsers()->GetOwner(), &visitor);
    EXPECT_EQ(visitor.GetWebUsers()->GetSize(), 0);
    EXPECT_NE(visitor.GetClassId(), 0);
    visitor.SetMode(4);
    visitor.SetKindFilter(1);
    EXPECT_EQ(visitor.GetMode(), 4);
    EXPECT_EQ(visitor.GetKindFilter(), 1);
}

TEST(ReferenceComboCache, EntryOutsideAnyDocumentLeavesTheArrayUntouched)
{
    MockTreeEntry loose("frei");
    CStringArray values;
    values.Add("bleibt");
    // Without a document there is no cache to ask. The array is not even cleared, so the caller
    // keeps its old content.
    EXPECT_EQ(FillReferenceCombo("FormularlayoutAuswahl", &loose, &values), 0);
    EXPECT_EQ(Texts(values), QStringList({"bleibt"}));
    EXPECT_EQ(FillReferenceCombo("FormularlayoutAuswahl", nullptr, &values), 0);
    EXPECT_EQ(FillReferenceCombo("FormularlayoutAuswahl", &loose, nullptr), 0);
}

TEST(ReferenceComboCache, ClosingTheDocumentFreesItsCache)
{
    auto project = std::make_unique<MockProject>();
    CStringArray values;
    // This request gives the document its cache, so that closing has something to free.
    FillReferenceCombo("FormularlayoutAuswahl", project->root, &values);
    ASSERT_TRUE(project->document.GetInterface(IReferenzComboboxCache::InterfaceId()));
    NotifyDocumentClosed(&project->document);
    // The document object itself still exists; closing removes the cache alone.
    EXPECT_EQ(project->document.GetInterface(IReferenzComboboxCache::InterfaceId()), nullptr);
}

TEST(CPropertySort, KeepsItsChildrenButNotItsSortKeyInTheArchive)
{
    CPropertySort list;
    list.SetSortKey("Bezeichnung");
    list.SetSortFlag(1);
    auto* first = new CTestobjekt;
    first->m_Text = "eins";
    auto* second = new CTestobjekt;
    second->m_Value = 2;
    list.Add(first);
    list.Add(second);

    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        // Writing through a CObject pointer stores the class along with the data, so the load
        // below can create the object by itself.
        archive << static_cast<CObject*>(&list);
        archive.Close();
    }
    // After the two bytes of the new-class tag come the schema, 1, and the length of the class
    // name, both with the low byte first: 0d is 13, the letters of "CPropertySort".
    EXPECT_EQ(file.GetData().mid(2, 4).toHex(' '), QByteArray("01 00 0d 00"));
    file.SeekToBegin();
    CArchive loading(&file, CArchive::load);
    CObject* object = nullptr;
    loading >> object;
    std::unique_ptr<CPropertySort> read(dynamic_cast<CPropertySort*>(object));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetSize(), 2);
    EXPECT_EQ(static_cast<CTestobjekt*>(read->GetAt(0))->m_Text, "eins");
    EXPECT_EQ(static_cast<CTestobjekt*>(read->GetAt(1))->m_Value, 2);
    // Key and flag were set to "Bezeichnung" and 1 before storing, yet the loaded list has the
    // start values.
    EXPECT_TRUE(read->GetSortKey().IsEmpty());
    EXPECT_EQ(read->GetSortFlag(), 0);
    // The list does not own its elements, so the loaded ones are deleted here and the originals
    // separately.
    for (CObject* element : *read)
        delete element;
    delete first;
    delete second;
}

TEST(CPropertySort, SortOrdersEntriesByTheKeyProperty)
{
    CPropertySort list;
    MockTreeEntry b("b");
    MockTreeEntry a("a");
    MockTreeEntry c("c");
    b.m_Properties["Nr"] = "1";
    a.m_Properties["Nr"] = "3";
    c.m_Properties["Nr"] = "2";
    list.Add(&b);
    list.Add(&a);
    list.Add(&c);
    list.Sort(-1);
    // Without a key the entries are ordered by their names, a before b before c.
    EXPECT_EQ(list.GetAt(0), &a);
    EXPECT_EQ(list.GetAt(2), &c);
    list.SetSortKey("Nr");
    list.SetSortFlag(1);
    list.Sort(-1);
    // With this key and flag 1 the highest value comes first: a has 3, c has 2, b has 1.
    EXPECT_EQ(list.GetAt(0), &a);
    EXPECT_EQ(list.GetAt(1), &c);
    EXPECT_EQ(list.GetAt(2), &b);
    list.Reset();
    EXPECT_TRUE(list.GetSortKey().IsEmpty());
    // The entries are locals that are destroyed before the list, so it lets go of them while they
    // still exist.
    list.RemoveAll();
}

} // namespace
