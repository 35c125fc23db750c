/*
 * Exercises the pointer containers on the cases where they differ from a plain array: duplicates,
 * indexes out of range and removal of something not held. Elements are told apart by address, or
 * in CIndexedContainer by the object that a key function returns for them. Most elements live on
 * the stack, so the tests compare pointers and not contents.
 */
#include "files/CIndexedContainer.h"
#include "files/CStack.h"
#include "files/CUnique.h"
#include "files/CUniqueTypedArray.h"

#include <gtest/gtest.h>

namespace {

class CValue : public CObject
{
public:
    explicit CValue(int value) : m_Value(value) {}
    int m_Value;
};

class CWrapper : public CObject
{
public:
    explicit CWrapper(CValue* value) : m_Value(value) {}
    CValue* m_Value;
};

} // namespace

TEST(UniqueContainersTest, UniqueKeepsPositionsExact)
{
    int values[] = {0, 1, 2, 3, 4};
    CUnique<int> unique;
    for (int i = 0; i < 4; ++i)
        unique.Add(&values[i]);
    // The second Add of values[2] changes nothing. The list 0, 1, 2, 3 becomes 4, 0, 1, 2, 3 by
    // the insert, and RemoveAt(2) then takes out value 1.
    unique.Add(&values[2]);
    unique.InsertAt(0, &values[4]);
    EXPECT_EQ(unique.GetSize(), 5);
    unique.RemoveAt(2);
    for (int i = 0; i < unique.GetSize(); ++i)
        EXPECT_EQ(unique.PositionOf(unique.GetAt(i)), i);
    EXPECT_EQ(unique.PositionOf(&values[1]), -1);
    // Four elements are left, so 4 is the first index past the end.
    for (const int outside : {-1, 4, 9})
        unique.RemoveAt(outside);
    EXPECT_EQ(unique.GetSize(), 4);
    int other = 7;
    // An index past the end appends, so 99 becomes position 4. A negative one inserts at the
    // front, which moves other from 4 to 5.
    unique.InsertAt(99, &other);
    EXPECT_EQ(unique.GetAt(4), &other);
    unique.InsertAt(-3, &values[1]);
    EXPECT_EQ(unique.GetAt(0), &values[1]);
    EXPECT_EQ(unique.PositionOf(&other), 5);
}

TEST(UniqueContainersTest, UniqueTypedArrayByIdentity)
{
    CValue a(1);
    CValue twin(1);
    CUniqueTypedArray<CValue> array;
    array.Add(&a);
    array.Add(&twin);
    // The array already holds a, so neither the duplicate nor its index 5 has an effect; twin was
    // accepted although its value is equal.
    array.InsertAt(5, &a);
    EXPECT_EQ(array.GetSize(), 2);
    array.InsertAt(9, new CValue(3));
    EXPECT_EQ(array.GetAt(2)->m_Value, 3);
    EXPECT_TRUE(array.Remove(array.GetAt(2), TRUE));
    EXPECT_EQ(array.GetSize(), 2);
    CValue notHeld(5);
    EXPECT_FALSE(array.Remove(&notHeld, FALSE));
}

TEST(UniqueContainersTest, IndexedContainerRefusesASecondElementForTheSameObject)
{
    CValue one(1);
    CValue two(2);
    // The key is the CValue behind the wrapper, so first and again compete for the same key.
    CIndexedContainer<CWrapper, CValue> container([](CWrapper* wrapper) { return wrapper->m_Value; });
    CWrapper first(&one);
    CWrapper again(&one);
    CWrapper second(&two);
    container.Add(&first);
    container.Add(&again);
    container.Add(&second);
    container.Add(&first);
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_EQ(container.Lookup(&one), &first);
    EXPECT_EQ(container.Lookup(&two), &second);
    // The refused wrapper was never stored, so removing it fails and leaves first in place. Once
    // first is gone the key is free for again.
    EXPECT_FALSE(container.Remove(&again, FALSE));
    EXPECT_TRUE(container.Remove(&first, FALSE));
    EXPECT_EQ(container.Lookup(&one), nullptr);
    container.Add(&again);
    EXPECT_EQ(container.Lookup(&one), &again);

    // Without a key function nothing counts as a duplicate, and there is no key to look up.
    CIndexedContainer<CWrapper, CValue> unrelated;
    unrelated.Add(&first);
    unrelated.Add(&again);
    EXPECT_EQ(unrelated.GetSize(), 2);
    EXPECT_EQ(unrelated.Lookup(&one), nullptr);
}

TEST(UniqueContainersTest, StackSwapAndLifoOrder)
{
    int values[] = {1, 2, 3};
    CStack<int> stack;
    // Swap exchanges the top two elements and does nothing with fewer. The pushed order 0, 1, 2
    // turns into 0, 2, 1, which pops as 1, 2, 0.
    stack.Swap();
    stack.Push(&values[0]);
    stack.Swap();
    stack.Push(&values[1]);
    stack.Push(&values[2]);
    stack.Swap();
    EXPECT_EQ(stack.Pop(), &values[1]);
    EXPECT_EQ(stack.Pop(), &values[2]);
    EXPECT_EQ(stack.Pop(), &values[0]);
    EXPECT_EQ(stack.Pop(), nullptr);

    CLIFO<int> lifo;
    lifo.Push(&values[0]);
    lifo.Push(&values[1]);
    EXPECT_EQ(lifo.Pop(), &values[1]);
    EXPECT_EQ(lifo.Pop(), &values[0]);
    EXPECT_EQ(lifo.Pop(), nullptr);
}
