/*
 * Checks how a CUuid takes its value from text, from a GUID structure and from an archive. Stored
 * and Loaded carry an object to bytes and back through a CArchive over a CMemFile, while Fixture
 * supplies bytes kept on disk. Comparing with those bytes pins the stored format itself, which a
 * round trip alone would not do. A GUID and the flag that says it counts are separate state, so
 * some tests set one without the other.
 */
#include "text/CUuid.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray Fixture(const char* name)
{
    QFile file(QDir(TestEnvironment::DataFolder()).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray Stored(CUuid& uuid)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << &uuid;
    // Closing comes before GetData, so that the archive has handed everything over to the file
    // when the bytes are taken.
    archive.Close();
    return file.GetData();
}

// The archive creates the object and sets the null pointer to it; the unique_ptr then owns it.
// Callers assert the result before using it.
std::unique_ptr<CUuid> Loaded(const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    CUuid* uuid = nullptr;
    archive >> uuid;
    return std::unique_ptr<CUuid>(uuid);
}

const GUID kZero = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

} // namespace

TEST(CUuidTest, NewObjectHoldsNoValue)
{
    CUuid uuid;
    EXPECT_EQ(uuid.GetString(), "");
    EXPECT_TRUE(uuid.GetGuid() == kZero);
}

TEST(CUuidTest, TextIsParsedAndShownInUpperCase)
{
    CUuid uuid;
    uuid.SetString("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    EXPECT_EQ(uuid.GetString(), "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    const GUID guid = uuid.GetGuid();
    EXPECT_EQ(guid.Data1, 0x0A1B2C3Du);
    EXPECT_EQ(guid.Data2, 0x4E5F);
    EXPECT_EQ(guid.Data3, 0x6071);
    // The fourth group, 8293, fills the first two bytes of Data4 in written order and the last
    // group the other six, so Data4 runs from 0x82 to 0xF9.
    EXPECT_EQ(guid.Data4[0], 0x82);
    EXPECT_EQ(guid.Data4[7], 0xF9);
}

TEST(CUuidTest, TextThatIsNoGuidLeavesNoValue)
{
    for (const char* text :
         {"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", "xyz", "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f",
          "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8fg", "0a1b2c3d04e5f-6071-8293-a4b5c6d7e8f9"}) {
        // A valid text goes in first, so the check shows that a failed parse also discards an
        // earlier value.
        CUuid uuid;
        uuid.SetString("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
        uuid.SetString(text);
        EXPECT_EQ(uuid.GetString(), "") << text;
    }
}

TEST(CUuidTest, EmptyTextCreatesANewGuidEachTime)
{
    CUuid uuid;
    uuid.SetString("");
    const CString first = uuid.GetString();
    // 32 hexadecimal digits and four hyphens, without braces.
    EXPECT_EQ(first.GetLength(), 36);
    uuid.SetString("");
    EXPECT_NE(uuid.GetString(), first);
    EXPECT_EQ(uuid.GetString().GetLength(), 36);
}

TEST(CUuidTest, SetGuidKeepsTheValidFlag)
{
    const GUID guid = {0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00}};
    CUuid fresh;
    fresh.SetGuid(guid);
    EXPECT_EQ(fresh.GetString(), "");
    CUuid valid;
    valid.SetString("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    valid.SetGuid(guid);
    EXPECT_EQ(valid.GetString(), "11223344-5566-7788-99AA-BBCCDDEEFF00");
}

TEST(CUuidTest, StoredValueMatchesTheFixtureAndReadsBack)
{
    CUuid uuid;
    uuid.SetString("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    const QByteArray fixture = Fixture("uuid-stored-value.bin");
    // Compared as hexadecimal text, so a failure shows which bytes differ.
    EXPECT_EQ(Stored(uuid).toHex(' ').toStdString(), fixture.toHex(' ').toStdString());
    const std::unique_ptr<CUuid> back = Loaded(fixture);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetString(), "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
}

TEST(CUuidTest, StoredWithoutValueComesBackWithANewGuid)
{
    // Files rely on this: a GUID stored empty is given a value when it is read.
    CUuid empty;
    const QByteArray fixture = Fixture("uuid-stored-empty.bin");
    EXPECT_EQ(Stored(empty).toHex(' ').toStdString(), fixture.toHex(' ').toStdString());
    const std::unique_ptr<CUuid> first = Loaded(fixture);
    const std::unique_ptr<CUuid> second = Loaded(fixture);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetString().GetLength(), 36);
    EXPECT_NE(first->GetString(), second->GetString());
}
