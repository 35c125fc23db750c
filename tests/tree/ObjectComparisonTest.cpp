/*
 * Checks that objects are compared, copied and cloned by way of the bytes their Serialize writes,
 * and that class tests follow the runtime type. For CVersionsstempel a fixture file fixes the
 * stored form: it is loaded, checked field by field and written again, and the bytes must match.
 */
#include "tree/ObjectComparison.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SelfTestCheck.h"
#include "tests/tree/FixtureBytes.h"
#include "text/CSelfTest.h"
#include "tree/CTestobjekt.h"
#include "tree/CVersionsstempel.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

namespace {

CTestobjekt MakeTestobjekt(const CString& text, int value)
{
    CTestobjekt object;
    object.m_Text = text;
    object.m_Value = value;
    return object;
}

TEST(ObjectComparison, ObjectsAreEqualExactlyWhenTheirBytesAre)
{
    CTestobjekt first = MakeTestobjekt("Alte Daten", 1);
    CTestobjekt same = MakeTestobjekt("Alte Daten", 1);
    // This text has as many characters as "Alte Daten", so a comparison of sizes alone would call
    // the two equal; the next object differs in length.
    CTestobjekt sameSize = MakeTestobjekt("Neue Daten", 1);
    CTestobjekt longer = MakeTestobjekt("Alte Daten mehr Daten", 1);
    EXPECT_FALSE(CompareObjects(nullptr, &first));
    EXPECT_FALSE(CompareObjects(&first, nullptr));
    EXPECT_TRUE(CompareObjects(&first, &first));
    EXPECT_TRUE(CompareObjects(&first, &same));
    EXPECT_FALSE(CompareObjects(&first, &sameSize));
    EXPECT_FALSE(CompareObjects(&first, &longer));
}

TEST(ObjectComparison, ObjectsOfDifferentClassesWithTheSameBytesAreEqual)
{
    // Neither writes anything: the class itself is not compared.
    CTestobjekt silent;
    // These store versions switch writing off in both classes, so two empty byte sequences are
    // compared.
    silent.m_StoreVersion = 2;
    CVersionsstempel stamp;
    stamp.SetStoreVersion(0);
    EXPECT_TRUE(CompareObjects(&silent, &stamp));
}

TEST(ObjectComparison, CopyObjectDataCopiesAndKeepsAnObjectCopiedOntoItself)
{
    CTestobjekt source = MakeTestobjekt("Quelle", 789);
    CTestobjekt target;
    CopyObjectData(&source, &target);
    EXPECT_EQ(target.m_Text, "Quelle");
    EXPECT_EQ(target.m_Value, 789);

    CTestobjekt self = MakeTestobjekt("Selbst", 101112);
    // Source and target are one object here, so clearing the target before the source is read
    // would lose the values.
    CopyObjectData(&self, &self);
    EXPECT_EQ(self.m_Text, "Selbst");
    EXPECT_EQ(self.m_Value, 101112);

    CopyObjectData(nullptr, &target);
    CopyObjectData(&source, nullptr);
    // A null on either side leaves the target as the first copy made it.
    EXPECT_EQ(target.m_Value, 789);
}

TEST(ObjectComparison, TestIsFollowsTheClassHierarchy)
{
    CTestobjekt object;
    EXPECT_TRUE(TestIs(&object, RUNTIME_CLASS(CTestobjekt)));
    EXPECT_TRUE(TestIs(&object, RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(TestIs(&object, RUNTIME_CLASS(CVersionsstempel)));
    EXPECT_FALSE(TestIs(nullptr, RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(TestIs<QWidget>(&object));
    QWidget widget;
    // Passed as a QObject pointer, so the answer has to come from the runtime type and not from
    // the declared one.
    QObject* asObject = &widget;
    EXPECT_TRUE(TestIs<QWidget>(asObject));
}

TEST(ObjectComparison, CloneCopiesThroughTheArchive)
{
    CTestobjekt source = MakeTestobjekt("Klon", 5);
    // The caller owns the clone.
    std::unique_ptr<CTestobjekt> copy(source.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CTestobjekt));
    EXPECT_TRUE(CompareObjects(&source, copy.get()));
}

TEST(CVersionsstempel, ReadsAndWritesTheStoredFixture)
{
    const QByteArray fixture = FixtureBytes("versionsstempel-schema1.bin");
    ASSERT_FALSE(fixture.isEmpty());
    CVersionsstempel stamp;
    // The result 0 means that Serialize consumed the fixture to its last byte.
    EXPECT_EQ(LoadSerialized(stamp, fixture), 0);
    EXPECT_EQ(stamp.GetDate1().GetYear(), 2026);
    EXPECT_EQ(stamp.GetDate1().GetMonth(), 1);
    EXPECT_EQ(stamp.GetDate1().GetMinute(), 30);
    EXPECT_EQ(stamp.GetDate2().GetMonth(), 6);
    EXPECT_EQ(stamp.GetNumber1(), 1);
    EXPECT_EQ(stamp.GetNumber2(), 9);
    EXPECT_EQ(stamp.GetNumber3(), 2026);
    EXPECT_EQ(stamp.GetNumber4(), -4);
    // Hex text keeps a mismatch readable in the test output.
    EXPECT_EQ(SerializedBytes(stamp).toHex(), fixture.toHex());

    std::unique_ptr<CVersionsstempel> copy(stamp.Clone());
    EXPECT_EQ(SerializedBytes(*copy).toHex(), fixture.toHex());

    stamp.Reset();
    EXPECT_EQ(stamp.GetNumber3(), 0);
    // Reset sets the number back to 0 but leaves the date as loaded.
    EXPECT_EQ(stamp.GetDate2().GetMonth(), 6);
}

TEST(CVersionsstempel, AnotherStoreVersionWritesNothingAndAnotherSchemaReadsNothing)
{
    CVersionsstempel stamp;
    stamp.SetNumber1(3);
    // With this store version not even the schema number is written.
    stamp.SetStoreVersion(2);
    EXPECT_TRUE(SerializedBytes(stamp).isEmpty());

    CVersionsstempel other;
    QByteArray schema2 = FixtureBytes("versionsstempel-schema1.bin");
    // The stored form begins with the schema; changing its first byte turns 1 into 2.
    schema2[0] = 2;
    // Serialize reads the four bytes of the schema and stops, leaving the rest. LoadSerialized
    // counts at most 1024 left-over bytes, so the fixture has to stay below that for this check.
    EXPECT_EQ(LoadSerialized(other, schema2), schema2.size() - 4);
    EXPECT_EQ(other.GetNumber2(), 0);
}

TEST(ObjectComparisonSelfTests, PassWithoutMessages)
{
    ExpectSelfTestsPass({"CTest_CompareObjects", "CTest_CopyObjectData", "CTest_TestIs"});
}

} // namespace
