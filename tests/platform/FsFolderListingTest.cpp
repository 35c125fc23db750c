/*
 * Creates real files in a temporary folder, reads the folder through FsFolderListing and compares
 * entry types, raw bytes and sort order with what Qt gives for the same names. The tests address
 * entries by index, from 0 to Size() - 1, and let SortByName reorder a vector of such indexes.
 * Another Read replaces the entries, so the index vectors are built anew after it.
 */
#include "platform/FsFolderListing.h"
#include "platform/WinError.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>

namespace {

// The order of a folder's names: case-insensitive, names equal but for case by their UTF-16 units.
bool NameLess(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    // "A" and "a" compare equal without case, so their units decide: 65 before 97. Two different
    // names never tie, which leaves std::sort one possible result to compare with.
    return order != 0 ? order < 0 : a < b;
}

class FsFolderListingTest : public ::testing::Test
{
protected:
    void Touch(const QString& name) const
    {
        QFile file(m_folder.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    // Takes the indexes by value: SortByName reorders the copy, and the caller's vector keeps its
    // order.
    QStringList Sorted(const FsFolderListing& listing, std::vector<size_t> indexes) const
    {
        listing.SortByName(indexes);
        QStringList names;
        for (size_t index : indexes)
            names << listing.Name(index);
        return names;
    }
    QTemporaryDir m_folder{TestEnvironment::TemporaryRoot() + "/listing-XXXXXX"};
};

} // namespace

TEST_F(FsFolderListingTest, ReadsNamesWithTheirTypesAsTheSystemGivesThem)
{
    Touch("a.pdf");
    Touch(QString::fromUtf8("\u00c4rger.pdf"));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("Sub"));
    FsFolderListing listing;
    ASSERT_TRUE(listing.Read(m_folder.path()));
    ASSERT_EQ(listing.Size(), 3u);
    for (size_t index = 0; index < listing.Size(); ++index) {
        const QString name = listing.Name(index);
        EXPECT_EQ(listing.Type(index), name == "Sub" ? DT_DIR : DT_REG) << name.toStdString();
        EXPECT_EQ(listing.IsAscii(index), name != QString::fromUtf8("\u00c4rger.pdf"));
        // The bytes are the name in UTF-8, so the nine characters of the umlaut name come back as
        // ten bytes.
        EXPECT_EQ(QByteArray(listing.Bytes(index).data(), qsizetype(listing.Bytes(index).size())), name.toUtf8());
    }

    DWORD error = 0;
    EXPECT_FALSE(listing.Read(m_folder.path() + "/missing", &error));
    // A failed read also drops the three entries of the read before it.
    EXPECT_EQ(listing.Size(), 0u);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// Names around the letters' edges ("@", "[", "`", "{", "_"), equal but for case, and alike in more than
// their first sixteen bytes; any part of the listing keeps the order the whole has.
TEST_F(FsFolderListingTest, AnyPartIsSortedInTheOrderOfTheWhole)
{
    // "[" (91), "_" (95) and "`" (96) lie between "Z" and "a": they sort before letters folded to
    // lower case, but would sort after letters folded to upper case.
    const QStringList names{"@a", "[a", "`a", "{a", "_a", "A", "a", "Z", "z", "aB", "Ab", "AB",
                            "abcdefghijklmnop", "ABCDEFGHIJKLMNOP", "abcdefghijklmnopX",
                            "ABCDEFGHIJKLMNOPx", "abcdefghijklmnopqrstuvwxyz1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0",
                            "Bild00010.pdf", "bild0001.pdf", "Bild0001.PDF", "~a", "0", "9z"};
    for (const QString& name : names)
        Touch(name);
    FsFolderListing listing;
    ASSERT_TRUE(listing.Read(m_folder.path()));
    ASSERT_EQ(listing.Size(), size_t(names.size()));

    QStringList expected = names;
    std::sort(expected.begin(), expected.end(), NameLess);
    std::vector<size_t> all(listing.Size());
    for (size_t index = 0; index < all.size(); ++index)
        all[index] = index;
    EXPECT_EQ(Sorted(listing, all), expected);

    for (size_t step : {2u, 3u}) {
        std::vector<size_t> part;
        // Steps 2 and 3 pick 12 and 8 of the 24 indexes.
        for (size_t index = 0; index < all.size(); index += step)
            part.push_back(index);
        QStringList partNames;
        for (size_t index : part)
            partNames << listing.Name(index);
        std::sort(partNames.begin(), partNames.end(), NameLess);
        EXPECT_EQ(Sorted(listing, part), partNames) << step;
    }

    // With one name that is not ASCII the part is sorted by its folded texts, in the same order.
    Touch(QString::fromUtf8("\u00e4"));
    ASSERT_TRUE(listing.Read(m_folder.path()));
    std::vector<size_t> mixed(listing.Size());
    for (size_t index = 0; index < mixed.size(); ++index)
        mixed[index] = index;
    expected << QString::fromUtf8("\u00e4");
    std::sort(expected.begin(), expected.end(), NameLess);
    EXPECT_EQ(Sorted(listing, mixed), expected);
}
