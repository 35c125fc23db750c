// The built-in checks of the tree control: each builds its own 200 x 200 control in the main window.

#include "tree/CTreeCtrlEx.h"

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "tree/CTreeEntry.h"
#include "ui/WindowFunctions.h"

#include <QMimeData>

#include <memory>

namespace {

// The control has a Qt parent and a unique_ptr as well. That works because a widget that is
// deleted first takes itself off its parent's list. It is shown at a fixed size since the
// visibility and drop checks depend on where rows lie.
std::unique_ptr<CTreeCtrlEx> MakeTestTree()
{
    auto tree = std::make_unique<CTreeCtrlEx>(GetMainWindow());
    SetDlgCtrlID(tree.get(), 1);
    tree->setGeometry(0, 0, 200, 200);
    tree->show();
    return tree;
}

// Returns false so that a check can report and leave in one statement. The text is kept in the
// test and also shown in a message box.
bool Fail(CSelfTest* test, const char* text)
{
    test->m_FailureText = text;
    AfxMessageBox(text);
    return false;
}

// The form in which the control stores an entry and in which FindEntryItem compares it, so items
// made with it are found again.
UINT_PTR DataOf(CTreeEntry* entry)
{
    return reinterpret_cast<UINT_PTR>(entry);
}

// A child list that frees its entries at the end of the test.
struct OwningList
{
    CObArray list;
    // Runs at every return of the test, including the failing ones.
    ~OwningList() { FreeChildren(list); }
};

} // namespace

// Counts items after each deletion. The data values are plain numbers here and may be, because
// DeleteAllChildren does not turn them into entry pointers.
class CTest_DeleteAllChildren : public CSelfTest
{
public:
    bool Run() override
    {
        auto tree = MakeTestTree();
        QTreeWidgetItem* lonely = tree->InsertItem("A", nullptr, 1);
        tree->DeleteAllChildren(lonely);
        // The item itself must survive: it is the one top-level item so far.
        if (tree->topLevelItemCount() != 1)
            return Fail(this, "Fehler in Fall 2: Knoten ohne Kinder sollte bestehen bleiben.");
        QTreeWidgetItem* parent = tree->InsertItem("B", nullptr, 2);
        tree->InsertItem("B1", parent, 3);
        tree->DeleteAllChildren(parent);
        // Two top-level items are A and B; B stays and has lost B1.
        if (tree->topLevelItemCount() != 2 || parent->childCount() != 0)
            return Fail(this, "Fehler in Fall 3: Knoten mit einem Kind sollte nur Kindknoten löschen.");
        // Two children with one child each, so the deletion has to go down a level on both
        // branches.
        QTreeWidgetItem* two = tree->InsertItem("C", nullptr, 4);
        tree->InsertItem("C1a", tree->InsertItem("C1", two, 5), 6);
        tree->InsertItem("C2a", tree->InsertItem("C2", two, 7), 8);
        tree->DeleteAllChildren(two);
        if (two->childCount() != 0)
            return Fail(this, "Fehler in Fall 4: Knoten und Unterknoten wurden nicht korrekt gelöscht.");
        QTreeWidgetItem* big = tree->InsertItem("D", nullptr, 9);
        // Makes 1000 children with 10 children each, 11000 items below D, to exercise the loop and
        // the recursion on a large level.
        for (int child = 0; child < 1000; ++child) {
            QTreeWidgetItem* item = tree->InsertItem("K", big, 10);
            for (int grandchild = 0; grandchild < 10; ++grandchild)
                tree->InsertItem("E", item, 11);
        }
        tree->DeleteAllChildren(big);
        if (big->childCount() != 0)
            return Fail(this, "Fehler in Fall 5: Großer Baum wurde nicht vollständig gelöscht.");
        return true;
    }
};
VELK_SELF_TEST(CTest_DeleteAllChildren)

class CTest_DeleteDummy : public CSelfTest
{
public:
    bool Run() override
    {
        auto tree = MakeTestTree();
        // No child at all: the method must return before it looks at child 0.
        QTreeWidgetItem* lonely = tree->InsertItem("A", nullptr, 1);
        tree->DeleteDummy(lonely);
        if (lonely->childCount() != 0 || tree->topLevelItemCount() != 1)
            return Fail(this, "Fehler in Fall 2: Knoten ohne Kindknoten sollte unverändert bleiben.");
        QTreeWidgetItem* withDummy = tree->InsertItem("B", nullptr, 2);
        // Data 0 is what makes this child a placeholder; its empty text plays no part.
        tree->InsertItem("", withDummy, 0);
        tree->DeleteDummy(withDummy);
        if (withDummy->childCount() != 0)
            return Fail(
                this,
                "Fehler in Fall 3: Knoten mit Kindknoten (Datenwert 0) sollte das Kind gelöscht haben.");
        QTreeWidgetItem* withChild = tree->InsertItem("C", nullptr, 3);
        // Differs from the case before in the data value, 1 in place of 0, and that alone must
        // keep the child.
        tree->InsertItem("C1", withChild, 1);
        tree->DeleteDummy(withChild);
        if (withChild->childCount() != 1)
            return Fail(this,
                        "Fehler in Fall 4: Knoten mit Kindknoten (Datenwert != 0) sollte das Kind behalten.");
        return true;
    }
};
VELK_SELF_TEST(CTest_DeleteDummy)

class CTest_DeleteFirstChild : public CSelfTest
{
public:
    bool Run() override
    {
        auto tree = MakeTestTree();
        // Without children nothing may change, neither below the item nor at the top level.
        QTreeWidgetItem* lonely = tree->InsertItem("A", nullptr, 1);
        tree->DeleteFirstChild(lonely);
        if (lonely->childCount() != 0 || tree->topLevelItemCount() != 1)
            return Fail(this, "Fehler in Fall 2: Knoten ohne Kindknoten sollte unverändert bleiben.");
        QTreeWidgetItem* one = tree->InsertItem("B", nullptr, 2);
        tree->InsertItem("B1", one, 3);
        tree->DeleteFirstChild(one);
        if (one->childCount() != 0)
            return Fail(this,
                        "Fehler in Fall 3: Knoten mit einem Kindknoten sollte das Kind gelöscht haben.");
        QTreeWidgetItem* two = tree->InsertItem("C", nullptr, 4);
        tree->InsertItem("C1", two, 5);
        // Kept for the comparison below: the count alone would not tell which of the two children
        // was deleted.
        QTreeWidgetItem* second = tree->InsertItem("C2", two, 6);
        tree->DeleteFirstChild(two);
        // After the first child has gone, C2 has moved up to index 0.
        if (two->childCount() != 1 || two->child(0) != second)
            return Fail(this, "Fehler in Fall 4: Der erste Kindknoten wurde nicht korrekt gelöscht.");
        return true;
    }
};
VELK_SELF_TEST(CTest_DeleteFirstChild)

class CTest_ExpandChildItems : public CSelfTest
{
public:
    bool Run() override
    {
        auto tree = MakeTestTree();
        // An entry without children. Expanding it should insert nothing and collapsing it should
        // bring no placeholder, so each case here expects a count of 0.
        CTreeEntry entry;
        QTreeWidgetItem* withDummy = tree->InsertItem("A", nullptr, DataOf(&entry));
        tree->AddDummy(withDummy);
        // The placeholder marks the level as unfilled, so it is deleted and the entry is asked for
        // its children. Any item left afterwards would be the placeholder.
        tree->ExpandChildItems(TVE_EXPAND, withDummy, &entry);
        if (withDummy->childCount() != 0)
            return Fail(this, "Fehler in Fall 1: Dummy-Knoten wurde nicht korrekt entfernt.");
        QTreeWidgetItem* empty = tree->InsertItem("B", nullptr, DataOf(&entry));
        // There is no placeholder, so the entry is not asked and the level stays as it is.
        tree->ExpandChildItems(TVE_EXPAND, empty, &entry);
        if (empty->childCount() != 0)
            return Fail(this, "Fehler in Fall 2: Kein Dummy vorhanden, aber Expansion erfolgte.");
        QTreeWidgetItem* withChild = tree->InsertItem("C", nullptr, DataOf(&entry));
        tree->InsertItem("C1", withChild, DataOf(&entry));
        // Called directly and not through the signal, since the item was never opened. C1 is
        // deleted whatever its data is.
        tree->ExpandChildItems(TVE_COLLAPSE, withChild, &entry);
        if (withChild->childCount() != 0)
            return Fail(this, "Fehler in Fall 3: Kindknoten wurden nicht korrekt gelöscht.");
        tree->setCurrentItem(empty);
        tree->ExpandChildItems(TVE_COLLAPSE, empty, &entry);
        if (empty->childCount() != 0)
            return Fail(this, "Fehler in Fall 4: Dummy-Knoten wurde nicht korrekt hinzugefügt.");
        // The placeholder went in the first case, so this call changes no children and what
        // remains of it is the scrolling to the item.
        tree->ExpandChildItems(TVE_EXPAND, withDummy, &entry);
        if (!tree->IsItemVisible(withDummy))
            return Fail(this, "Fehler in Fall 5: Item wurde nicht sichtbar gemacht.");
        return true;
    }
};
VELK_SELF_TEST(CTest_ExpandChildItems)

class CTest_ExpandParent : public CSelfTest
{
public:
    bool Run() override
    {
        auto tree = MakeTestTree();
        // Declared before the two lists, so it is destroyed after them: the grandchildren are
        // freed first, then the child, then the root.
        CTreeEntry root;
        OwningList children;
        OwningList grandchildren;
        // The list owns the entry afterwards; the reference stays valid until the list is freed at
        // the end of the test.
        CTreeEntry& child =
            *root.AdoptChild(std::make_unique<CTreeEntry>(), &children.list, {.link = ChildLink::Keep});
        CTreeEntry& grandchild =
            *child.AdoptChild(std::make_unique<CTreeEntry>(), &grandchildren.list, {.link = ChildLink::Keep});
        // Items for the three levels are put in by hand. ExpandParent therefore finds each entry
        // at once and does not climb to the parent, and no level has a placeholder to fill.
        QTreeWidgetItem* rootItem = tree->InsertItem("Root", nullptr, DataOf(&root));
        QTreeWidgetItem* childItem = tree->InsertItem("Kind", rootItem, DataOf(&child));
        QTreeWidgetItem* grandchildItem = tree->InsertItem("Enkel", childItem, DataOf(&grandchild));
        tree->ExpandParent(&root);
        if (!tree->IsItemVisible(rootItem))
            return Fail(this, "Fehler in Fall 2: Knoten sollte sichtbar sein.");
        // The item lies below a closed root, so it becomes visible only because EnsureVisible
        // opens its ancestors.
        tree->ExpandParent(&child);
        if (!tree->IsItemVisible(childItem))
            return Fail(this, "Fehler in Fall 3: Der übergeordnete Knoten wurde nicht korrekt expandiert.");
        // Same again one level deeper: the item of the child, closed so far, has to be opened as
        // well.
        tree->ExpandParent(&grandchild);
        if (!tree->IsItemVisible(grandchildItem))
            return Fail(this, "Fehler in Fall 4: Rekursive Expansion wurde nicht korrekt durchgeführt.");
        return true;
    }
};
VELK_SELF_TEST(CTest_ExpandParent)

class CTest_FindItemData : public CSelfTest
{
public:
    bool Run() override
    {
        {
            // A tree of its own in an inner block, which is gone before the tree for the other
            // cases is made.
            auto tree = MakeTestTree();
            tree->InsertItem("A", nullptr, 1);
            // No item holds 999, so the walk has to run off the end of the tree and give null.
            if (tree->FindItemData(999, 1, nullptr) != nullptr)
                return Fail(this,
                            "Fehler in Fall 1: Sollte nullptr zurückgeben, da kein Knoten mit diesen Daten "
                            "existiert.");
        }
        auto tree = MakeTestTree();
        QTreeWidgetItem* root = tree->InsertItem("Root", nullptr, 42);
        // A null start with a forward search begins at the first top-level item, which is already
        // the match.
        if (tree->FindItemData(42, 1, nullptr) != root)
            return Fail(this,
                        "Fehler in Fall 2: Der Root-Knoten mit den gesuchten Daten wurde nicht gefunden.");
        QTreeWidgetItem* child = tree->InsertItem("Kind", root, 84);
        // Searches backward from the item that matches. It is found because the start is compared
        // before the first step.
        if (tree->FindItemData(84, 0, child) != child)
            return Fail(this, "Fehler in Fall 3: Der Knoten mit den gesuchten Daten wurde nicht gefunden.");
        QTreeWidgetItem* second = tree->InsertItem("Kind 2", root, 123);
        // The forward order is 42, 84, 123, so the walk has to pass from one sibling to the next.
        if (tree->FindItemData(123, 1, nullptr) != second)
            return Fail(this, "Fehler in Fall 4: Der Knoten mit den gesuchten Daten wurde nicht gefunden.");
        return true;
    }
};
VELK_SELF_TEST(CTest_FindItemData)

class CTest_GetLastItem : public CSelfTest
{
public:
    bool Run() override
    {
        {
            auto tree = MakeTestTree();
            // An empty tree has no first top-level item to stand in for the missing start.
            if (tree->GetLastItem(nullptr) != nullptr)
                return Fail(this,
                            "Fehler in Fall 1: Sollte nullptr zurückgeben, da kein gültiger Startknoten und "
                            "kein Root-Knoten existieren.");
        }
        auto tree = MakeTestTree();
        QTreeWidgetItem* root = tree->InsertItem("Root", nullptr, 1);
        if (tree->GetLastItem(nullptr) != root)
            return Fail(this,
                        "Fehler in Fall 2: Sollte den Root-Knoten zurückgeben, da dieser keine Kinder hat.");
        QTreeWidgetItem* start = tree->InsertItem("Start", nullptr, 2);
        // The search stays below the start: Start has no children, so the answer is Start,
        // although Root stands beside it.
        if (tree->GetLastItem(start) != start)
            return Fail(this,
                        "Fehler in Fall 3: Sollte den Startknoten zurückgeben, da er keine Kinder hat.");
        QTreeWidgetItem* chain = tree->InsertItem("Kette", nullptr, 3);
        QTreeWidgetItem* grandchild = tree->InsertItem("Enkel", tree->InsertItem("Kind", chain, 4), 5);
        // One child per level, so the descent takes two steps, from Kette over Kind to Enkel.
        if (tree->GetLastItem(chain) != grandchild)
            return Fail(this, "Fehler in Fall 4: Sollte das letzte Element in der Kette zurückgeben.");
        QTreeWidgetItem* wide = tree->InsertItem("Breit", nullptr, 6);
        // The first branch is the deeper one, reaching down to A2a, while B has no children. The
        // answer must still be B, because the last child counts and not the deepest item.
        QTreeWidgetItem* a = tree->InsertItem("A", wide, 7);
        tree->InsertItem("A1", a, 8);
        tree->InsertItem("A2a", tree->InsertItem("A2", a, 9), 10);
        QTreeWidgetItem* b = tree->InsertItem("B", wide, 11);
        if (tree->GetLastItem(wide) != b)
            return Fail(this,
                        "Fehler in Fall 5: Sollte das letzte Kindelement der letzten Ebene zurückgeben.");
        return true;
    }
};
VELK_SELF_TEST(CTest_GetLastItem)

class CTest_GetNextItem : public CSelfTest
{
public:
    bool Run() override
    {
        auto tree = MakeTestTree();
        QTreeWidgetItem* root = tree->InsertItem("Root", nullptr, 1);
        QTreeWidgetItem* first = tree->InsertItem("Erstes", root, 2);
        QTreeWidgetItem* second = tree->InsertItem("Zweites", root, 3);
        // Children come before siblings, so the step from Root goes down.
        if (tree->GetNextItem(root) != first)
            return Fail(this, "Fehler in Fall 2: Sollte den ersten Kindknoten zurückgeben.");
        if (tree->GetNextItem(first) != second)
            return Fail(this, "Fehler in Fall 3: Sollte das nächste Geschwisterelement zurückgeben.");
        // Inserted only now: with this child in place, the step from Erstes would lead to it and
        // no longer to Zweites, as the case above expects.
        QTreeWidgetItem* grandchild = tree->InsertItem("Enkel", first, 4);
        // Enkel has neither a child nor a next sibling, so the method climbs to Erstes and takes
        // the sibling there.
        if (tree->GetNextItem(grandchild) != second)
            return Fail(this,
                        "Fehler in Fall 4: Sollte das Geschwisterelement des Elternknotens zurückgeben.");
        // The climb goes over Root, which has no top-level item after it, and ends without a
        // result.
        if (tree->GetNextItem(second) != nullptr)
            return Fail(
                this,
                "Fehler in Fall 5: Sollte nullptr zurückgeben, da kein weiteres Element vorhanden ist.");
        return true;
    }
};
VELK_SELF_TEST(CTest_GetNextItem)

class CTest_GetPrevItem : public CSelfTest
{
public:
    bool Run() override
    {
        auto tree = MakeTestTree();
        QTreeWidgetItem* root = tree->InsertItem("Root", nullptr, 1);
        // Index 0 at the top level leaves neither a previous sibling nor a parent.
        if (tree->GetPrevItem(root) != nullptr)
            return Fail(this,
                        "Fehler in Fall 2: Sollte nullptr zurückgeben, da der Root-Knoten kein vorheriges "
                        "Element hat.");
        QTreeWidgetItem* first = tree->InsertItem("Erstes", root, 2);
        QTreeWidgetItem* second = tree->InsertItem("Zweites", root, 3);
        // Erstes has no children yet, so the previous sibling itself is the answer.
        if (tree->GetPrevItem(second) != first)
            return Fail(this, "Fehler in Fall 3: Sollte das vorherige Geschwisterelement zurückgeben.");
        QTreeWidgetItem* child = tree->InsertItem("Kind", first, 4);
        // With Kind below it, Erstes is no longer the direct predecessor: the last item of its
        // subtree is.
        if (tree->GetPrevItem(second) != child)
            return Fail(this, "Fehler in Fall 4: Sollte das letzte Kind des vorherigen Geschwisterelements "
                              "zurückgeben.");
        // As a first child, Kind has no previous sibling and the step goes up. Both steps together
        // reverse the forward order Erstes, Kind, Zweites.
        if (tree->GetPrevItem(child) != first)
            return Fail(this, "Fehler in Fall 5: Sollte den Elternknoten zurückgeben.");
        return true;
    }
};
VELK_SELF_TEST(CTest_GetPrevItem)

class CTest_GetTreeEntry : public CSelfTest
{
public:
    bool Run() override
    {
        auto tree = MakeTestTree();
        CTreeEntry entry;
        QTreeWidgetItem* item = tree->InsertItem("A", nullptr, DataOf(&entry));
        if (tree->GetTreeEntry(item) != &entry)
            return Fail(this, "Fehler in Fall 2: Sollte den CTreeEntry-Pointer zurückgeben, der im lParam "
                              "gespeichert ist.");
        // Deleting an item takes it out of its tree. The variable keeps the old address, which the
        // next call compares with the items still there and does not read through.
        delete item;
        if (tree->GetTreeEntry(item) != nullptr)
            return Fail(this, "Fehler in Fall 3: Sollte nullptr zurückgeben, da das Abrufen des TV_ITEM "
                              "fehlgeschlagen ist.");
        return true;
    }
};
VELK_SELF_TEST(CTest_GetTreeEntry)

class CTest_OnDragOver : public CSelfTest
{
public:
    bool Run() override
    {
        // The tree stays empty, so no point hits a row and no entry is asked. The empty data
        // object is needed only because null data would return before the scroll direction is set.
        auto tree = MakeTestTree();
        QMimeData data;
        // Inside the upper strip, as 5 is less than 15.
        tree->OnDragOver(&data, 0, QPoint(10, 5));
        if (tree->m_AutoScroll != 1)
            return Fail(this, "Fehler in Fall 2: m_AutoScroll sollte auf 1 gesetzt sein.");
        // With a height of 200 this is y = 195, below the limit of 185.
        tree->OnDragOver(&data, 0, QPoint(10, tree->height() - 5));
        if (tree->m_AutoScroll != -1)
            return Fail(this, "Fehler in Fall 3: m_AutoScroll sollte auf -1 gesetzt sein.");
        // A point between the strips, with Ctrl reported as held: a copy is offered where a move
        // would be offered without the key.
        if (tree->OnDragOver(&data, MK_CONTROL, QPoint(50, 50)) != DROPEFFECT_COPY)
            return Fail(this, "Fehler in Fall 4: Sollte DROPEFFECT_COPY zurückgeben, wenn pDataObject "
                              "übereinstimmt und MK_CONTROL gedrückt ist.");
        return true;
    }
};
VELK_SELF_TEST(CTest_OnDragOver)

class CTest_OnDrop : public CSelfTest
{
public:
    bool Run() override
    {
        auto tree = MakeTestTree();
        QMimeData data;
        // Enough rows that the point (50, 50) lies on one of them.
        for (int row = 0; row < 8; ++row)
            tree->InsertItem("Eintrag", nullptr, 0);
        // The rows carry data 0, so the item under the point gives no entry and the drop is
        // refused. The copy effect keeps DropMove out of this test.
        if (tree->OnDrop(&data, DROPEFFECT_COPY, QPoint(50, 50)))
            return Fail(this, "Fehler in Fall 3: Sollte FALSE zurückgeben, da treeEntry nullptr ist.");
        // Belongs to no document, which is what the next case relies on to be refused one step
        // later than the first.
        CTreeEntry entry;
        // Each row gets the same entry, so it does not matter which of them lies under the point.
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            tree->SetItemData(tree->topLevelItem(row), DataOf(&entry));
        if (tree->OnDrop(&data, DROPEFFECT_COPY, QPoint(50, 50)))
            return Fail(this, "Fehler in Fall 4: Sollte FALSE zurückgeben, da document nullptr ist.");
        if (FindTreeDocument(&entry) && !tree->OnDrop(&data, DROPEFFECT_COPY, QPoint(50, 50)))
            return Fail(
                this, "Fehler in Fall 6: Sollte TRUE zurückgeben, wenn OnDrop erfolgreich ausgeführt wird.");
        return true;
    }
};
VELK_SELF_TEST(CTest_OnDrop)
