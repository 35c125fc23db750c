/*
 * Checks how marked folders are gathered during a walk through a folder tree, and how two entries
 * are ordered by display name. The walk hands each folder to the collector, which adds to a count,
 * an array and a text listing owned by the test.
 */
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "folders/CollectFolderForMove.h"
#include "folders/CompareEntriesByName.h"
#include "tests/folders/FolderTestTree.h"
#include <functional>

#include <gtest/gtest.h>

namespace {

// The folders below and including the folder, each after the folders inside it, as the project walk
// meets them.
void WalkFolders(COrdner* folder, const std::function<bool(COrdner*)>& function)
{
    for (CObject* child : *folder->GetSubfolders())
        WalkFolders(static_cast<COrdner*>(child), function);
    // The result is ignored, so no answer of the function can end the walk early.
    function(folder);
}

TEST(CollectFolderForMove, TakesMarkedFoldersInWalkOrder)
{
    FolderTestDocument document;
    auto* top = new COrdner;
    top->SetBezeichner("Ablage");
    document.m_Root->AddFolder(top);
    COrdner* invoices = AddSubfolder(top, "rechnungen", "Rechnungen");
    COrdner* inner = AddSubfolder(invoices, "2024", "");
    AddSubfolder(top, "alt", "Alt");
    COrdner* post = AddSubfolder(top, "post", "Post");

    int count = 0;
    CTypedPtrArray<CObArray, COrdner*> folders;
    CString listing;
    CollectFolderForMove collect(count, folders, listing);

    // The collector is copied into a std::function here; its results still reach the locals
    // because it refers to them instead of holding its own.
    WalkFolders(top, collect);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(folders.GetSize(), 0);
    EXPECT_TRUE(listing.IsEmpty());

    invoices->SetMarkiert(1);
    post->SetMarkiert(1);
    // Listed under its Pfad, and before the marked folder that holds it.
    inner->SetMarkiert(1);
    WalkFolders(top, collect);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(folders.GetSize(), 3);
    EXPECT_EQ(folders[0], inner);
    EXPECT_EQ(folders[1], invoices);
    EXPECT_EQ(folders[2], post);
    // Every entry starts with a line break, the first one included. The unmarked top folder is
    // absent.
    EXPECT_EQ(listing.q(), "\nOrdner: 2024\nOrdner: Rechnungen\nOrdner: Post");
    EXPECT_TRUE(collect(post));
}

TEST(CompareEntriesByName, OrdinalOrderOfDisplayNames)
{
    // Names compare by character code, not by language or number: B (66) comes before a (97), Z
    // (90) before Ä (196), and 10 before 9 because 1 is less than 9. A name that begins another
    // comes first.
    struct Case
    {
        const char* first;
        const char* second;
        int expected;
    } cases[] = {
        {"Brief", "angebot", -1}, {"Akte", "akte", -1}, {"Akte", "Akte 2", -1}, {"Zoll", "Ärger", -1},
        {"10", "9", -1},          {"Akte", "Akte", 0},  {"akte", "Akte", 1},    {"Ärger", "Zoll", 1},
    };
    for (const Case& test : cases) {
        COrdner first;
        first.SetBezeichner(test.first);
        COrdner second;
        second.SetBezeichner(test.second);
        EXPECT_EQ(CompareEntriesByName(&first, &second), test.expected) << test.first << " " << test.second;
        // Documents get their name through another setter but must give the same order as folders.
        CDokumentendatei firstDocument;
        firstDocument.SetBezeichnungText(test.first);
        CDokumentendatei secondDocument;
        secondDocument.SetBezeichnungText(test.second);
        EXPECT_EQ(CompareEntriesByName(&firstDocument, &secondDocument), test.expected) << test.first;
    }
}

} // namespace
