/*
 * Runs the folder tree against a real temporary directory and checks what it lists, how it expands
 * and which hooks it calls. RecordingDirTree overrides the hooks and collects the reported paths,
 * and the fixture supplies folders and files whose names test sorting, hiding and filtering. A
 * test first calls DisplayTree, then finds items by their text through Child and selects or
 * expands them. Some tests change the disk after the tree is filled, to see when the control reads
 * it again.
 */
#include "ui/CDirTreeCtrl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A failed assertion in here ends only this function, not the calling test, though the test is
// still marked as failed.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Stands in for a window that uses the tree: each hook only records its call, in order, and
// AcceptFile turns away names ending in ".skip".
class RecordingDirTree : public CDirTreeCtrl
{
public:
    void OnReturn() override { ++returns; }
    void OnFileSelected(const CString& path) override { selected << path.q(); }
    void OnFolderSelected(const CString& path) override { foldersSelected << path.q(); }
    void OnFileDoubleClicked(const CString& path) override { doubleClicked << path.q(); }
    bool AcceptFile(const CString& path) override { return !path.q().endsWith(".skip"); }

    int returns = 0;
    QStringList selected;
    QStringList foldersSelected;
    QStringList doubleClicked;
};

// Gives the direct children in display order, placeholders included.
QStringList ChildTexts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int index = 0; index < item->childCount(); ++index)
        texts << item->child(index)->text(0);
    return texts;
}

// Gives the first direct child with exactly this text, or null. Deeper levels are not searched.
QTreeWidgetItem* Child(QTreeWidgetItem* item, const QString& text)
{
    for (int index = 0; index < item->childCount(); ++index) {
        if (item->child(index)->text(0) == text)
            return item->child(index);
    }
    return nullptr;
}

// Folders "b", "Abd", "abc" (with a file), "nurVersteckt" (only a hidden file), "leer", files "Z.txt",
// "a.txt", ".versteckt" and "weg.skip".
class DirTreeCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir root(folder.path());
        for (const char* name : {"b", "Abd", "abc", "nurVersteckt", "leer"})
            ASSERT_TRUE(root.mkdir(name));
        Touch(root.filePath("abc/inhalt.txt"));
        Touch(root.filePath("nurVersteckt/.geheim"));
        for (const char* name : {"Z.txt", "a.txt", ".versteckt", "weg.skip"})
            Touch(root.filePath(name));
    }

    // Declared before the tree, so the directory is removed only after the tree is gone.
    QTemporaryDir folder;
    RecordingDirTree tree;
};

} // namespace

TEST_F(DirTreeCtrlTest, ShowsTheRootWithFoldersBeforeFilesEachSortedIgnoringCase)
{
    ASSERT_EQ(tree.DisplayTree(folder.path() + "/", 1), TRUE);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), folder.path());
    // A case-sensitive order would put "Abd" before "abc". The hidden file is listed here, while
    // "weg.skip" is missing because AcceptFile refuses it.
    EXPECT_EQ(ChildTexts(root),
              QStringList({"abc", "Abd", "b", "leer", "nurVersteckt", ".versteckt", "a.txt", "Z.txt"}));

    RecordingDirTree withoutSlash;
    ASSERT_EQ(withoutSlash.DisplayTree(folder.path(), 1), TRUE);
    EXPECT_EQ(withoutSlash.topLevelItem(0)->text(0), folder.path());
    // The root folder is kept with a closing slash and displayed without one, whichever way it was
    // passed.
    EXPECT_EQ(withoutSlash.GetRootFolder().q(), folder.path() + "/");
}

// A folder that has something to show gets one placeholder child, which gives it an expand button
// without its content being listed. Expanding replaces the placeholder by the real entries, and
// collapsing puts a placeholder back.
TEST_F(DirTreeCtrlTest, PlaceholdersOnlyForFoldersWithSomethingToShow)
{
    tree.DisplayTree(folder.path(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    QTreeWidgetItem* abc = Child(root, "abc");
    ASSERT_NE(abc, nullptr);
    ASSERT_EQ(abc->childCount(), 1);
    EXPECT_TRUE(CDirTreeCtrl::IsPlaceholder(abc->child(0)));
    EXPECT_EQ(Child(root, "leer")->childCount(), 0);
    EXPECT_EQ(Child(root, "nurVersteckt")->childCount(), 0) << "hidden files give no expand button";

    // Read again at every expansion: a file made in between shows up.
    Touch(folder.filePath("abc/neu.txt"));
    abc->setExpanded(true);
    EXPECT_EQ(ChildTexts(abc), QStringList({"inhalt.txt", "neu.txt"}));
    abc->setExpanded(false);
    ASSERT_EQ(abc->childCount(), 1);
    EXPECT_TRUE(CDirTreeCtrl::IsPlaceholder(abc->child(0)));

    // Expanded by other means, a folder lists its hidden files.
    tree.OnItemExpanded(Child(root, "nurVersteckt"));
    EXPECT_EQ(ChildTexts(Child(root, "nurVersteckt")), QStringList({".geheim"}));
}

TEST_F(DirTreeCtrlTest, WithoutFilesOnlyFoldersAreListed)
{
    tree.DisplayTree(folder.path(), 0);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(ChildTexts(root), QStringList({"abc", "Abd", "b", "leer", "nurVersteckt"}));
    // Its only entry is a file, and files are not listed in this mode, so there is nothing to
    // expand.
    EXPECT_EQ(Child(root, "abc")->childCount(), 0);
}

TEST_F(DirTreeCtrlTest, FullPathsAndSubPaths)
{
    tree.DisplayTree(folder.path(), 1);
    QTreeWidgetItem* abc = Child(tree.topLevelItem(0), "abc");
    EXPECT_EQ(tree.GetFullPath(abc).q(), folder.path() + "/abc");
    EXPECT_EQ(tree.GetFullPath(tree.topLevelItem(0)).q(), folder.path());
    // The last part of the path counts, with either kind of separator and with a closing one
    // ignored.
    EXPECT_EQ(CDirTreeCtrl::GetSubPath("C:\\Scans\\").q(), "Scans");
    EXPECT_EQ(CDirTreeCtrl::GetSubPath("Scans").q(), "Scans");
    EXPECT_EQ(CDirTreeCtrl::GetSubPath("/home/a/Scans").q(), "Scans");

    // Built by hand, without reading a disk, so that drive paths can be tested on any system. The
    // path is joined from the texts of the item and its parents, with backslashes here because the
    // top item is a drive.
    CDirTreeCtrl windows;
    QTreeWidgetItem* drive = new QTreeWidgetItem(QStringList("C:"));
    windows.addTopLevelItem(drive);
    QTreeWidgetItem* scans = new QTreeWidgetItem(drive, QStringList("Scans"));
    QTreeWidgetItem* year = new QTreeWidgetItem(scans, QStringList("2024"));
    EXPECT_EQ(windows.GetFullPath(drive).q(), "C:");
    EXPECT_EQ(windows.GetFullPath(year).q(), "C:\\Scans\\2024");
}

TEST_F(DirTreeCtrlTest, SelectingReportsFilesButNoFolderWhateverItsAttributes)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("schreibgeschuetzt"));
    // Without write permission the folder has unusual attributes but is still a folder, so it must
    // not reach the file hook.
    ASSERT_EQ(chmod(QFile::encodeName(folder.filePath("schreibgeschuetzt")).constData(), 0555), 0);
    tree.DisplayTree(folder.path(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    tree.setCurrentItem(Child(root, "schreibgeschuetzt"));
    tree.setCurrentItem(Child(root, "nurVersteckt"));
    EXPECT_TRUE(tree.selected.isEmpty());
    tree.setCurrentItem(Child(root, "a.txt"));
    EXPECT_EQ(tree.selected, QStringList(folder.filePath("a.txt")));
    tree.OnItemDoubleClicked(Child(root, "Z.txt"));
    tree.OnItemDoubleClicked(Child(root, "abc"));
    // Both items were double-clicked, but only the file is reported.
    EXPECT_EQ(tree.doubleClicked, QStringList(folder.filePath("Z.txt")));
    chmod(QFile::encodeName(folder.filePath("schreibgeschuetzt")).constData(), 0755);
}

// Folders go to the folder hook, whatever their attributes; files to the file hook; a name that is gone
// from the disk to neither.
TEST_F(DirTreeCtrlTest, SelectingAFolderReportsItAsAFolder)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("schreibgeschuetzt"));
    ASSERT_EQ(chmod(QFile::encodeName(folder.filePath("schreibgeschuetzt")).constData(), 0555), 0);
    tree.DisplayTree(folder.path(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    tree.setCurrentItem(Child(root, "schreibgeschuetzt"));
    tree.setCurrentItem(Child(root, "leer"));
    tree.setCurrentItem(Child(root, "a.txt"));
    // The item stays in the tree after its file is deleted. Selecting it reports nothing, so the
    // control must look at the disk at that moment and not rely on what it listed.
    ASSERT_TRUE(QFile::remove(folder.filePath("Z.txt")));
    tree.setCurrentItem(Child(root, "Z.txt"));
    // The exact list also shows that filling the tree does not report a folder by itself.
    EXPECT_EQ(tree.foldersSelected,
              QStringList({folder.filePath("schreibgeschuetzt"), folder.filePath("leer")}));
    EXPECT_EQ(tree.selected, QStringList(folder.filePath("a.txt")));
    chmod(QFile::encodeName(folder.filePath("schreibgeschuetzt")).constData(), 0755);
}

TEST_F(DirTreeCtrlTest, ReturnKeyIsReported)
{
    tree.DisplayTree(folder.path(), 1);
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_EQ(tree.returns, 1);
}

TEST_F(DirTreeCtrlTest, MissingRootFails)
{
    // A root that does not exist gives FALSE, leaves an error text to fetch and adds no item.
    EXPECT_EQ(tree.DisplayTree(folder.filePath("gibtEsNicht"), 1), FALSE);
    EXPECT_EQ(tree.GetErrorText().q(), "Error Gettting SystemFileInfo!");
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(DirTreeCtrlTest, WithoutRootTheDrivesAreShown)
{
    ASSERT_EQ(tree.DisplayTree("", 0), TRUE);
    // The number of drives depends on the machine, so only a lower bound is checked.
    EXPECT_GE(tree.topLevelItemCount(), 1);
    EXPECT_TRUE(tree.GetRootFolder().IsEmpty());
}

// "A" and "a" are equal when case is ignored and keep the order in which they were added. An
// unstable sort could swap them.
TEST(SortStringArrayNoCaseTest, SortsIgnoringCaseAndKeepsEqualOnesInOrder)
{
    CSortStringArray array;
    for (const char* text : {"b", "A", "a", "Abd", "abc"})
        array.Add(text);
    SortStringArrayNoCase(array);
    QStringList sorted;
    for (const CString& text : array)
        sorted << text.q();
    EXPECT_EQ(sorted, QStringList({"A", "a", "abc", "Abd", "b"}));
}
