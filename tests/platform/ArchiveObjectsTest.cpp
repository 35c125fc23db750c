/*
 * Checks the object format of CArchive byte for byte and who owns the objects it reads. Classes
 * and objects share one numbering from 1 in order of first appearance: a new class is written by
 * name, a known class by its index with the top bit set, a repeated object by its index alone, and
 * null as 0. The small classes below supply payloads, nested pointers, schemas and a count of
 * living instances. A new object returned by ReadObject goes to the caller, while those made for
 * an array can be taken or given back while the archive exists.
 */
#include "ArchiveBytes.h"
#include "ArchiveStack.h"

#include "platform/CObArray.h"
#include "platform/CObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

// Serialisable classes live at namespace scope, as the reading operator of each is a free function.
class CArchiveItem : public CObject
{
    DECLARE_SERIAL(CArchiveItem)
public:
    explicit CArchiveItem(int value = 0) : m_value(value) {}
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring())
            archive << m_value;
        else
            archive >> m_value;
    }
    int m_value;
};

// Owns the item it points to and deletes it in the destructor. A test that also lists the item
// elsewhere must therefore free it through the holder only, or detach it first by setting m_item
// to null.
class CArchiveHolder : public CObject
{
    DECLARE_SERIAL(CArchiveHolder)
public:
    ~CArchiveHolder() override { delete m_item; }
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring()) {
            archive << m_item;
            return;
        }
        m_item = nullptr;
        archive >> m_item;
    }
    CArchiveItem* m_item = nullptr;
};

class CArchiveVersioned : public CObject
{
    DECLARE_SERIAL(CArchiveVersioned)
public:
    void Serialize(CArchive& archive) override
    {
        if (archive.IsLoading())
            m_schemaRead = archive.GetObjectSchema();
    }
    UINT m_schemaRead = 0;
};

// Can be created by name but not serialised, which makes it the class that both reader and writer
// have to refuse.
class CArchiveNotStored : public CObject
{
    DECLARE_DYNCREATE(CArchiveNotStored)
};

// Counts its instances alive, so that a test tells a load freed everything it made.
class CArchiveCounted : public CObject
{
    DECLARE_SERIAL(CArchiveCounted)
public:
    CArchiveCounted() { ++s_alive; }
    ~CArchiveCounted() override { --s_alive; }
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring())
            archive << m_value;
        else
            archive >> m_value;
    }
    int m_value = 0;
    // Shared by all instances, those of CArchiveOwner included, since the constructor and
    // destructor here run for derived objects too. Tests compare it with a value noted earlier.
    static inline int s_alive = 0;
};

// Owns the one object it reads, unless that is a back reference.
class CArchiveOwner : public CArchiveCounted
{
    DECLARE_SERIAL(CArchiveOwner)
public:
    ~CArchiveOwner() override { delete m_owned; }
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring()) {
            archive << m_owned;
            return;
        }
        // A back reference has its owner elsewhere, so only a newly made object is kept; otherwise
        // two destructors would delete the same object. The base class's Serialize is not called,
        // so m_value does not reach the archive.
        bool isNew = false;
        CObject* object = archive.ReadObject(nullptr, &isNew);
        m_owned = isNew ? object : nullptr;
    }
    CObject* m_owned = nullptr;
};

// The last argument is the schema number that goes into the new-class tag, so CArchiveItem's 2
// appears as 0200 in kItemClassTag. With VERSIONABLE_SCHEMA set, CArchiveVersioned writes 3 but
// loads other numbers as well.
IMPLEMENT_SERIAL(CArchiveItem, CObject, 2)
IMPLEMENT_SERIAL(CArchiveCounted, CObject, 1)
IMPLEMENT_SERIAL(CArchiveOwner, CArchiveCounted, 1)
IMPLEMENT_SERIAL(CArchiveHolder, CObject, 1)
IMPLEMENT_SERIAL(CArchiveVersioned, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_DYNCREATE(CArchiveNotStored, CObject)

namespace {

// "CArchiveItem" as it stands in a new-class tag.
const char* const kItemClassTag = "FFFF 0200 0C00 43417263686976654974656D";

// Reads a single object and turns the exception into its cause; none means that the read went
// through. The object is deleted at once, so the caller has nothing to free.
CArchiveException::Cause LoadCause(const QByteArray& bytes, const CRuntimeClass* requested = nullptr)
{
    try {
        LoadBytes(bytes, [&](CArchive& archive) { delete archive.ReadObject(requested); });
    } catch (const CArchiveException& error) {
        return error.m_cause;
    }
    return CArchiveException::none;
}

} // namespace

TEST(ArchiveObjectsTest, RuntimeClassesKnowNamesBasesAndFactories)
{
    CArchiveItem item;
    EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CArchiveItem)));
    EXPECT_FALSE(item.IsKindOf(RUNTIME_CLASS(CArchiveHolder)));
    EXPECT_STREQ(item.GetRuntimeClass()->m_lpszClassName, "CArchiveItem");
    EXPECT_EQ(CRuntimeClass::FromName("CArchiveItem"), RUNTIME_CLASS(CArchiveItem));
    EXPECT_EQ(CRuntimeClass::FromName(CString("CObArray")), RUNTIME_CLASS(CObArray));
    EXPECT_EQ(CRuntimeClass::FromName("CNichtVorhanden"), nullptr);
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CArchiveItem"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CArchiveItem)));
    EXPECT_TRUE(RUNTIME_CLASS(CArchiveNotStored)->m_pfnCreateObject);
    EXPECT_FALSE(RUNTIME_CLASS(CArchiveNotStored)->IsSerializable());
}

TEST(ArchiveObjectsTest, ClassTagsBackReferencesAndNull)
{
    CArchiveItem first(7);
    CArchiveItem second(8);
    const QByteArray bytes = StoredBytes(
        [&](CArchive& archive) { archive << &first << &second << &first << static_cast<CObject*>(nullptr); });
    // Class index 1, first object 2, second object 3.
    const QByteArray expected = HexBytes(kItemClassTag) + HexBytes("07000000  0180 08000000  0200  0000");
    // Traced: first gets the full class tag and its value 7; second needs only 0180, the word
    // 0x8001 for class 1, and its 8; the repeat of first is 0200, its index; null is 0000. Words
    // are stored lowest byte first.
    EXPECT_EQ(Hex(bytes), Hex(expected));

    LoadBytes(bytes, [](CArchive& archive) {
        CArchiveItem* a = nullptr;
        CArchiveItem* b = nullptr;
        CArchiveItem* again = nullptr;
        CObject* none = &*std::make_unique<CArchiveItem>();
        archive >> a >> b >> again >> none;
        std::unique_ptr<CArchiveItem> ownA(a);
        std::unique_ptr<CArchiveItem> ownB(b);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->m_value, 7);
        EXPECT_EQ(b->m_value, 8);
        EXPECT_EQ(again, a);
        EXPECT_EQ(none, nullptr);
    });
}

TEST(ArchiveObjectsTest, ObjectArrayIsClassCObArrayWithSchemaZero)
{
    CArchiveItem item(5);
    CObArray list;
    list.Add(&item);
    list.Add(nullptr);
    list.Add(&item);
    const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << &list; });
    // The array's tag holds schema 0, name length 8 and the name, then comes the count 3 as two
    // bytes. The array's class is 1, the array 2, the item's class 3 and the item 4, so the third
    // element is the back reference 0400.
    const QByteArray expected = HexBytes("FFFF 0000 0800 434F624172726179  0300") + HexBytes(kItemClassTag) +
                                HexBytes("05000000  0000  0400");
    EXPECT_EQ(Hex(bytes), Hex(expected));

    LoadBytes(bytes, [](CArchive& archive) {
        CObArray* read = nullptr;
        archive >> read;
        std::unique_ptr<CObArray> own(read);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->GetSize(), 3);
        EXPECT_EQ(read->GetAt(1), nullptr);
        EXPECT_EQ(read->GetAt(0), read->GetAt(2));
        EXPECT_EQ(static_cast<CArchiveItem*>(read->GetAt(0))->m_value, 5);
        delete read->GetAt(0);
    });
}

TEST(ArchiveObjectsTest, IndicesFrom0x7FFFOnUseTheBigTag)
{
    // Class index 1, objects 2 .. 0x7FFF + 1: the last of them and the next class need the big forms.
    const int count = 0x7FFF;
    std::vector<std::unique_ptr<CArchiveItem>> items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::make_unique<CArchiveItem>(i));
    CArchiveHolder holder;
    CArchiveHolder otherHolder;
    const QByteArray bytes = StoredBytes([&](CArchive& archive) {
        for (const auto& item : items)
            archive << item.get();
        archive << items[0x7FFD].get() << items[0x7FFE].get() << &holder << &otherHolder;
    });
    // items[0x7FFD] has index 0x7FFF, items[0x7FFE] 0x8000; holder's class 0x8001, holder 0x8002.
    const qsizetype tail = 6 + 6 + (6 + 14 + 2) + (6 + 2);
    // 0x7FFF is the mark of a big tag, so an index of that value or above no longer fits a word:
    // FF7F is followed by the index in four bytes. 0x7FFF itself becomes FF7F FF7F0000. For a
    // class the top bit of the four bytes is set, so class 0x8001 becomes 0x80008001, stored as
    // 01800080.
    const QByteArray expectedTail = HexBytes("FF7F FF7F0000  FF7F 00800000  FFFF 0100 0E00") +
                                    QByteArray("CArchiveHolder") + HexBytes("0000") +
                                    HexBytes("FF7F 01800080  0000");
    ASSERT_EQ(expectedTail.size(), tail);
    EXPECT_EQ(Hex(bytes.right(tail)), Hex(expectedTail));

    LoadBytes(bytes, [&](CArchive& archive) {
        // Position i holds index i + 2. The vector frees the items, so the two back references
        // read afterwards need no owner of their own.
        std::vector<std::unique_ptr<CObject>> read;
        for (int i = 0; i < count; ++i) {
            CObject* object = nullptr;
            archive >> object;
            read.emplace_back(object);
        }
        CObject* backFirst = nullptr;
        CObject* backSecond = nullptr;
        CArchiveHolder* a = nullptr;
        CArchiveHolder* b = nullptr;
        archive >> backFirst >> backSecond >> a >> b;
        std::unique_ptr<CArchiveHolder> ownA(a);
        std::unique_ptr<CArchiveHolder> ownB(b);
        EXPECT_EQ(backFirst, read[0x7FFD].get());
        EXPECT_EQ(backSecond, read[0x7FFE].get());
        EXPECT_EQ(static_cast<CArchiveItem*>(read[0x7FFE].get())->m_value, 0x7FFE);
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
    });
}

TEST(ArchiveObjectsTest, ReaderRefusesWhatItCannotUse)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const CRuntimeClass* requested;
        CArchiveException::Cause cause;
    };
    // Some rows traced: 0500 asks for object 5 and 0380 for class 3 in an archive that has read
    // nothing; FF7F 10000080 is the big form of class 16. Schema 0300 meets a class registered
    // with 2, and the name length 0010 is 0x1000, that is 4096 characters.
    const Case cases[] = {
        {"unknown class", HexBytes("FFFF 0100 0500") + "CNein", nullptr, CArchiveException::badClass},
        {"class without factory", HexBytes("FFFF 0000 0700") + "CObject", nullptr,
         CArchiveException::badClass},
        {"not serialisable", HexBytes("FFFF FFFF 1100") + "CArchiveNotStored", nullptr,
         CArchiveException::badClass},
        {"other schema", HexBytes("FFFF 0300 0C00") + "CArchiveItem" + HexBytes("01000000"), nullptr,
         CArchiveException::badSchema},
        {"wrong class asked for", HexBytes(kItemClassTag) + HexBytes("01000000"),
         RUNTIME_CLASS(CArchiveHolder), CArchiveException::badClass},
        {"object index not yet read", HexBytes("0500"), nullptr, CArchiveException::badIndex},
        {"class index not yet read", HexBytes("0380"), nullptr, CArchiveException::badIndex},
        {"class index naming an object", HexBytes(kItemClassTag) + HexBytes("01000000") + HexBytes("0280"),
         nullptr, CArchiveException::badIndex},
        {"big class index", HexBytes("FF7F 10000080"), nullptr, CArchiveException::badIndex},
        {"class name too long", HexBytes("FFFF 0100 0010") + QByteArray(0x1000, 'C'), nullptr,
         CArchiveException::badClass},
        {"empty", QByteArray(), nullptr, CArchiveException::endOfFile},
    };
    for (const Case& row : cases) {
        // LoadCause reads one object only, but this row fails at its second: class 1 and object 2
        // are in place by then, and 0280 asks for class 2. Only the type of the exception is
        // checked for it.
        if (QByteArray(row.what) == "class index naming an object") {
            // The first object reads fine; the second tag then names that object as a class.
            EXPECT_THROW(LoadBytes(row.bytes,
                                   [](CArchive& archive) {
                                       std::unique_ptr<CObject> first(archive.ReadObject(nullptr));
                                       delete archive.ReadObject(nullptr);
                                   }),
                         CArchiveException)
                << row.what;
            continue;
        }
        EXPECT_EQ(LoadCause(row.bytes, row.requested), row.cause) << row.what;
    }
}

TEST(ArchiveObjectsTest, VersionableClassReadsAnyStoredSchema)
{
    // Schema 1 is stored here while the class is registered with 3; the object must still load and
    // see the stored number, not its own.
    const QByteArray bytes = HexBytes("FFFF 0100 1100") + "CArchiveVersioned";
    LoadBytes(bytes, [](CArchive& archive) {
        std::unique_ptr<CObject> object(archive.ReadObject(RUNTIME_CLASS(CArchiveVersioned)));
        ASSERT_TRUE(object);
        EXPECT_EQ(static_cast<CArchiveVersioned*>(object.get())->m_schemaRead, 1u);
    });
    CArchiveVersioned versioned;
    const QByteArray written = StoredBytes([&](CArchive& archive) { archive << &versioned; });
    EXPECT_EQ(Hex(written.left(4)), Hex(HexBytes("FFFF 0300")));
}

TEST(ArchiveObjectsTest, WritingAClassThatIsNotSerialisableIsRefused)
{
    CArchiveNotStored object;
    EXPECT_THROW(StoredBytes([&](CArchive& archive) { archive << &object; }), CArchiveException);
}

TEST(ArchiveObjectsTest, EveryTruncationOfAnArchiveRaisesAnArchiveError)
{
    CArchiveHolder holder;
    holder.m_item = new CArchiveItem(42);
    CArchiveItem loose(3);
    CObArray list;
    list.Add(&holder);
    list.Add(&loose);
    // The item is already stored inside the holder by now, so this element is written as a back
    // reference. The string after the list makes some cuts fall behind a complete array.
    list.Add(holder.m_item);
    const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << &list << CString("Ende"); });

    for (qsizetype length = 0; length < bytes.size(); ++length) {
        bool raised = false;
        try {
            LoadBytes(bytes.left(length), [](CArchive& archive) {
                CObArray* read = nullptr;
                archive >> read;
                std::unique_ptr<CObArray> own(read);
                // The holder owns the third element.
                delete read->GetAt(0);
                delete read->GetAt(1);
                CString text;
                archive >> text;
            });
        } catch (const CArchiveException& error) {
            raised = true;
            EXPECT_EQ(error.m_cause, CArchiveException::endOfFile) << length;
        }
        // Checked outside the try block, so that a shortened archive that loads without an
        // exception also fails the test.
        EXPECT_TRUE(raised) << length;
    }
}

TEST(ArchiveObjectsTest, CorruptedBytesGiveArchiveErrorsOrValuesNeverACrash)
{
    CArchiveHolder holder;
    holder.m_item = new CArchiveItem(42);
    CObArray list;
    list.Add(&holder);
    list.Add(holder.m_item);
    const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << &list; });
    for (qsizetype position = 0; position < bytes.size(); ++position) {
        // Each byte in turn is replaced by these four values, which can turn a tag into null, a
        // big tag or a class reference. Either a load or a CArchiveException is accepted.
        for (const char value : {'\x00', '\x7F', '\x80', '\xFF'}) {
            QByteArray corrupted = bytes;
            corrupted[position] = value;
            try {
                LoadBytes(corrupted, [](CArchive& archive) {
                    CObject* read = archive.ReadObject(nullptr);
                    auto* array = dynamic_cast<CObArray*>(read);
                    // Corruption can also yield null or an object of another class; one delete is
                    // enough for it, as a holder frees its own item.
                    if (!array) {
                        delete read;
                        return;
                    }
                    // Corrupted references may name any object more than once: each is freed once.
                    std::set<CObject*> objects;
                    for (CObject* element : *array) {
                        if (auto* holder = dynamic_cast<CArchiveHolder*>(element)) {
                            // Each holder gives up its item before anything is deleted, since its
                            // destructor would otherwise free an item that the set frees too. A
                            // holder listed twice adds null the second time, which is erased
                            // below.
                            objects.insert(holder->m_item);
                            holder->m_item = nullptr;
                        }
                    }
                    for (CObject* element : *array)
                        objects.insert(element);
                    // The array joins the set instead of being deleted by itself, because a
                    // corrupted element may refer back to the array.
                    objects.insert(array);
                    objects.erase(nullptr);
                    for (CObject* object : objects)
                        delete object;
                });
            } catch (const CArchiveException&) {
            }
        }
    }
    SUCCEED();
}

TEST(ArchiveObjectsTest, ReadObjectTellsANewObjectFromABackReferenceAndNull)
{
    CArchiveItem item(4);
    const QByteArray bytes =
        StoredBytes([&](CArchive& archive) { archive << &item << &item << static_cast<CObject*>(nullptr); });
    LoadBytes(bytes, [](CArchive& archive) {
        bool isNew = false;
        std::unique_ptr<CObject> first(archive.ReadObject(nullptr, &isNew));
        EXPECT_TRUE(isNew);
        EXPECT_EQ(archive.ReadObject(nullptr, &isNew), first.get());
        EXPECT_FALSE(isNew);
        // Set to true so that the false below must come from the null read and not from the call
        // before.
        isNew = true;
        EXPECT_EQ(archive.ReadObject(nullptr, &isNew), nullptr);
        EXPECT_FALSE(isNew);
    });
}

TEST(ArchiveObjectsTest, ElementsMadeForAnArrayBelongToItsReaderOnlyWhenItTakesThem)
{
    const int alive = CArchiveCounted::s_alive;
    {
        CArchiveCounted first;
        CArchiveCounted second;
        CObArray inner;
        inner.Add(&first);
        CObArray list;
        list.Add(&first);
        list.Add(&second);
        list.Add(&inner);
        const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << &list; });
        std::unique_ptr<CObject> taken;
        LoadBytes(bytes, [&](CArchive& archive) {
            std::unique_ptr<CObArray> read(
                static_cast<CObArray*>(archive.ReadObject(RUNTIME_CLASS(CObArray))));
            ASSERT_EQ(read->GetSize(), 3);
            auto* readInner = static_cast<CObArray*>(read->GetAt(2));
            ASSERT_EQ(readInner->GetAt(0), read->GetAt(0));
            // Three refusals: the array was returned by ReadObject and is the caller's already,
            // first was never read from this archive, and null is no object.
            EXPECT_FALSE(archive.CanTakeObject(read.get()));
            EXPECT_FALSE(archive.CanTakeObject(&first));
            EXPECT_FALSE(archive.CanTakeObject(nullptr));
            EXPECT_TRUE(archive.CanTakeObject(read->GetAt(0)));
            EXPECT_TRUE(archive.TakeObject(read->GetAt(0)));
            // TakeObject moved the duty to delete from the archive to the caller; taken lives
            // outside the lambda so that the element outlasts the archive.
            taken.reset(read->GetAt(0));
            // Taken once; the back reference in the inner array is the same object.
            EXPECT_FALSE(archive.TakeObject(read->GetAt(0)));
            EXPECT_TRUE(archive.DiscardObject(read->GetAt(1)));
            EXPECT_FALSE(archive.CanTakeObject(read->GetAt(1)));
            EXPECT_TRUE(archive.DiscardObject(readInner));
            // Two stored objects and two loaded ones: DiscardObject only hands an object back, and
            // its deletion waits until the archive ends.
            EXPECT_EQ(CArchiveCounted::s_alive, alive + 2 + 2);
        });
        // The archive freed what was given back; the taken element stays.
        EXPECT_EQ(CArchiveCounted::s_alive, alive + 2 + 1);
    }
    EXPECT_EQ(CArchiveCounted::s_alive, alive);
}

// Which elements of a list its reader may take does not depend on the order it asks in, nor on what
// stands between them: objects read before the list, a back reference into a list inside it, an element
// named twice, and an element holding many objects of its own.
TEST(ArchiveObjectsTest, ElementsOfAListAreTakenAsTheRulesSayInAnyOrder)
{
    const int alive = CArchiveCounted::s_alive;
    {
        CArchiveCounted before;
        CArchiveCounted first;
        CArchiveCounted last;
        CArchiveCounted inInner;
        CObArray inner;
        inner.Add(&inInner);
        std::vector<std::unique_ptr<CArchiveCounted>> many;
        CObArray big;
        for (int i = 0; i < 600; ++i) {
            many.push_back(std::make_unique<CArchiveCounted>());
            big.Add(many.back().get());
        }
        CObArray list;
        for (CObject* element : {static_cast<CObject*>(&first), static_cast<CObject*>(&before),
                                 static_cast<CObject*>(&inner), static_cast<CObject*>(&inInner),
                                 static_cast<CObject*>(&first), static_cast<CObject*>(&big),
                                 static_cast<CObject*>(&last)})
            list.Add(element);
        // before is stored ahead of the list, so its element is a back reference to an object that
        // readBefore will own; inInner first appears inside inner, so its place in the list is a
        // back reference as well. That is why positions 1 and 3 cannot be taken.
        const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << &before << &list; });
        // Per element: whether the reader may take it.
        const std::vector<bool> takeable = {true, false, true, false, true, true, true};
        // 604 above alive: before, first, last, inInner and the 600 in many. After each load the
        // count must be this plus the elements still taken.
        const int stored = CArchiveCounted::s_alive;
        for (const bool reversed : {false, true}) {
            std::vector<int> order;
            for (int i = 0; i < static_cast<int>(takeable.size()); ++i)
                order.push_back(reversed ? static_cast<int>(takeable.size()) - 1 - i : i);
            std::vector<std::unique_ptr<CObject>> taken;
            LoadBytes(bytes, [&](CArchive& archive) {
                std::unique_ptr<CObject> readBefore(archive.ReadObject(nullptr));
                std::unique_ptr<CObArray> read(static_cast<CObArray*>(archive.ReadObject(RUNTIME_CLASS(CObArray))));
                ASSERT_EQ(read->GetSize(), static_cast<int>(takeable.size()));
                ASSERT_EQ(read->GetAt(1), readBefore.get());
                // Asking changes nothing: both mentions of first, at 0 and 4, answer true because
                // nothing has been taken yet.
                for (const int i : order)
                    EXPECT_EQ(archive.CanTakeObject(read->GetAt(i)), takeable[i]) << i << " " << reversed;
                std::set<CObject*> given;
                for (const int i : order) {
                    CObject* element = read->GetAt(i);
                    // Whichever mention of first comes earlier in this order gets the object, and
                    // the later one must be refused.
                    const bool again = given.count(element) > 0;
                    given.insert(element);
                    if (element->IsKindOf(RUNTIME_CLASS(CObArray))) {
                        EXPECT_EQ(archive.DiscardObject(element), takeable[i] && !again) << i << " " << reversed;
                    } else if (archive.TakeObject(element)) {
                        EXPECT_TRUE(takeable[i] && !again) << i << " " << reversed;
                        taken.emplace_back(element);
                    } else {
                        EXPECT_FALSE(takeable[i] && !again) << i << " " << reversed;
                    }
                    EXPECT_FALSE(archive.CanTakeObject(element)) << i << " " << reversed;
                }
                EXPECT_EQ(taken.size(), 2u);
                // Once discarded, inner no longer counts as held, while inInner, which nobody
                // took, stays with the archive.
                EXPECT_FALSE(archive.IsHeldObject(read->GetAt(2)));
                EXPECT_TRUE(archive.IsHeldObject(read->GetAt(3)));
            });
            // The lists given back went with their elements; the taken ones stay with their reader.
            EXPECT_EQ(CArchiveCounted::s_alive, stored + 2) << reversed;
        }
    }
    EXPECT_EQ(CArchiveCounted::s_alive, alive);
}

// An array given back takes with it the elements made for it that nobody took, also those of an array
// inside it.
TEST(ArchiveObjectsTest, ElementsOfAnArrayGivenBackGoWithItWhenTheArchiveEnds)
{
    const int alive = CArchiveCounted::s_alive;
    {
        CArchiveCounted first;
        CArchiveCounted second;
        CArchiveCounted third;
        CObArray deepest;
        deepest.Add(&third);
        CObArray inner;
        inner.Add(&first);
        inner.Add(&second);
        inner.Add(&deepest);
        CObArray list;
        list.Add(&inner);
        const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << &list; });
        LoadBytes(bytes, [&](CArchive& archive) {
            std::unique_ptr<CObArray> read(static_cast<CObArray*>(archive.ReadObject(RUNTIME_CLASS(CObArray))));
            ASSERT_EQ(read->GetSize(), 1);
            auto* readInner = static_cast<CObArray*>(read->GetAt(0));
            ASSERT_TRUE(archive.TakeObject(readInner));
            EXPECT_TRUE(archive.DiscardObject(readInner));
            // Three originals and three loaded objects, all alive: giving inner back deletes none
            // of its elements yet.
            EXPECT_EQ(CArchiveCounted::s_alive, alive + 3 + 3);
        });
        // Only readInner was handed back, yet the loaded first, second and third all go, the last
        // from two levels down.
        EXPECT_EQ(CArchiveCounted::s_alive, alive + 3);
    }
    EXPECT_EQ(CArchiveCounted::s_alive, alive);
}

TEST(ArchiveObjectsTest, AFailedReadFreesEverythingItMadeOnce)
{
    CArchiveCounted loose;
    auto* ownedItem = new CArchiveCounted;
    CArchiveOwner owner;
    owner.m_owned = ownedItem;
    CObArray inner;
    inner.Add(&loose);
    inner.Add(&owner);
    // Each object is written in full once and is a back reference afterwards: owner brings its
    // item, inner brings loose and names owner again, and the last two elements only repeat the
    // item and loose.
    CObArray list;
    list.Add(&owner);
    list.Add(&inner);
    list.Add(ownedItem);
    list.Add(&loose);
    const QByteArray bytes = StoredBytes([&](CArchive& archive) { archive << &list << &loose; });
    const int alive = CArchiveCounted::s_alive;
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(LoadBytes(bytes.left(length),
                               [](CArchive& archive) {
                                   // A cut inside the list makes this read throw, and the archive
                                   // frees what was made. Only the last two lengths, which cut the
                                   // final two-byte tag, get beyond this line with a complete
                                   // list.
                                   std::unique_ptr<CObject> read(archive.ReadObject(nullptr));
                                   auto* array = static_cast<CObArray*>(read.get());
                                   // The owner owns its item; the rest belongs to the caller.
                                   delete array->GetAt(0);
                                   // loose is reached through inner, so it has to go before inner
                                   // does. Elements 2 and 3 repeat objects deleted here and are
                                   // left alone.
                                   delete static_cast<CObArray*>(array->GetAt(1))->GetAt(0);
                                   delete array->GetAt(1);
                                   // The final tag is cut short, so this read throws after the
                                   // manual cleanup, and the unique_ptr then frees the outer
                                   // array.
                                   CObject* again = archive.ReadObject(nullptr);
                                   EXPECT_EQ(again, array->GetAt(3));
                               }),
                     CArchiveException)
            << length;
        // A higher count would mean a leak, a lower one an object deleted twice.
        EXPECT_EQ(CArchiveCounted::s_alive, alive) << length;
    }
}

TEST(ArchiveObjectsTest, ObjectsNestedDeeperThanTheLimitAreRefused)
{
    // Arrays inside arrays, each the one element of the one around it.
    auto nested = [](size_t depth) {
        // Depth 1 is the class tag followed by the count 0000. Every further level puts 0100 0180
        // in between, a count of one and an element of class 1, so depth 3 has it twice before the
        // final 0000.
        QByteArray bytes = HexBytes("FFFF 0000 0800") + "CObArray";
        for (size_t level = 1; level < depth; ++level)
            bytes += HexBytes("0100 0180");
        return bytes + HexBytes("0000");
    };
    auto freeNested = [](CObject* object) {
        // Walks down in a loop and fetches the inner array before deleting the one around it. It
        // handles chains of single elements only, as further elements would be lost.
        while (auto* array = static_cast<CObArray*>(object)) {
            object = array->GetSize() ? array->GetAt(0) : nullptr;
            delete array;
        }
    };
    RunWithProgramStack([&] {
        LoadBytes(nested(CArchive::kMaxObjectDepth), [&](CArchive& archive) {
            CObject* read = archive.ReadObject(nullptr);
            EXPECT_NE(read, nullptr);
            freeNested(read);
        });
        // Starts as none, so a load that goes through at one level over the limit fails the
        // comparison; at exactly kMaxObjectDepth the load above must work.
        CArchiveException::Cause cause = CArchiveException::none;
        try {
            LoadBytes(nested(CArchive::kMaxObjectDepth + 1),
                      [&](CArchive& archive) { freeNested(archive.ReadObject(nullptr)); });
        } catch (const CArchiveException& error) {
            cause = error.m_cause;
        }
        EXPECT_EQ(cause, CArchiveException::badIndex);
    });
}

// An empty array that its reader would give back at once may be passed over: it still takes its index,
// so that the objects after it and a back reference to it read as they would have.
TEST(ArchiveObjectsTest, AnEmptyArrayPassedOverKeepsItsIndexAndIsMadeWhenNamedAgain)
{
    CObArray first;
    CObArray empty;
    CArchiveItem item(9);
    CObArray full;
    full.Add(&item);
    // Indices: CObArray 1, first 2, empty 3, CArchiveItem 4, item 5, full 6. The second empty is
    // the back reference 0300, and the element of full is 0500.
    const QByteArray bytes = StoredBytes([&](CArchive& archive) {
        archive << &first << &empty << &item << &empty << &full << static_cast<CObject*>(nullptr);
    });
    LoadBytes(bytes, [](CArchive& archive) {
        // The class appears for the first time: the array is read as usual.
        EXPECT_FALSE(archive.SkipEmptyArray(RUNTIME_CLASS(CObArray)));
        std::unique_ptr<CObject> readFirst(archive.ReadObject(RUNTIME_CLASS(CObArray)));
        ASSERT_TRUE(readFirst);
        // Of another class than asked for: left as it stands.
        EXPECT_FALSE(archive.SkipEmptyArray(RUNTIME_CLASS(CArchiveItem)));
        // Passes over the tag and the count and uses up index 3, so item still becomes 5 in the
        // reads that follow.
        EXPECT_TRUE(archive.SkipEmptyArray(RUNTIME_CLASS(CObArray)));
        std::unique_ptr<CObject> readItem(archive.ReadObject(RUNTIME_CLASS(CArchiveItem)));
        ASSERT_TRUE(readItem);
        EXPECT_EQ(static_cast<CArchiveItem*>(readItem.get())->m_value, 9);
        // Named again: an empty array that the archive holds, as the one given back would be.
        bool isNew = true;
        // The skip returned no object for index 3, so the archive has to supply one here. It
        // reports it as not new and does not let it be taken, so again gets no owner in this test.
        auto* again = static_cast<CObArray*>(archive.ReadObject(RUNTIME_CLASS(CObArray), &isNew));
        ASSERT_TRUE(again);
        EXPECT_FALSE(isNew);
        EXPECT_EQ(again->GetSize(), 0);
        EXPECT_FALSE(archive.CanTakeObject(again));
        // An array with elements and the null object are not passed over.
        EXPECT_FALSE(archive.SkipEmptyArray(RUNTIME_CLASS(CObArray)));
        std::unique_ptr<CObArray> readFull(static_cast<CObArray*>(archive.ReadObject(RUNTIME_CLASS(CObArray))));
        ASSERT_TRUE(readFull);
        ASSERT_EQ(readFull->GetSize(), 1);
        // Holds only if the passed-over array kept its index; otherwise 5 would not name the item.
        EXPECT_EQ(readFull->GetAt(0), readItem.get());
        // A refusal consumes nothing, so the ReadObject that follows still finds the null tag.
        EXPECT_FALSE(archive.SkipEmptyArray(RUNTIME_CLASS(CObArray)));
        EXPECT_EQ(archive.ReadObject(nullptr), nullptr);
    });
}
