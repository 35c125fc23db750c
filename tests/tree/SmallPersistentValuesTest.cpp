/*
 * Checks small value classes of the tree, above all that their stored bytes survive a load and a
 * store unchanged. LoadSerialized returns the number of bytes left unread, so 0 means that the
 * whole fixture was consumed, and SerializedBytes gives the form to compare with it. Unknown
 * schemas are made by patching the first byte of a good fixture. The remaining tests cover index
 * lookup, reset, the shared section counter and plain accessors.
 */
#include "tests/tree/FixtureBytes.h"
#include "tests/tree/MockTree.h"
#include "tree/CCollectTreeReference.h"
#include "tree/CIdArray.h"
#include "tree/CSektion.h"
#include "tree/CStructurpath.h"
#include "tree/CUserTimeStamp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

CIdArray Ids(std::initializer_list<DWORD> values)
{
    CIdArray ids;
    for (DWORD value : values)
        ids.Add(value);
    return ids;
}

// The count stops at the first difference or at the end of the shorter array: {1,2,3} against
// {1,2,4,5} gives 2, and {1,2} against {1,2,3} also gives 2. A null partner counts as no common
// prefix.
TEST(CIdArray, CommonPrefixLength)
{
    struct Case
    {
        std::initializer_list<DWORD> first;
        std::initializer_list<DWORD> second;
        int expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 4, 5}, 2}, {{1, 2}, {1, 2, 3}, 2}, {{}, {1}, 0}, {{1}, {}, 0}, {{7}, {8}, 0},
    };
    for (const Case& testCase : cases) {
        CIdArray first = Ids(testCase.first);
        CIdArray second = Ids(testCase.second);
        EXPECT_EQ(first.CommonPrefixLength(&second), testCase.expected);
    }
    CIdArray ids = Ids({1});
    EXPECT_EQ(ids.CommonPrefixLength(nullptr), 0);
}

TEST(CIdArray, StoresOnlyTheIds)
{
    const QByteArray fixture = FixtureBytes("idarray-three-ids.bin");
    CIdArray ids;
    EXPECT_EQ(LoadSerialized(ids, fixture), 0);
    ASSERT_EQ(ids.GetSize(), 3);
    // A value near the top of the DWORD range shows that ids come back unsigned and in full width.
    EXPECT_EQ(ids.GetAt(2), 0xFFFFFFFEu);
    // Comparing as hex makes a failure readable in the test output.
    EXPECT_EQ(SerializedBytes(ids).toHex(), fixture.toHex());
    std::unique_ptr<CIdArray> copy(ids.Clone());
    EXPECT_EQ(copy->CommonPrefixLength(&ids), 3);
}

TEST(CUserTimeStamp, FixtureRoundTripAndSilentStoreSchema)
{
    const QByteArray fixture = FixtureBytes("usertimestamp-schema1.bin");
    CUserTimeStamp stamp;
    EXPECT_EQ(LoadSerialized(stamp, fixture), 0);
    EXPECT_EQ(stamp.GetStamp(), 123456);
    EXPECT_EQ(SerializedBytes(stamp).toHex(), fixture.toHex());
    std::unique_ptr<CUserTimeStamp> copy(stamp.Clone());
    EXPECT_EQ(copy->GetStamp(), 123456);
    stamp.Reset();
    EXPECT_EQ(stamp.GetStamp(), 0);
    // A store schema the class does not write produces no bytes at all, not even the schema
    // number.
    stamp.SetStoreSchema(2);
    EXPECT_TRUE(SerializedBytes(stamp).isEmpty());

    QByteArray schema2 = fixture;
    // The schema is stored low byte first, so changing byte 0 turns schema 1 into 2. The load then
    // takes only the four schema bytes, leaves the four of the stamp unread and keeps the stamp at
    // 0.
    schema2[0] = 2;
    CUserTimeStamp other;
    EXPECT_EQ(LoadSerialized(other, schema2), 4);
    EXPECT_EQ(other.GetStamp(), 0);
}

TEST(CStructurpath, ReadsEverySchemaAndWritesItBackWithNoUpdate)
{
    // While this scope is alive, a path is written back in the schema it was read with, which the
    // byte comparison at the end of the loop relies on.
    KeepSchemaScope keep(true);
    for (int schema = 1; schema <= 6; ++schema) {
        SCOPED_TRACE(schema);
        const QByteArray fixture = FixtureBytes(QString("structurpath-schema%1.bin").arg(schema));
        ASSERT_FALSE(fixture.isEmpty());
        CStructurpath path;
        // This marker shows whether the load touches the second note. Schema 1 carries none, so -5
        // must survive there.
        path.GetSecondNote().SetNumber(-5);
        EXPECT_EQ(LoadSerialized(path, fixture), 0);
        EXPECT_EQ(path.GetStoreSchema(), schema);
        ASSERT_EQ(path.GetSize(), 2);
        EXPECT_EQ(path.GetAt(1), "Ordner");
        EXPECT_EQ(path.GetA(), 11);
        EXPECT_EQ(path.GetB(), 22);
        // Fields missing from an older schema read as 0: D exists from schema 4, C from 5 and the
        // index only in 6. Schema 4, for example, gives C 0, D 44 and index 0.
        EXPECT_EQ(path.GetC(), schema >= 5 ? 33 : 0);
        EXPECT_EQ(path.GetD(), schema >= 4 ? 44 : 0);
        EXPECT_EQ(path.GetE(), 55);
        EXPECT_EQ(path.GetIndex(), schema == 6 ? 2 : 0);
        EXPECT_EQ(path.GetFirstNote().GetNumber(), 5);
        EXPECT_EQ(path.GetFirstNote().GetStorageLocation(), "Erster");
        if (schema == 1) {
            EXPECT_TRUE(path.GetText().IsEmpty());
            EXPECT_EQ(path.GetSecondNote().GetNumber(), -5);
        } else {
            EXPECT_EQ(path.GetText().q(), QString::fromUtf8("Pfad Ä"));
            EXPECT_EQ(path.GetSecondNote().GetObjectType(), "Zweite");
        }
        EXPECT_EQ(path.GetEntry(), nullptr);
        EXPECT_EQ(SerializedBytes(path).toHex(), fixture.toHex());
    }
}

TEST(CStructurpath, WithoutNoUpdateWritesSchema6AndUnknownSchemaReadsNothing)
{
    // With keeping switched off, a path loaded from schema 5 is stored as schema 6.
    KeepSchemaScope keep(false);
    CStructurpath path;
    LoadSerialized(path, FixtureBytes("structurpath-schema5.bin"));
    // The index is not part of schema 5, so it is set by hand to the value in the schema 6
    // fixture. The second note's store schema is adjusted for the same byte comparison.
    path.SetIndex(2);
    path.GetSecondNote().SetStoreSchema(1);
    EXPECT_EQ(SerializedBytes(path).toHex(), FixtureBytes("structurpath-schema6.bin").toHex());

    QByteArray unknown = FixtureBytes("structurpath-schema1.bin");
    unknown[0] = 7;
    CStructurpath other;
    // Only the four bytes of the schema number are consumed, and the path stays empty.
    EXPECT_EQ(LoadSerialized(other, unknown), unknown.size() - 4);
    EXPECT_EQ(other.GetSize(), 0);
}

TEST(CStructurpath, UpdateIndexAndReset)
{
    MockProject project;
    CStructurpath path;
    path.UpdateIndex();
    EXPECT_EQ(path.GetIndex(), -1);
    // An all-ones pointer is no real entry. UpdateIndex has to answer -1 without following it, as
    // it does for no entry and for the root, which has no position in a parent.
    path.SetEntry(reinterpret_cast<CTreeEntry*>(~std::uintptr_t(0)));
    path.UpdateIndex();
    EXPECT_EQ(path.GetIndex(), -1);
    path.SetEntry(project.root);
    path.UpdateIndex();
    EXPECT_EQ(path.GetIndex(), -1);
    path.SetEntry(project.rechnungen);
    path.UpdateIndex();
    // The index counts from 0, so 1 is the second place.
    EXPECT_EQ(path.GetIndex(), 1);

    path.SetA(1);
    path.SetText("x");
    path.GetFirstNote().SetNumber(8);
    // Reset clears the numbers and the text and sets the index to 0, not to the -1 of a failed
    // lookup. The first note and the entry pointer are kept.
    path.Reset();
    EXPECT_EQ(path.GetA(), 0);
    EXPECT_TRUE(path.GetText().IsEmpty());
    EXPECT_EQ(path.GetIndex(), 0);
    EXPECT_EQ(path.GetFirstNote().GetNumber(), 8);
    EXPECT_EQ(path.GetEntry(), project.rechnungen);
}

TEST(CSektion, CountsAndPassesWhenFree)
{
    // The section is shared by the whole process, so each Enter here needs its Leave, or later
    // tests would find it entered.
    CSektion& section = GlobalSektion();
    EXPECT_FALSE(section.IsEntered());
    section.Enter();
    EXPECT_TRUE(section.IsEntered());
    EXPECT_EQ(section.GetEntered(), 1);
    section.Leave();
    EXPECT_FALSE(section.IsEntered());
    // Called only after Leave, when the wait returns at once.
    section.WaitUntilFree();
    EXPECT_EQ(section.GetWaiting(), 0);
}

TEST(CCollectTreeReference, Accessors)
{
    CCollectTreeReference reference;
    EXPECT_EQ(reference.GetNewNumber(), 0);
    EXPECT_EQ(reference.GetOldNumber(), 0);
    // Two different values show that neither setter writes into the other's field.
    reference.SetNewNumber(11);
    reference.SetOldNumber(3);
    EXPECT_EQ(reference.GetNewNumber(), 11);
    EXPECT_EQ(reference.GetOldNumber(), 3);
}

} // namespace
