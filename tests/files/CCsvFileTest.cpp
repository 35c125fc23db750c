/*
 * Writes small CSV files byte by byte and reads them back through CCsvFile. A row has to be
 * selected before its fields are read, which the helper Fields does for each check.
 */
#include "files/CCsvFile.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

CFilename WriteCsv(const char* name, const QByteArray& bytes)
{
    // The file is closed when this function returns, so the reader built from the result finds all
    // bytes on disk.
    const QString path = QDir(TestEnvironment::TemporaryRoot()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return CFilename(path);
}

QStringList Fields(CCsvFile& reader, int row)
{
    reader.SelectRow(row);
    QStringList fields;
    reader.ForEachField([&](int index, CString field) {
        // The indexes must run from 0 without gaps: each has to equal the number of fields
        // collected so far.
        EXPECT_EQ(index, fields.size());
        fields.append(field.q());
    });
    return fields;
}

} // namespace

TEST(CCsvFileTest, RowsAndFields)
{
    CCsvFile reader(WriteCsv("zeilen.csv", "1;2;3\r\nA;B;C\r\n\r\n"), ';');
    // The blank line at the end of the file is not counted.
    ASSERT_EQ(reader.GetRowCount(), 2);
    EXPECT_EQ(Fields(reader, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(reader.GetField(2), "3");
    EXPECT_EQ(reader.GetField(3), "");
    EXPECT_EQ(reader.GetField(-1), "");
    EXPECT_EQ(Fields(reader, 1), QStringList({"A", "B", "C"}));
    // Row 2 is one past the last. Like row -1 it gives no fields, not those of the row selected
    // before.
    EXPECT_EQ(Fields(reader, 2), QStringList());
    EXPECT_EQ(Fields(reader, -1), QStringList());
    EXPECT_EQ(reader.GetFilename().GetFileName(), "zeilen.csv");
}

TEST(CCsvFileTest, QuotesAndEmptyLines)
{
    CCsvFile reader(WriteCsv("zitate.csv", "\"a;b\";c\n\nx;\"y;z\";w\n"), ';');
    ASSERT_EQ(reader.GetRowCount(), 3);
    // At line level the quotes of a first field are dropped, so its separator splits it.
    EXPECT_EQ(Fields(reader, 0), QStringList({"a", "b", "c"}));
    // An empty line in the middle is a row without fields.
    EXPECT_EQ(Fields(reader, 1), QStringList());
    EXPECT_EQ(Fields(reader, 2), QStringList({"x", "y;z", "w"}));
}

TEST(CCsvFileTest, MissingOrEmptyFileHasNoRows)
{
    CCsvFile missing(CFilename(QDir(TestEnvironment::TemporaryRoot()).filePath("fehlt.csv")), ';');
    EXPECT_EQ(missing.GetRowCount(), 0);
    missing.SelectRow(0);
    EXPECT_EQ(missing.GetField(0), "");
    CCsvFile empty(WriteCsv("leer.csv", "\r\n\n"), ';');
    EXPECT_EQ(empty.GetRowCount(), 0);
}
