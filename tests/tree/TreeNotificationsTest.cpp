/*
 * Registers callbacks under the address of their registrant, sends broadcasts about entries and
 * documents, and checks who hears them. It covers repeated, replaced and missing registrations as
 * well as callbacks that change the registrations while a broadcast is running. The maps outlive a
 * single test, so each test removes what it has registered, and counts are compared with a value
 * taken beforehand. The last tests show how documents and whole trees take part through their
 * construction and destruction.
 */
#include "tree/TreeNotifications.h"
#include "tests/tree/MockTree.h"

#include <gtest/gtest.h>

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Allocations made while this object lives are left out of the leak report. The destructor ends
// the pause on every way out of the scope.
struct LeakCheckPause {
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
};
#else
struct LeakCheckPause {
    // The written constructor keeps a variable of this otherwise empty type from being reported as
    // unused.
    LeakCheckPause() {}
};
#endif

namespace {

// Registrants are addresses only; these give distinct ones.
struct Registrant
{
    int unused = 0;
};

TEST(TreeNotificationsTest, RegisteredCallbacksHearBroadcastsUntilUnregistered)
{
    Registrant list;
    MockTreeEntry entry("Akte");
    int deleted = 0;
    int modified = 0;
    // Adds 1 only if the broadcast passes on exactly this entry and a null data pointer, so wrong
    // arguments show up as a count of 0.
    RegisterEntryDeletedNotify([&](CObject* object, void* data) { deleted += object == &entry && !data; },
                               &list);
    RegisterEntryModifiedNotify([&](CObject*, void*) { ++modified; }, &list);

    NotifyEntryDeleted(&entry, nullptr);
    NotifyEntryModified(&entry, nullptr);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(modified, 1);

    UnregisterEntryDeletedNotify(&list);
    // Unregistering a second time finds nothing and has to be harmless.
    UnregisterEntryDeletedNotify(&list);
    UnregisterEntryModifiedNotify(&list);
    NotifyEntryDeleted(&entry, nullptr);
    NotifyEntryModified(&entry, nullptr);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(modified, 1);
}

TEST(TreeNotificationsTest, UnregisteringWhatNeverRegisteredChangesNothing)
{
    Registrant stranger;
    // Other registrants may already be in the map, so the test compares with this value and not
    // with 0.
    const int before = CountEntryDeletedNotifies();
    UnregisterEntryDeletedNotify(&stranger);
    UnregisterEntryDeletedNotify(nullptr);
    UnregisterCurrentEntryNotify(nullptr);
    EXPECT_EQ(CountEntryDeletedNotifies(), before);
    NotifyCurrentEntry(nullptr, nullptr);
    NotifyTreeSelectionChanged(nullptr, nullptr);
    NotifyDocumentOpened(nullptr);
}

TEST(TreeNotificationsTest, SecondRegistrationDeletesTheObjectItReplaces)
{
    Registrant binder;
    // The callback holds a copy of the guard, so the weak pointer shows when the callback is
    // destroyed.
    auto guard = std::make_shared<int>(0);
    std::weak_ptr<int> watch = guard;
    int first = 0;
    int second = 0;
    RegisterCurrentEntryNotify([&first, guard](CObject*, void*) { ++first; }, &binder);
    // After this the callback's copy is the only one left, and its end is the end of the guard.
    guard.reset();
    EXPECT_FALSE(watch.expired());

    // The same registrant address means the same key, so this replaces the first callback instead
    // of adding another.
    RegisterCurrentEntryNotify([&second](CObject*, void*) { ++second; }, &binder);
    EXPECT_TRUE(watch.expired()); // the replaced object and its callback are gone
    NotifyCurrentEntry(nullptr, nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    UnregisterCurrentEntryNotify(&binder);
}

TEST(TreeNotificationsTest, RemovingWithoutTheDeleteFlagLeavesTheObjectToItsOwner)
{
    Registrant binder;
    auto guard = std::make_shared<int>(0);
    std::weak_ptr<int> watch = guard;
    {
        // The map leaves the object to its owner, which here is nobody: the test only watches it live on.
        LeakCheckPause pause;
        RegisterCurrentEntryNotify([guard](CObject*, void*) {}, &binder);
    }
    guard.reset();
    // The 0 asks for removal without deleting the object, and the answer 1 says that something was
    // removed. The guard therefore lives on, and the second attempt finds nothing and answers 0.
    EXPECT_EQ(RemoveCurrentEntryNotify(NotifyKey(&binder), 0), 1);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(RemoveCurrentEntryNotify(NotifyKey(&binder), 0), 0);
}

TEST(TreeNotificationsTest, CallbackMayUnregisterOthersAndRegisterDuringABroadcast)
{
    Registrant first;
    Registrant second;
    Registrant late;
    int secondCalls = 0;
    int lateCalls = 0;
    int firstCalls = 0;
    // Whichever is called first removes the other one and registers a newcomer.
    RegisterEntryDeletedNotify(
        [&](CObject*, void*) {
            // The callback refers to local variables of the test, which is why all three
            // registrants are removed before the test ends.
            ++firstCalls;
            UnregisterEntryDeletedNotify(&second);
            RegisterEntryDeletedNotify([&](CObject*, void*) { ++lateCalls; }, &late);
        },
        &first);
    RegisterEntryDeletedNotify(
        [&](CObject*, void*) {
            ++secondCalls;
            UnregisterEntryDeletedNotify(&first);
        },
        &second);

    NotifyEntryDeleted(nullptr, nullptr);
    // The order of the calls is left open, so only the sum is fixed: whichever runs first removes
    // the other before its turn comes.
    EXPECT_EQ(firstCalls + secondCalls, 1);
    EXPECT_EQ(lateCalls, 0); // registered during the broadcast: heard from the next one on

    // Depending on the order, some of these are no longer or were never registered. Unregistering
    // them anyway is allowed and covers both cases.
    UnregisterEntryDeletedNotify(&first);
    UnregisterEntryDeletedNotify(&second);
    UnregisterEntryDeletedNotify(&late);
}

TEST(TreeNotificationsTest, ACallbackMayUnregisterItself)
{
    Registrant list;
    int calls = 0;
    RegisterEntryModifiedNotify(
        [&](CObject*, void*) {
            // Counting comes first because unregistering may destroy this callback together with
            // its captured references.
            ++calls;
            UnregisterEntryModifiedNotify(&list);
        },
        &list);
    NotifyEntryModified(nullptr, nullptr);
    // Nobody is left to hear the second broadcast, so the count stays at 1.
    NotifyEntryModified(nullptr, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(TreeNotificationsTest, ClosingADocumentReachesItsListenersAndAListControlCanLeave)
{
    Registrant listControl;
    QList<CTreeDocument*> closed;
    RegisterDocumentNotify([&](CTreeDocument* document) { closed.append(document); }, &listControl);
    {
        MockTreeDocument document;
        document.OnCloseDocument();
        EXPECT_EQ(document.IsClosing(), 1);
    }
    // Once from the close, once from the destructor.
    EXPECT_EQ(closed.size(), 2);
    // From here on the destructor of another document must not reach the list, so the size stays
    // at 2.
    UnregisterDocumentNotify(&listControl);
    {
        MockTreeDocument other;
    }
    EXPECT_EQ(closed.size(), 2);
}

TEST(TreeNotificationsTest, DocumentsLeaveTheEntryMapsWhenTheyGo)
{
    // Documents register themselves in the entry maps, so the test measures the difference that
    // one document makes.
    const int deletedBefore = CountEntryDeletedNotifies();
    const int modifiedBefore = CountEntryModifiedNotifies();
    {
        MockTreeDocument document;
        EXPECT_EQ(CountEntryDeletedNotifies(), deletedBefore + 1);
    }
    EXPECT_EQ(CountEntryDeletedNotifies(), deletedBefore);
    EXPECT_EQ(CountEntryModifiedNotifies(), modifiedBefore);
}

TEST(TreeNotificationsTest, HoldersOfEntryPointersLearnOfEveryDeletionOnce)
{
    Registrant list;
    QList<CObject*> heard;
    RegisterEntryDeletedNotify([&](CObject* entry, void*) { heard.append(entry); }, &list);
    CTreeEntry* brief = nullptr;
    {
        MockProject project;
        // The pointer is kept only to be compared. It dangles once the project is gone and must
        // not be followed.
        brief = project.brief;
        // This announces the deletion while the entry still exists in the tree. Destroying the
        // project then adds the other four entries, which gives 5 in all and not 6.
        project.notiz->OnDeleted();
        EXPECT_EQ(heard, QList<CObject*>{project.notiz});
    }
    // Destroying the tree announces every entry, the one deleted before only once.
    EXPECT_EQ(heard.size(), 5);
    EXPECT_EQ(heard.count(brief), 1);
    UnregisterEntryDeletedNotify(&list);
}

} // namespace
