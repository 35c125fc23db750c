/*
 * Checks the text containers, namely the dictionary, the set of unique strings, the string pair
 * and the table of pairs, together with their storage format. Objects are written through a
 * CArchive and compared byte for byte with stored fixture files, then read back from the same
 * files, so a change of the format is noticed in either direction. Tables and arrays hold plain
 * pointers, and whoever loads, clones or removes an element has to delete it. A schema number at
 * the start of the data decides whether an object reads the rest.
 */
#include "files/CDictionary.h"
#include "files/CStringTable.h"
#include "files/CStringToString.h"
#include "files/CUniqueStr.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CMemFile.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// Counts the calls of ResetToDefaults and how many elements the table held at the first one.
class CCountingStringTable : public CStringTable
{
    // Together with IMPLEMENT_SERIAL below, this lets an archive create the class from the name
    // stored in the file; otherwise reading could not bring back the derived type.
    DECLARE_SERIAL(CCountingStringTable)
public:
    void ResetToDefaults() override
    {
        // The size is taken before the base class runs its own reset, and only at the first call,
        // so later resets do not overwrite it.
        if (m_resets++ == 0)
            m_sizeAtReset = GetSize();
        CStringTable::ResetToDefaults();
    }
    int m_resets = 0;
    // -1 means never reset, which an empty table with size 0 could not express.
    int m_sizeAtReset = -1;
};
IMPLEMENT_SERIAL(CCountingStringTable, CStringTable, 1)

namespace {

QString FixturePath(const char* name)
{
    return QDir(TestEnvironment::DataFolder()).filePath(name);
}

std::string Fixture(const char* name)
{
    QFile file(FixturePath(name));
    // A missing fixture does not stop the test here; the text is then empty and the comparison in
    // the caller fails as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toHex(' ').toStdString();
}

std::string Stored(const CObject* object)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << object;
    // The archive buffers its output, so it has to be closed before the bytes are taken from the
    // file.
    archive.Close();
    return file.GetData().toHex(' ').toStdString();
}

// Reads one object from the fixture file, as the program reads a project file.
CObject* LoadFixture(const char* name)
{
    CFile file(FixturePath(name), CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    // The new object belongs to the caller. Passing nullptr accepts any class, so the tests check
    // the type with dynamic_cast.
    return archive.ReadObject(nullptr);
}

// The array does not delete what it points to. Each pointer may occur only once here, as a second
// entry would be deleted twice.
void DeleteElements(CObArray& array)
{
    for (CObject* element : array)
        delete element;
    array.RemoveAll();
}

// Sets the keep-schema flag for one test and clears it again.
class KeepSchema
{
public:
    explicit KeepSchema(bool keep) { SetKeepSchemaFlag(keep); }
    // Sets the flag to false, not to its earlier value, so two of these must not be nested.
    ~KeepSchema() { SetKeepSchemaFlag(false); }
};

} // namespace

TEST(KeyedContainersTest, DictionaryTranslatesByTheTrimmedText)
{
    CDictionary dictionary;
    dictionary.Add("ABC", "Text für ABC");
    // Key and text are stored without their outer blanks, and the second entry for DEF below does
    // not replace the first.
    dictionary.Add("  DEF ", " Text für DEF  ");
    dictionary.Add("DEF", "anderer Text");
    struct Case
    {
        const char* text;
        const char* translated;
    };
    // The lookup ignores outer blanks but puts them back around the translation: "DEF " gives
    // "Text für DEF ". Unknown texts come back unchanged, and case matters.
    const Case cases[] = {
        {"ABC", "Text für ABC"},
        {"  ABC", "  Text für ABC"},
        {"DEF ", "Text für DEF "},
        {"GHI", "GHI"},
        {"  ", "  "},
        {"abc", "abc"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(dictionary.Translate(row.text), row.translated) << row.text;
    // The entry put in beforehand shows that GetKeys appends and does not clear the array.
    CStringArray keys = {"vorher"};
    dictionary.GetKeys(keys);
    EXPECT_EQ(keys, (CStringArray{"vorher", "ABC", "DEF"}));
}

TEST(KeyedContainersTest, DictionaryRemovalByKeyAndByItem)
{
    CDictionary dictionary;
    dictionary.Add("ABC", "a");
    dictionary.Add("DEF", "d");
    // Unlike Translate, Remove does not trim the key, so the trailing blank finds nothing.
    EXPECT_FALSE(dictionary.Remove("ABC ", TRUE));
    EXPECT_TRUE(dictionary.Remove("ABC", TRUE));
    EXPECT_EQ(dictionary.Translate("ABC"), "ABC");

    CDictionaryItem* held = nullptr;
    dictionary.ForEach([&](CDictionaryItem* item, const CString& key) {
        EXPECT_EQ(key, "DEF");
        held = item;
    });
    ASSERT_TRUE(held);
    EXPECT_FALSE(dictionary.RemoveItem(nullptr));
    EXPECT_TRUE(dictionary.RemoveItem(held));
    // The item is no longer in the dictionary, so a second removal reports false.
    EXPECT_FALSE(dictionary.RemoveItem(held));
    // The item outlives its removal.
    EXPECT_EQ(held->GetText(), "d");
    EXPECT_EQ(held->GetKey(), "DEF");
    // RemoveItem only detaches the item; deleting it is left to the caller.
    delete held;
}

TEST(KeyedContainersTest, UniqueStrKeepsFirstInsertionOrderAndCase)
{
    CUniqueStr set;
    // The second "Apple" is ignored and keeps the first one's place, while "apple" counts as a
    // different text.
    for (const char* text : {"Apple", "Banana", "apple", "Cherry", "Apple"})
        set.Add(text);
    CStringArray walked;
    set.ForEach([&](CString text) { walked.Add(text); });
    EXPECT_EQ(walked, (CStringArray{"Apple", "Banana", "apple", "Cherry"}));
    EXPECT_TRUE(set.Contains("apple"));
    EXPECT_FALSE(set.Contains("Durian"));
}

TEST(KeyedContainersTest, StringToStringMatchesItsFixtureAndClones)
{
    CStringToString pair;
    pair.SetFirst("Schlüssel");
    pair.SetSecond("Wert");
    EXPECT_EQ(Stored(&pair), Fixture("string-to-string-pair.bin"));

    std::unique_ptr<CObject> loaded(LoadFixture("string-to-string-pair.bin"));
    auto* back = dynamic_cast<CStringToString*>(loaded.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFirst(), "Schlüssel");
    EXPECT_EQ(back->GetSecond(), "Wert");

    std::unique_ptr<CStringToString> copy(pair.Clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), &pair);
    EXPECT_EQ(copy->GetFirst(), "Schlüssel");
    EXPECT_EQ(copy->GetSecond(), "Wert");
    // Resetting the copy must leave the original untouched, which shows that the two share no
    // data.
    copy->ResetToDefaults();
    EXPECT_EQ(copy->GetFirst(), "");
    EXPECT_EQ(pair.GetFirst(), "Schlüssel");
}

TEST(KeyedContainersTest, StoreSchemaOtherThanOneWritesNothing)
{
    CStringToString pair;
    pair.m_StoreSchema = 2;
    // The class tag only: the object writes no data of its own.
    EXPECT_EQ(Stored(&pair), "ff ff 01 00 0f 00 43 53 74 72 69 6e 67 54 6f 53 74 72 69 6e 67");
}

TEST(KeyedContainersTest, NoUpdateSwitchKeepsTheSchemaRead)
{
    // The bytes carry schema 1 followed by the two texts of the pair.
    CMemFile file(QByteArray::fromHex("01000000 FFFEFF016100 FFFEFF016200"));
    for (const bool keep : {false, true}) {
        KeepSchema flag(keep);
        CStringToString pair;
        // 7 occurs nowhere in the data, so the value afterwards shows whether reading replaced it:
        // 1 with the flag set, still 7 without. The texts are read in both cases.
        pair.m_StoreSchema = 7;
        // Both rounds read the same file object, so it has to be rewound first.
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        pair.Serialize(archive);
        EXPECT_EQ(pair.m_StoreSchema, keep ? 1 : 7);
        EXPECT_EQ(pair.GetSecond(), "b");

        CStringTable table;
        table.m_StoreSchema = 7;
        CMemFile tableFile(QByteArray::fromHex("01000000 0000"));
        CArchive tableArchive(&tableFile, CArchive::load);
        table.Serialize(tableArchive);
        EXPECT_EQ(table.m_StoreSchema, keep ? 1 : 7);
    }
}

TEST(KeyedContainersTest, UnknownSchemaReadsNothingMore)
{
    // The schema is 2 here, which the pair does not know.
    CMemFile file(QByteArray::fromHex("02000000 FFFEFF0161"));
    CArchive archive(&file, CArchive::load);
    CStringToString pair;
    pair.SetFirst("bleibt");
    pair.Serialize(archive);
    EXPECT_EQ(pair.GetFirst(), "bleibt");
    // The next byte is the first one after the schema number. The pair consumed nothing more and
    // kept its old text, so the rest is still waiting in the archive.
    BYTE next = 0;
    archive >> next;
    EXPECT_EQ(next, 0xFF);
}

TEST(KeyedContainersTest, StringTableMatchesItsFixture)
{
    CStringToString one;
    one.SetFirst("A");
    one.SetSecond("Eins");
    CStringToString two;
    two.SetFirst("B");
    two.SetSecond("Zwei");
    CStringTable table;
    // The table stores the address of a local variable and does not own it, so both pairs have to
    // outlive the table's use.
    table.Add(&one);
    table.Add(&two);
    EXPECT_EQ(Stored(&table), Fixture("string-table-two-pairs.bin"));

    std::unique_ptr<CObject> loaded(LoadFixture("string-table-two-pairs.bin"));
    auto* back = dynamic_cast<CStringTable*>(loaded.get());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetSize(), 2);
    EXPECT_EQ(static_cast<CStringToString*>(back->GetAt(1))->GetSecond(), "Zwei");
    // Loaded pairs live on the heap and need deleting by hand before the table itself goes.
    DeleteElements(*back);
}

TEST(KeyedContainersTest, StringTableResetsAfterReadingARealFileButNotInACopy)
{
    CStringToString pair;
    CCountingStringTable table;
    table.Add(&pair);
    table.Add(&pair);

    // A file on disk is used on purpose: the reset is expected after loading from a real file but
    // not after cloning.
    const QString path = QDir(TestEnvironment::TemporaryRoot()).filePath("tabelle.bin");
    {
        // The closing brace destroys the archive before the file, so the data is flushed and the
        // file closed before it is opened for reading.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        archive << &table;
    }
    {
        CFile file(path, CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        // Asking for the base class also accepts the derived table, whose type is taken from the
        // stored name.
        std::unique_ptr<CObject> loaded(archive.ReadObject(RUNTIME_CLASS(CStringTable)));
        auto* back = dynamic_cast<CCountingStringTable*>(loaded.get());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_resets, 1);
        // Two elements at the time of the reset mean that it runs after the elements were read,
        // not before.
        EXPECT_EQ(back->m_sizeAtReset, 2);
        // The same pair twice comes back as one object twice.
        EXPECT_EQ(back->GetAt(0), back->GetAt(1));
        // Both entries are the same object, so it is deleted once; DeleteElements would delete it
        // twice.
        delete back->GetAt(0);
    }

    std::unique_ptr<CStringTable> copy(table.Clone());
    auto* counted = dynamic_cast<CCountingStringTable*>(copy.get());
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->m_resets, 0);
    ASSERT_EQ(counted->GetSize(), 2);
    // Clone copies the elements too and does not just take over the pointers, so the copy's pair
    // has to be deleted separately.
    EXPECT_NE(counted->GetAt(0), &pair);
    delete counted->GetAt(0);
}
