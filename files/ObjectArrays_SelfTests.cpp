// Built-in self tests of element access, the index array and the sorting family.

#include "files/CIndexArray.h"
#include "files/ObArrayAccess.h"
#include "files/SortObArray.h"
#include "text/CSelfTest.h"
#include "text/LineListText.h"

#include <memory>
#include <vector>

namespace {

class CArrayItem : public CObject
{
    // The run-time class that FirstItem and ItemAt compare through IsKindOf comes from this macro
    // and its IMPLEMENT_DYNAMIC counterpart.
    DECLARE_DYNAMIC(CArrayItem)
public:
    explicit CArrayItem(const CString& text) : m_Text(text) {}
    CString m_Text;
};
IMPLEMENT_DYNAMIC(CArrayItem, CObject)

class CTestObject : public CObject
{
    DECLARE_DYNAMIC(CTestObject)
public:
    explicit CTestObject(const CString& name) : m_Name(name) {}
    CString m_Name;
};
IMPLEMENT_DYNAMIC(CTestObject, CObject)

class CIndexArrayTestObject : public CObject
{
    DECLARE_DYNAMIC(CIndexArrayTestObject)
public:
    CIndexArrayTestObject(const CString& surname, const CString& firstName)
        : m_Surname(surname), m_FirstName(firstName)
    {
    }
    virtual CString GetSurname() const { return m_Surname; }
    virtual void SetSurname(const CString& surname) { m_Surname = surname; }
    virtual CString GetFirstName() const { return m_FirstName; }
    virtual void SetFirstName(const CString& firstName) { m_FirstName = firstName; }
    // The surname part stands in front, so the index orders by surname and can be searched with
    // the beginning of one.
    CString GetIndexKey() const { return IndexKeyStr(m_Surname, 30) + IndexKeyStr(m_FirstName, 30); }

private:
    CString m_Surname;
    CString m_FirstName;
};
IMPLEMENT_DYNAMIC(CIndexArrayTestObject, CObject)

int CompareNames(CTestObject* a, CTestObject* b)
{
    // The sign of the result gives the order. All four sorting tests compare through this
    // function, so they must arrive at the same sequence.
    return a->m_Name.Compare(b->m_Name);
}

// The objects "C", "F", "D", "A", "E", "B" in this order; the array does not own them.
class SortFixture
{
public:
    SortFixture()
    {
        for (const char* name : {"C", "F", "D", "A", "E", "B"})
            m_Objects.push_back(std::make_unique<CTestObject>(name));
    }
    // Hands out bare pointers, so the fixture has to outlive the array. The tests declare it
    // first, which destroys it last.
    void Fill(CObArray& array) const
    {
        for (const auto& object : m_Objects)
            array.Add(object.get());
    }
    // Joins the names in array order, so one comparison finds a wrong order as well as a lost or
    // doubled element: "CFDAEB" before sorting, "ABCDEF" after it. The cast is unchecked, so the
    // array may hold nothing but CTestObject elements, and no null.
    static CString Names(const CObArray& array)
    {
        CString names;
        for (CObject* element : array)
            names += static_cast<CTestObject*>(element)->m_Name;
        return names;
    }

private:
    std::vector<std::unique_ptr<CTestObject>> m_Objects;
};

} // namespace

// Checks by address and by content that FirstItem answers the very object that was added first,
// not an equal one.
class CTest_FirstItem : public CSelfTest
{
public:
    bool Run() override
    {
        CArrayItem first("Erster Eintrag");
        CArrayItem second("Zweiter Eintrag");
        CObArray array;
        array.Add(&first);
        array.Add(&second);
        CArrayItem* item = FirstItem<CArrayItem>(array);
        return item == &first && item->m_Text == "Erster Eintrag";
    }
};
VELK_SELF_TEST(CTest_FirstItem)

class CTest_ItemAt : public CSelfTest
{
public:
    bool Run() override
    {
        CArrayItem first("Erster Eintrag");
        CArrayItem second("Zweiter Eintrag");
        CObArray array;
        array.Add(&first);
        array.Add(&second);
        // Both valid positions are read before the checks, and each is tested for null before its
        // text is used.
        CArrayItem* atZero = ItemAt<CArrayItem>(array, 0);
        CArrayItem* atOne = ItemAt<CArrayItem>(array, 1);
        if (!atZero || atZero->m_Text != "Erster Eintrag")
            return false;
        if (!atOne || atOne->m_Text != "Zweiter Eintrag")
            return false;
        // Index 2 equals the size, so it is the first one past the end and has to give null.
        return ItemAt<CArrayItem>(array, 2) == nullptr;
    }
};
VELK_SELF_TEST(CTest_ItemAt)

class CTest_IndexArray : public CSelfTest
{
public:
    bool Run() override
    {
        // Added out of order: the "M" name, "T", the second "B" name, "O", the first "B" name, "Z".
        std::vector<std::unique_ptr<CIndexArrayTestObject>> objects;
        objects.push_back(std::make_unique<CIndexArrayTestObject>("Meier", "Anna"));
        objects.push_back(std::make_unique<CIndexArrayTestObject>("Theiß", "Tom"));
        objects.push_back(std::make_unique<CIndexArrayTestObject>("Böhm", "Berta"));
        objects.push_back(std::make_unique<CIndexArrayTestObject>("Otto", "Olaf"));
        objects.push_back(std::make_unique<CIndexArrayTestObject>("Bäcker", "Bernd"));
        objects.push_back(std::make_unique<CIndexArrayTestObject>("Zander", "Zoe"));
        CIndexArray<CIndexArrayTestObject> index;
        // The index is given bare pointers. The objects were declared before it and therefore
        // outlive it.
        for (const auto& object : objects)
            index.Add(object->GetIndexKey(), object.get());

        // The objects were added as numbers 0 to 5; in sorted order they must appear as 4, 2, 0,
        // 3, 1, 5, so adding alone does not give this sequence.
        const char* const expected[] = {"Bäcker", "Böhm", "Meier", "Otto", "Theiß", "Zander"};
        for (int i = 0; i < 6; ++i) {
            if (index.GetAt(i)->GetSurname() != expected[i]) {
                // Names the group of checks that did not hold, which the plain false of the other
                // tests here does not tell.
                m_FailureText = "Sorierung falsch";
                return false;
            }
        }
        // One letter is enough to land on the first surname that begins with it, with a key text
        // made for length 30 as well as for length 1: "Theiß" stands at 4 and "Zander" at 5.
        if (index.Find(IndexKeyStr("T", 30)).GetFirst() != 4 ||
            index.Find(IndexKeyStr("Z", 1)).GetFirst() != 5) {
            m_FailureText = "Find gescheitert";
            return false;
        }
        // Two surnames begin with "B", so the result must span more than one entry.
        const CIndexResult letterB = index.Find(IndexKeyStr("B", 1));
        if (letterB.GetFirst() != 0) {
            m_FailureText = "Find gescheitert";
            return false;
        }
        // GetLast is the index of the last hit and not a count: the hits lie at 0 and 1.
        if (letterB.GetLast() != 1) {
            m_FailureText = "Find.Count gescheitert";
            return false;
        }
        // No surname begins with "A". The expected position is still 0, in front of "Bäcker", so
        // GetFirst alone does not tell a hit from a miss.
        const CIndexResult letterA = index.Find(IndexKeyStr("A", 1));
        if (letterA.GetFirst() != 0) {
            m_FailureText = "Find gescheitert";
            return false;
        }
        // This is what separates the miss from the hit on "B", which also starts at 0.
        if (letterA.IsMatch()) {
            m_FailureText = "Find.Match gescheitert";
            return false;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_IndexArray)

class CTest_TestSortObArray : public CSelfTest
{
public:
    bool Run() override
    {
        SortFixture fixture;
        CObArray array;
        fixture.Fill(array);
        // The array is sorted in place through the pointer, so the same variable is read
        // afterwards.
        SortObArray<CTestObject>(&array, CompareNames);
        return SortFixture::Names(array) == "ABCDEF";
    }
};
VELK_SELF_TEST(CTest_TestSortObArray)

class CTest_TestSortString : public CSelfTest
{
public:
    bool Run() override
    {
        SortFixture fixture;
        CSortableObArray array;
        fixture.Fill(array);
        // The comparer of this array gets plain CObject pointers. The casts hold because Fill adds
        // nothing but CTestObject elements.
        array.Sort([](CObject* a, CObject* b) {
            return CompareNames(static_cast<CTestObject*>(a), static_cast<CTestObject*>(b));
        });
        return SortFixture::Names(array) == "ABCDEF";
    }
};
VELK_SELF_TEST(CTest_TestSortString)

class CTest_TestSortedArray : public CSelfTest
{
public:
    bool Run() override
    {
        SortFixture fixture;
        CSortedArray<CTestObject> array;
        fixture.Fill(array);
        // This array takes the typed comparer directly, so no casting lambda is needed.
        array.Sort(CompareNames);
        return SortFixture::Names(array) == "ABCDEF";
    }
};
VELK_SELF_TEST(CTest_TestSortedArray)

class CTest_TestQuickSort : public CSelfTest
{
public:
    bool Run() override
    {
        SortFixture fixture;
        CObArray array;
        fixture.Fill(array);
        // The comparer and the array are bound here; Sort is then told only the range to work on.
        CQuickSort<CTestObject> sorter(CompareNames, &array);
        // Arrays of no or one element are in order already and are skipped. The second argument is
        // the size, here 6, and not the last index 5.
        if (array.GetSize() > 1)
            sorter.Sort(0, array.GetSize());
        return SortFixture::Names(array) == "ABCDEF";
    }
};
VELK_SELF_TEST(CTest_TestQuickSort)
