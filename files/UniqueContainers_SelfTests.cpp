// Built-in self tests of the unique containers and the two stacks.

#include "files/CIndexedContainer.h"
#include "files/CScopeGuard.h"
#include "files/CStack.h"
#include "files/CUnique.h"
#include "files/CUniqueTypedArray.h"
#include "text/CSelfTest.h"

namespace {

class CTestObj : public CObject
{
public:
    explicit CTestObj(int value) : m_Value(value) {}
    int m_Value;
};

// Points at its object without owning it: no destructor deletes the object, so whoever made it has
// to free it.
class CTestObjContainer : public CObject
{
public:
    explicit CTestObjContainer(CTestObj* object) : m_Object(object) {}
    CTestObj* m_Object;
    CString m_Text;
};

} // namespace

class CTest_Unique : public CSelfTest
{
public:
    bool Run() override
    {
        int one = 1;
        int two = 2;
        int three = 3;
        int four = 4;
        // The same value as one at another address: Contains must answer false for it, which shows
        // that pointers are compared and not values.
        int other = 1;
        CUnique<int> unique;
        unique.Add(&one);
        unique.Add(&two);
        unique.Add(&three);
        // A pointer that is already in the container must not be added again, so the size stays 3.
        unique.Add(&one);
        if (unique.GetSize() != 3)
            return false;
        // The order becomes one, four, two, three: the insertion moves two from index 1 to index
        // 2, and the removal below moves it back.
        unique.InsertAt(1, &four);
        if (unique.GetAt(1) != &four || unique.GetAt(2) != &two)
            return false;
        if (!unique.Contains(&one) || unique.Contains(&other))
            return false;
        unique.RemoveAt(1);
        if (unique.GetAt(1) != &two)
            return false;
        unique.RemoveAll();
        if (unique.GetSize() != 0)
            return false;
        // The emptied container must accept the same pointers again; 1 + 2 + 3 + 4 gives the
        // expected 10.
        for (int* value : {&one, &two, &three, &four})
            unique.Add(value);
        int sum = 0;
        unique.ForEach([&](int* value) { sum += *value; });
        return sum == 10;
    }
};
VELK_SELF_TEST(CTest_Unique)

class CTest_UniqueTypedArray : public CSelfTest
{
public:
    bool Run() override
    {
        // These three objects live on the stack, so the array must let go of them without deleting
        // them; hence FALSE in each Remove and RemoveAll instead of DeleteAll.
        CTestObj ten(10);
        CTestObj twenty(20);
        CTestObj thirty(30);
        CUniqueTypedArray<CTestObj> array;
        array.Add(&ten);
        array.Add(&twenty);
        if (array.GetSize() != 2 || !array.Contains(&ten) || !array.Contains(&twenty))
            return false;
        array.Add(&ten);
        if (array.GetSize() != 2 || array.Contains(&thirty))
            return false;
        // The order is now ten, thirty, twenty. Taking out twenty and then the element at index 0,
        // which is ten, leaves thirty alone, so the sum below is 30.
        array.InsertAt(1, &thirty);
        if (array.GetSize() != 3 || array.GetAt(1) != &thirty)
            return false;
        if (!array.Remove(&twenty, FALSE) || array.GetSize() != 2 || array.Contains(&twenty))
            return false;
        array.Remove(array.GetAt(0), FALSE);
        if (array.GetSize() != 1 || array.GetAt(0) != &thirty)
            return false;
        int sum = 0;
        array.ForEach([&](CTestObj* object) { sum += object->m_Value; });
        if (sum != 30)
            return false;
        array.RemoveAll();
        if (array.GetSize() != 0)
            return false;
        // The only element now comes from the heap, as DeleteAll must not meet one of the stack
        // objects above.
        array.Add(new CTestObj(40));
        array.DeleteAll();
        return array.GetSize() == 0;
    }
};
VELK_SELF_TEST(CTest_UniqueTypedArray)

class CTest_IndexedContainer : public CSelfTest
{
public:
    bool Run() override
    {
        auto* one = new CTestObj(1);
        auto* two = new CTestObj(2);
        auto* three = new CTestObj(3);
        // Frees the three objects on every way out, early returns included. It is declared before
        // the container and so runs after the container is destroyed, while the wrappers' objects
        // still exist until then.
        CScopeGuard cleanup([&] {
            delete one;
            delete two;
            delete three;
        });
        // The function gives the key of a wrapper, the object it points to; Lookup finds the
        // wrapper by that key.
        CIndexedContainer<CTestObjContainer, CTestObj> container(
            [](CTestObjContainer* element) { return element->m_Object; });
        auto wrap = [&](CTestObj* object) {
            // The second wrap(one) finds the wrapper made by the first and makes no other, so
            // three calls leave two elements.
            if (!container.Lookup(object))
                container.Add(new CTestObjContainer(object));
        };
        wrap(one);
        wrap(two);
        wrap(one);
        if (container.GetSize() != 2)
            return false;
        // TRUE leaves the wrapper to the container to delete, as nothing else here holds it. The
        // object two itself lives on and can still be looked up below.
        if (!container.Remove(container.Lookup(two), TRUE))
            return false;
        // The size is tested first, so GetAt(0) is reached only while a wrapper is left; the last
        // Remove then empties the container.
        return container.GetSize() == 1 && container.GetAt(0)->m_Object == one && !container.Lookup(two) &&
               container.Remove(container.GetAt(0), TRUE);
    }
};
VELK_SELF_TEST(CTest_IndexedContainer)

class CTest_LIFO : public CSelfTest
{
public:
    bool Run() override
    {
        int values[] = {1, 2, 3, 4, 5};
        CLIFO<int> store;
        store.Push(&values[0]);
        if (store.Pop() != &values[0])
            return false;
        store.Push(&values[1]);
        if (store.Pop() != &values[1])
            return false;
        // Popping an empty store must give null each time and leave it usable for the pushes that
        // follow.
        if (store.Pop() || store.Pop())
            return false;
        store.Push(&values[2]);
        store.Push(&values[3]);
        store.Push(&values[4]);
        // The operands of && run from left to right, so the pops come in the order written and
        // must give 5, 4, 3.
        return store.Pop() == &values[4] && store.Pop() == &values[3] && store.Pop() == &values[2];
    }
};
VELK_SELF_TEST(CTest_LIFO)

class CTest_Stack : public CSelfTest
{
public:
    bool Run() override
    {
        int values[] = {1, 2, 3, 4, 5};
        CStack<int> stack;
        stack.Push(&values[0]);
        if (stack.Pop() != &values[0])
            return false;
        stack.Push(&values[1]);
        if (stack.Pop() != &values[1])
            return false;
        if (stack.Pop())
            return false;
        stack.Push(&values[2]);
        // With a single element there is nothing to exchange, and Swap must leave it where it is.
        stack.Swap();
        if (stack.Pop() != &values[2])
            return false;
        stack.Push(&values[3]);
        stack.Push(&values[4]);
        // Swap exchanges the two top elements: 4 was pushed before 5, yet 4 now comes out first.
        stack.Swap();
        return stack.Pop() == &values[3] && stack.Pop() == &values[4];
    }
};
VELK_SELF_TEST(CTest_Stack)
