/*
 * Checks that the folder requests have distinct ids and start with empty fields, and that folder
 * refresh is on until switched off.
 */
#include "tree/FolderRefreshEnabled.h"
#include "tree/TreeRequests.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(FolderRequestsTest, TheFolderRequestsJoinTheCatalogueWithIdsOfTheirOwnAndEmptyFields)
{
    const std::set<int> ids = {CttIstInnerhalbOrdner::StaticClassId(),
                               CttMoveMarkedDocuments::StaticClassId(), CttNewDocumentRules::StaticClassId(),
                               CttWriteInf::StaticClassId(), CttPfadstring::StaticClassId()};
    // A set drops duplicates, so two requests sharing an id would make it smaller than 5.
    EXPECT_EQ(ids.size(), 5u);
    CttNewDocumentRules rules;
    EXPECT_EQ(rules.GetAnswered(), 0);
    EXPECT_EQ(rules.GetInsertAtTop(), 0);
    EXPECT_EQ(rules.GetTakeScanDate(), 0);
    EXPECT_EQ(rules.GetClassId(), CttNewDocumentRules::StaticClassId());
    CttIstInnerhalbOrdner inside;
    EXPECT_EQ(inside.GetInside(), 0);
    EXPECT_EQ(inside.IsActive(), 1);
}

TEST(FolderRequestsTest, FolderRefreshIsOnAtStart)
{
    EXPECT_TRUE(GetFolderRefreshEnabled());
    SetFolderRefreshEnabled(false);
    EXPECT_FALSE(GetFolderRefreshEnabled());
    // The switch belongs to no object and outlasts this test, so it is put back for later ones.
    SetFolderRefreshEnabled(true);
}

} // namespace
