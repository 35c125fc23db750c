#include "text/CStrukturzaehler.h"

#include <gtest/gtest.h>

TEST(CStrukturzaehlerTest, OutlineNumbersOfChainsAndBranches)
{
    CStrukturzaehler root;
    EXPECT_EQ(root.Ebene(), 1);
    EXPECT_EQ(root.Str(), CString("1"));

    // A, numbered 1, with B below it: "1.1.1".
    root.AddLevel();
    CStrukturzaehler* a = root.LastChild();
    a->SetNumber(1);
    a->AddLevel();
    a->LastChild()->SetNumber(1);
    EXPECT_EQ(root.Str(), CString("1.1.1"));

    // The root's current counter is A, so C goes below A after B; A's current is B, so D goes below B.
    root.AddLevel();
    a->SetNumber(2);
    a->AddLevel();
    a->LastChild()->SetNumber(1);
    EXPECT_EQ(root.Str(), CString("1.2.1.1.1"));
    EXPECT_EQ(root.Ebene(), 4);
    EXPECT_EQ(a->Ebene(), 3);
}

TEST(CStrukturzaehlerTest, AddLevelBuildsAChainAndBranches)
{
    CStrukturzaehler root;
    root.AddLevel();
    CStrukturzaehler* a = root.LastChild();
    EXPECT_EQ(root.GetCurrent(), a);
    EXPECT_EQ(a->GetParent(), &root);
    a->AddLevel();
    EXPECT_EQ(a->GetCurrent(), a->LastChild());
    root.AddLevel(); // below A, after B
    CStrukturzaehler* c = a->LastChild();
    EXPECT_EQ(root.GetCurrent(), c);
    c->AddLevel();
    EXPECT_NE(c->GetCurrent(), nullptr);
    EXPECT_EQ(root.Ebene(), 4);
    EXPECT_EQ(a->Ebene(), 3);
    EXPECT_EQ(c->Ebene(), 2);
}

TEST(CStrukturzaehlerTest, CurrentCounterOutsideZeroToFiftyIsNotUsed)
{
    for (const int number : {51, -1}) {
        CStrukturzaehler root;
        root.AddLevel();
        root.LastChild()->SetNumber(number);
        root.AddLevel();
        EXPECT_EQ(root.Ebene(), 2) << number;
        EXPECT_EQ(root.Str(), CString("1." + QString::number(number) + ".1")) << number;
    }
    CStrukturzaehler root;
    root.AddLevel();
    root.LastChild()->SetNumber(50);
    root.AddLevel();
    EXPECT_EQ(root.Ebene(), 3);
}

TEST(CStrukturzaehlerTest, EntfernenRemovesTheDeepestLastCounter)
{
    CStrukturzaehler root;
    root.Entfernen(); // nothing to remove
    EXPECT_EQ(root.LastChild(), nullptr);

    root.AddLevel();
    root.Entfernen();
    EXPECT_EQ(root.Ebene(), 1);
    EXPECT_EQ(root.GetCurrent(), nullptr);

    root.AddLevel();
    root.AddLevel();
    root.Entfernen();
    EXPECT_EQ(root.Ebene(), 2);
    root.Entfernen();
    EXPECT_EQ(root.Ebene(), 1);
    EXPECT_EQ(root.LastChild(), nullptr);
}

// Removing a counter deeper than a direct child once left the caller's current counter on the
// destroyed counter, and the next AddLevel wrote into freed memory.
TEST(CStrukturzaehlerTest, EntfernenNeverLeavesACurrentCounterOnARemovedCounter)
{
    CStrukturzaehler root;
    root.AddLevel();
    root.AddLevel(); // root's current is now B, below A
    CStrukturzaehler* a = root.LastChild();
    root.Entfernen();
    EXPECT_EQ(root.GetCurrent(), a); // the removed counter's parent
    root.AddLevel();                 // goes below A again
    EXPECT_EQ(root.Str(), CString("1.1.1"));

    // A counter above the one Entfernen is called on.
    CStrukturzaehler top;
    top.AddLevel();
    CStrukturzaehler* child = top.LastChild();
    child->AddLevel();
    top.AddLevel(); // top's current is the second counter below child
    child->Entfernen();
    EXPECT_EQ(top.GetCurrent(), child);
    top.AddLevel();
    EXPECT_EQ(top.Str(), CString("1.1.1.1"));

    // DeleteChildren of a counter in the middle.
    child->DeleteChildren();
    EXPECT_EQ(top.GetCurrent(), child);
    EXPECT_EQ(child->GetCurrent(), nullptr);
    top.DeleteChildren();
    EXPECT_EQ(top.GetCurrent(), nullptr);
    EXPECT_EQ(top.Ebene(), 1);
}
