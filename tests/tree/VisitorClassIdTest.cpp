/*
 * Checks how visitor and request classes come by their numeric ids: a counter hands out rising
 * numbers above 1001, and a class takes its number when first asked and keeps it from then on. The
 * classes share the one counter of the process, so apart from the test with its own CIDCreator,
 * the expectations compare ids with each other or with the current count. The other tests cover
 * the answers of the plain base messengers and the state of a few concrete ones right after
 * construction.
 */
#include "tree/CIDCreator.h"
#include "tree/COSpider.h"
#include "tree/COToTop.h"
#include "tree/CTree_modified.h"
#include "tree/CspCountElements.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(VisitorClassIdTest, FreshCounterHandsOut1002Then1003)
{
    // A counter of its own starts at 1, so the ids are exact: the count rises to 2 and gives 1002,
    // then to 3 and gives 1003.
    CIDCreator creator;
    EXPECT_EQ(NextMessageId(creator), 1002);
    EXPECT_EQ(NextMessageId(creator), 1003);
    EXPECT_EQ(creator.GetCount(), 3);
}

TEST(VisitorClassIdTest, EveryClassKeepsOneIdAndNoTwoClassesShareOne)
{
    CEnthaelt first(nullptr);
    CEnthaelt second(nullptr);
    const int enthaelt = first.GetClassId();
    EXPECT_EQ(second.GetClassId(), enthaelt);
    EXPECT_EQ(CEnthaelt::StaticClassId(), enthaelt);

    const std::set<int> ids = {
        CEnthaelt::StaticClassId(),
        CspCountElements::StaticClassId(),
        CspCollectReference::StaticClassId(),
        CPrepareMove::StaticClassId(),
        CspCopyCreated::StaticClassId(),
        COSpider::StaticClassId(),
        COToTop::StaticClassId(),
        CTree_modified::StaticClassId(),
        CToTopPropertyValue::StaticClassId(),
        CTopReferenzCombobox::StaticClassId(),
        CttPfadstring::StaticClassId(),
        CDok::StaticClassId(),
        CspSetupDokumentendateiCache::StaticClassId(),
        CttUpdateMap::StaticClassId(),
    };
    // The set drops duplicates, so 14 entries prove that the 14 classes have different ids.
    EXPECT_EQ(ids.size(), 14u);
    for (int id : ids)
        EXPECT_GT(id, 1001);

    // Ids come from the process's one counter, in the order the classes are first asked.
    const int before = TheIDCreator().GetCount();
    // This must be the first request for this class in the process, or the id would be older than
    // the count just read. With a count of 20 it would be 1021.
    const int fresh = CspUnselectAll::StaticClassId();
    EXPECT_EQ(fresh, before + 1 + 1000);
    EXPECT_EQ(CspUnselectAll::StaticClassId(), fresh);
}

TEST(VisitorClassIdTest, BareMessengersHaveNoIdAndPlainAnswers)
{
    CSpider visitor;
    CToTop request;
    EXPECT_EQ(visitor.GetClassId(), 0);
    EXPECT_EQ(request.GetClassId(), 0);
    EXPECT_EQ(visitor.IsActive(), 1);
    EXPECT_TRUE(visitor.GetName().IsEmpty());
    EXPECT_FALSE(visitor.IsTargetValid(nullptr));
}

TEST(VisitorClassIdTest, CatalogueFieldsStartEmptyAndTakeTheirConstructorArguments)
{
    CGetNextFilename next;
    EXPECT_EQ(next.GetDepth(), 0);
    EXPECT_TRUE(next.GetText1().IsEmpty());
    CTopReferenzCombobox combo("WebUserAuswahl", nullptr);
    EXPECT_EQ(combo.GetKind(), "WebUserAuswahl");
    CttCreateNewDocumentFromFilename create;
    EXPECT_EQ(create.m_Result, nullptr);

    CspSetupDokumentendateiCache cache;
    EXPECT_EQ(cache.GetAt(-1), nullptr);
    EXPECT_EQ(cache.GetAt(0), nullptr);
    EXPECT_EQ(cache.RemoveAt(0, 1), 0);
    EXPECT_EQ(cache.Remove(nullptr, 0), 0);
}

} // namespace
