// Dropping on a directory entry in the project tree's own control: plain data is no target; a dragged
// directory entry is taken and goes behind the target.

#include "platform/ClipboardFormats.h"
#include "tests/projects/ProjectTestTree.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/TreeDragState.h"
#include "ui/ClipboardFunctions.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Puts a project tree with one directory entry on screen, so that the tree's drag and drop calls
// can be aimed at it by position. The entry is added before the root goes into the tree, because
// PointOf needs an item for it.
class DirectoryDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        directory = document.AddDirectory(folder.path(), "Archiv");
        tree.resize(300, 300);
        tree.show();
        document.m_Root->InsertIntoTree(&tree, nullptr, 1);
        // Both drag globals outlive a single test, so they are cleared here; the drop below then
        // has to work from the mime data alone.
        g_pDraggedEntry = nullptr;
        g_pDragSourceWnd = nullptr;
    }

    QPoint PointOf(CTreeEntry* entry)
    {
        QTreeWidgetItem* item = tree.FindEntryItem(entry);
        EXPECT_NE(item, nullptr);
        // Without an item the failure is recorded and the point (0, 0) is returned, instead of
        // following a null pointer.
        return item ? tree.visualItemRect(item).center() : QPoint();
    }

    CObArray* Directories() { return document.m_Root->GetChildList("Verzeichnis"); }

    ProjectSettingsScope settings;
    QTemporaryDir folder;
    ProjectTestDocument document;
    CVerzeichnis* directory = nullptr;
    CTreeCtrlEx tree;
};

} // namespace

TEST_F(DirectoryDropTest, PlainDataIsNoTargetAndADraggedDirectoryGoesBehindTheTarget)
{
    QMimeData plain;
    plain.setText("/srv/eingang/Brief.pdf");
    EXPECT_EQ(directory->CanPaste(&plain), 0);
    EXPECT_EQ(tree.OnDragOver(&plain, 0, PointOf(directory)), DROPEFFECT_NONE);
    EXPECT_FALSE(tree.OnDrop(&plain, DROPEFFECT_COPY, PointOf(directory)));
    EXPECT_EQ(Directories()->GetSize(), 1);

    // The source belongs to no document and is no dragged entry of this tree. What later stands at
    // index 1, behind the target at index 0, therefore has to come from the data filled here.
    CVerzeichnis source;
    source.Set_Verzeichnis("/srv/quelle");
    source.SetBezeichnungText("Quelle");
    QMimeData data;
    source.FillDataSource(&data);
    EXPECT_EQ(tree.OnDragOver(&data, 0, PointOf(directory)), DROPEFFECT_MOVE);
    EXPECT_EQ(tree.GetDropHilightItem(), tree.FindEntryItem(directory));
    EXPECT_TRUE(tree.OnDrop(&data, DROPEFFECT_COPY, PointOf(directory)));
    ASSERT_EQ(Directories()->GetSize(), 2);
    auto* pasted = static_cast<CVerzeichnis*>(Directories()->GetAt(1));
    EXPECT_EQ(pasted->Get_Verzeichnis(), "/srv/quelle");
    EXPECT_EQ(pasted->GetParent(), document.m_Root);
}
