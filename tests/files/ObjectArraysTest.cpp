/*
 * Checks the object arrays: search by identity, typed access, the index array with its prefix
 * search, and several ways to sort, which must agree on the order. The arrays hold plain pointers,
 * so the objects live on the stack or in a Names object that has to outlive the array it fills.
 * Sort results are compared as one string of names. An object of a second class shows how the
 * typed functions treat an element they were not made for.
 */
#include "files/CIndexArray.h"
#include "files/ObArrayAccess.h"
#include "files/SortObArray.h"
#include "platform/CInvalidArgException.h"
#include "tests/support/SelfTestCheck.h"
#include "text/CSelfTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

class CSortedName : public CObject
{
    DECLARE_DYNAMIC(CSortedName)
public:
    explicit CSortedName(const CString& name) : m_Name(name) {}
    CString m_Name;
};
IMPLEMENT_DYNAMIC(CSortedName, CObject)

class COtherObject : public CObject
{
    DECLARE_DYNAMIC(COtherObject)
};
IMPLEMENT_DYNAMIC(COtherObject, CObject)

namespace {

// Objects named by the letters, in that order, and an array of them.
class Names
{
public:
    explicit Names(const char* letters)
    {
        // Stops at the terminating zero, so an empty string gives no objects.
        for (const char* letter = letters; *letter; ++letter)
            m_Objects.push_back(std::make_unique<CSortedName>(CString(QString(QChar(*letter)))));
    }
    // Appends behind whatever the array already holds, which the test with a foreign first element
    // relies on. The objects still belong to this instance, so the array must not be used after it
    // is gone.
    void Fill(CObArray& array) const
    {
        for (const auto& object : m_Objects)
            array.Add(object.get());
    }
    // Puts the names together in array order, so that a whole order can be checked in one
    // comparison. A null pointer or an object of another class fails the cast and shows as "*".
    static CString Text(const CObArray& array)
    {
        CString text;
        for (CObject* element : array) {
            auto* named = dynamic_cast<CSortedName*>(element);
            text += named ? named->m_Name : CString("*");
        }
        return text;
    }

private:
    std::vector<std::unique_ptr<CSortedName>> m_Objects;
};

int CompareNames(CSortedName* a, CSortedName* b)
{
    // The comparison is case-sensitive: capitals come before small letters, as the long sort below
    // expects.
    return a->m_Name.Compare(b->m_Name);
}

} // namespace

TEST(ObjectArraysTest, IndexOfObjectFindsTheFirstSameObject)
{
    CSortedName a("a");
    CSortedName b("b");
    // Has the same name as the first object but another address, so it must not be found: the
    // search compares pointers, not contents.
    CSortedName notHeld("a");
    CObArray array;
    array.Add(&a);
    array.Add(nullptr);
    array.Add(&b);
    array.Add(&a);
    array.Add(nullptr);
    EXPECT_EQ(IndexOfObject(array, &a), 0);
    EXPECT_EQ(IndexOfObject(array, &b), 2);
    EXPECT_EQ(IndexOfObject(array, &notHeld), -1);
    // Null can be searched for like an object. It stands at 1 and 4, and the first place counts.
    EXPECT_EQ(IndexOfObject(array, nullptr), 1);
}

TEST(ObjectArraysTest, TypedAccessGivesNullInsteadOfErrors)
{
    CSortedName name("n");
    COtherObject other;
    CObArray array;
    EXPECT_EQ(FirstItem<CSortedName>(array), nullptr);
    array.Add(&other);
    array.Add(&name);
    // Only the element at index 0 is looked at. The matching object behind it is not searched for.
    EXPECT_EQ(FirstItem<CSortedName>(array), nullptr);
    EXPECT_EQ(ItemAt<CSortedName>(array, 0), nullptr);
    EXPECT_EQ(ItemAt<CSortedName>(array, 1), &name);
    EXPECT_EQ(ItemAt<CSortedName>(array, 2), nullptr);
    EXPECT_EQ(ItemAt<CSortedName>(array, -1), nullptr);
    // The untyped access raises for the same index at which ItemAt answers null.
    EXPECT_THROW(array.GetAt(2), CInvalidArgException);
}

TEST(ObjectArraysTest, IndexArrayFindCases)
{
    CSortedName object("x");
    CIndexArray<CSortedName> empty;
    const CIndexResult none = empty.Find("A");
    // An empty array answers -1 and 0, a pair that none of the searches in the filled array below
    // gives.
    EXPECT_EQ(none.GetFirst(), -1);
    EXPECT_EQ(none.GetLast(), 0);
    EXPECT_FALSE(none.IsMatch());

    CIndexArray<CSortedName> index;
    // In key order this is AB, BA, BA, BB, C at positions 0 to 4, which the expected values below
    // refer to.
    for (const char* key : {"BA", "AB", "BB", "C", "BA"})
        index.Add(key, &object);
    struct Case
    {
        const char* key;
        int first;
        int last;
        bool match;
    };
    // Without a match, first and last name one position. "BAX" belongs behind both BA, so it gives
    // 3, while "0" comes before everything and gives 0. A key beyond all gives 4, the last used
    // position, and not 5, so the position is not always the place to insert at.
    const Case cases[] = {
        {"", 0, 4, true},     // an empty key begins every key
        {"Z", 4, 4, false},   // beyond all: the last position
        {"B", 1, 3, true},    // the prefix range
        {"BA", 1, 2, true},   // equal keys stand together
        {"BAX", 3, 3, false}, // a longer key than the stored one never matches it
        {"A", 0, 0, true},    {"0", 0, 0, false}, {"b", 4, 4, false}, // case-sensitive, ordinal
    };
    for (const Case& row : cases) {
        const CIndexResult result = index.Find(row.key);
        EXPECT_EQ(result.GetFirst(), row.first) << row.key;
        EXPECT_EQ(result.GetLast(), row.last) << row.key;
        EXPECT_EQ(result.IsMatch() != FALSE, row.match) << row.key;
        // The count follows from the two positions alone, so a miss counts as one: "Z" gives 4 - 4
        // + 1 = 1. Only IsMatch tells a hit from a miss.
        EXPECT_EQ(result.GetCount(), row.last - row.first + 1) << row.key;
    }
    // The copy has to carry the match flag as well as the range 1 to 3.
    const CIndexResult copy(index.Find("B"));
    EXPECT_TRUE(copy.IsMatch());
    EXPECT_EQ(copy.GetCount(), 3);
}

TEST(ObjectArraysTest, IndexArrayPutsAnEqualKeyBeforeTheExistingOne)
{
    CSortedName first("first");
    CSortedName second("second");
    CIndexArray<CSortedName> index;
    index.Add("K", &first);
    index.Add("K", &second);
    // An entry without an object is ignored. Had it been taken, "A" would stand at 0 and the size
    // would be 3.
    index.Add("A", nullptr);
    ASSERT_EQ(index.GetSize(), 2);
    EXPECT_EQ(index.GetAt(0), &second);
    EXPECT_EQ(index.GetAt(1), &first);
}

TEST(ObjectArraysTest, EverySortGivesAscendingOrder)
{
    const Names names("CFDAEB");
    CObArray shell;
    names.Fill(shell);
    SortObArray<CSortedName>(&shell, CompareNames);
    EXPECT_EQ(Names::Text(shell), "ABCDEF");

    CObArray untyped;
    names.Fill(untyped);
    // The untyped overload hands over plain CObject pointers, so the comparison does the cast.
    // That holds here because Names puts in nothing but CSortedName objects.
    SortObArray(untyped, [](CObject* a, CObject* b) {
        return static_cast<CSortedName*>(a)->m_Name.Compare(static_cast<CSortedName*>(b)->m_Name);
    });
    EXPECT_EQ(Names::Text(untyped), "ABCDEF");

    CSortedArray<CSortedName> sorted;
    names.Fill(sorted);
    sorted.Sort(CompareNames);
    EXPECT_EQ(Names::Text(sorted), "ABCDEF");

    // All 52 letters differ, so there is only one ascending order and the two results can be
    // compared without regard to how equal elements are placed.
    const Names many("QWERTZUIOPASDFGHJKLYXCVBNMqwertzuiopasdfghjklyxcvbnm");
    CObArray quick;
    many.Fill(quick);
    // The second argument is the number of elements, not the last index.
    CQuickSort<CSortedName>(CompareNames, &quick).Sort(0, quick.GetSize());
    EXPECT_EQ(Names::Text(quick), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    CObArray shellMany;
    many.Fill(shellMany);
    SortObArray<CSortedName>(&shellMany, CompareNames);
    EXPECT_EQ(Names::Text(shellMany), Names::Text(quick));

    // A null array is accepted and the call simply returns.
    SortObArray<CSortedName>(nullptr, CompareNames);
}

TEST(ObjectArraysTest, TinyArraysNeverCallTheComparison)
{
    // Fewer than two elements form no pair, so the count has to stay at zero.
    int calls = 0;
    auto counting = [&](CSortedName* a, CSortedName* b) {
        ++calls;
        return CompareNames(a, b);
    };
    CSortedName only("x");
    CObArray empty;
    CObArray single;
    single.Add(&only);
    SortObArray<CSortedName>(&empty, counting);
    SortObArray<CSortedName>(&single, counting);
    SortObArray(single, [&](CObject*, CObject*) { return ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(single.GetAt(0), &only);
}

TEST(ObjectArraysTest, EmptyComparisonRaisesAtTheFirstComparison)
{
    const Names names("BA");
    CObArray array;
    names.Fill(array);
    // The empty comparison is noticed only when it is called. Two elements need a call, while the
    // single one below does not.
    EXPECT_THROW(SortObArray(array, ObCompare()), std::bad_function_call);
    CObArray single;
    single.Add(array.GetAt(0));
    EXPECT_NO_THROW(SortObArray(single, ObCompare()));
}

TEST(ObjectArraysTest, ElementsOfAnotherClass)
{
    COtherObject other;
    const Names names("DCBA");
    // The quicksort keeps a foreign first element in front and sorts the rest behind it.
    CObArray quick;
    quick.Add(&other);
    names.Fill(quick);
    CQuickSort<CSortedName>(CompareNames, &quick).Sort(0, quick.GetSize());
    EXPECT_EQ(Names::Text(quick), "*ABCD");

    // The typed Shell sort stops at the first pair that holds one.
    CObArray shell;
    names.Fill(shell);
    shell.Add(&other);
    SortObArray<CSortedName>(&shell, CompareNames);
    // The foreign object stays at the end, but the letters before it are left out of order. A
    // typed sort of mixed classes therefore gives no usable order.
    EXPECT_EQ(Names::Text(shell).Right(1), "*");
    EXPECT_NE(Names::Text(shell), "ABCD*");
}

// Every self test of the containers, the sorting family and the CSV reader is registered and passes.
TEST(ObjectArraysTest, SelfTestsOfTheContainersAreRegisteredAndPass)
{
    const QStringList expected = {"CTest_Dictionary",
                                  "CTest_UniqueStr",
                                  "CTest_FirstItem",
                                  "CTest_ItemAt",
                                  "CTest_IndexArray",
                                  "CTest_TestSortObArray",
                                  "CTest_TestSortString",
                                  "CTest_TestSortedArray",
                                  "CTest_TestQuickSort",
                                  "CTest_TestCSV",
                                  "CTest_Unique",
                                  "CTest_UniqueTypedArray",
                                  "CTest_IndexedContainer",
                                  "CTest_LIFO",
                                  "CTest_Stack"};
    ExpectSelfTestsPass(expected);
}
