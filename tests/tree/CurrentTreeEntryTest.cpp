// The current tree entry is a non-owning pointer that lets go when its entry, or one above it, is
// deleted: through the tree's removal as well as by a plain delete.

#include "tree/CurrentTreeEntry.h"
#include "tests/tree/MockTree.h"
#include "tree/TreeNotifications.h"

#include <gtest/gtest.h>

namespace {

class CurrentTreeEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = root.AddChild("Ordner", new MockTreeEntry("Akten"));
        letter = folder->AddChild("Dokument", new MockTreeEntry("Brief"));
        sibling = root.AddChild("Ordner", new MockTreeEntry("Rechnungen"));
    }
    void TearDown() override { SetCurrentTreeEntry(nullptr); }

    MockTreeEntry root{"Projekt"};
    MockTreeEntry* folder = nullptr;
    MockTreeEntry* letter = nullptr;
    MockTreeEntry* sibling = nullptr;
};

TEST_F(CurrentTreeEntryTest, DeletingTheEntryOrAnEntryAboveItClearsTheCurrentEntry)
{
    SetCurrentTreeEntry(letter);
    sibling->RemoveAndDelete();
    EXPECT_EQ(GetCurrentTreeEntry(), letter);

    folder->RemoveAndDelete();
    EXPECT_EQ(GetCurrentTreeEntry(), nullptr);
}

TEST_F(CurrentTreeEntryTest, APlainDeleteOfTheCurrentEntryClearsItToo)
{
    auto* loose = new MockTreeEntry("Notiz");
    SetCurrentTreeEntry(loose);
    delete loose;
    EXPECT_EQ(GetCurrentTreeEntry(), nullptr);
}

TEST_F(CurrentTreeEntryTest, ACurrentEntryListensForDeletionsOnlyWhileItIsSet)
{
    const int before = CountEntryDeletedNotifies();
    SetCurrentTreeEntry(folder);
    SetCurrentTreeEntry(letter);
    EXPECT_EQ(CountEntryDeletedNotifies(), before + 1);
    SetCurrentTreeEntry(nullptr);
    EXPECT_EQ(CountEntryDeletedNotifies(), before);

    // A child deleted below the current entry leaves the current entry alone.
    SetCurrentTreeEntry(folder);
    letter->RemoveAndDelete();
    EXPECT_EQ(GetCurrentTreeEntry(), folder);
}

} // namespace
