// The reader of the import file on small fixtures: line ends, records over lines, the mark, the empty
// line that ends the records, and how a record splits into fields.

#include "tests/exchange/ImportTestTree.h"

#include "exchange/ImportTextFile.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Gathers the records into one list, so a single comparison checks their number, their order and
// their text.
QStringList Records(const ImportTextFile& file)
{
    QStringList records;
    for (const CString& record : file.records)
        records.append(record.q());
    return records;
}

} // namespace

TEST(ImportTextFileTest, LinesAndRecordsFollowTheLineEndAndQuoteRules)
{
    struct Case
    {
        const char* name;
        QString text;
        QStringList records;
        bool behind;
    };
    // In "ab\rcd\r\n" the line ends at the CR, yet the c behind it still joins the record: the
    // result is "abc", and the next record starts at d. With CRLF the unit behind the CR is the
    // LF, which does not appear in the record. Inside quotes the CRLF does not end the record and
    // stays in it as a single LF.
    const Case cases[] = {
        {"CRLF and a last line without end", "a;b\r\nc;d", {"a;b", "c;d"}, false},
        {"LF only", "a\nb\n", {"a", "b"}, false},
        {"CR keeps the unit behind it", "ab\rcd\r\n", {"abc", "d"}, false},
        {"CRLF beside a CR that keeps its unit", "a\r\nab\rcd\r\ne", {"a", "abc", "d", "e"}, false},
        {"CR as the last unit", "a\r\nb\r", {"a", "b"}, false},
        {"quoted field over lines", "1;\"x\r\ny\";2\r\n3", {"1;\"x\ny\";2", "3"}, false},
        {"leading mark dropped", QString(QChar(0xFEFF)) + "a;b\r\n", {"a;b"}, false},
        {"empty line ends the records", "a\r\n\r\nb\r\n", {"a"}, true},
        {"empty line at the end", "a\r\n\r\n", {"a"}, false},
        {"empty file", "", {}, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ImportTextFile file = ParseImportText(Utf16(testCase.text));
        // Every fixture must parse without an error text, the empty file included.
        EXPECT_EQ(file.error, "");
        EXPECT_EQ(Records(file), testCase.records);
        // The flag needs content behind the empty line: "a\r\n\r\nb\r\n" sets it, while
        // "a\r\n\r\n" ends there and leaves it false.
        EXPECT_EQ(file.recordsBehindEmptyLine, testCase.behind);
    }
}

TEST(ImportTextFileTest, ARecordSplitsIntoItsFieldsAtTheSeparator)
{
    struct Case
    {
        const char* name;
        const char* record;
        char separator;
        QStringList fields;
    };
    // A quote counts as quoting at the start of a field: in a"b;c it stands inside the field, so
    // it is kept and the separator behind it still splits. Separator 0 matches neither the
    // semicolon nor the comma, so the record stays whole.
    const Case cases[] = {
        {"empty fields count", "a;;b;", ';', {"a", "", "b", ""}},
        {"quoted separator", "\"a;b\";c", ';', {"a;b", "c"}},
        {"quote inside a field stays", "a\"b;c", ';', {"a\"b", "c"}},
        {"line feed inside quotes", "\"x\ny\";z", ';', {"x\ny", "z"}},
        {"tab", "a\tb", '\t', {"a", "b"}},
        {"unknown separator name gives one field", "a;b,c", 0, {"a;b,c"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CStringArray row;
        SplitImportRecord(CString(testCase.record), testCase.separator, row);
        QStringList fields;
        for (int index = 0; index < row.GetSize(); ++index)
            fields.append(row.GetAt(index).q());
        EXPECT_EQ(fields, testCase.fields);
    }
}

TEST(ImportTextFileTest, ABlankAfterMoreThan32000CharactersOfAFieldEndsIt)
{
    // The two lengths sit on either side of the limit: at 32000 characters a blank is still text,
    // at 32001 it ends the field.
    const QString full(32000, 'x');
    const QString over(32001, 'y');
    struct Case
    {
        const char* name;
        QString record;
        QStringList fields;
    };
    // With two blanks behind 32001 characters, the first ends the field and is dropped; the second
    // opens the next field, which becomes " b". A quoted field protects its blanks, but its
    // characters still count, so the first blank after the closing quote splits.
    const Case cases[] = {
        {"32000 characters do not end at a blank", full + " b;c", {full + " b", "c"}},
        {"32001 characters end at a blank, which is dropped", over + " b;c", {over, "b", "c"}},
        {"only the first blank ends the field", over + "  b", {over, " b"}},
        {"a tab is no blank", over + "\tb", {over + "\tb"}},
        {"inside quotes a blank is kept", "\"" + over + " b\";c", {over + " b", "c"}},
        {"behind the closing quote the count goes on", "\"" + over + "\" b", {over, "b"}},
        {"the count starts again with each field", "a;" + full + " b", {"a", full + " b"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CStringArray row;
        SplitImportRecord(testCase.record, ';', row);
        QStringList fields;
        for (int index = 0; index < row.GetSize(); ++index)
            fields.append(row.GetAt(index).q());
        EXPECT_EQ(fields, testCase.fields);
    }
}

TEST(ImportTextFileTest, TheFieldsOfARecordAreTextsOfTheirOwn)
{
    // The fields share one block of the record: each keeps its value beyond the row and the record,
    // ends with a null character, and a change to one leaves the others as they were.
    CStringArray row;
    {
        // The record lives only in this block, so the fields are read below after it is gone.
        CString record("erster;\"zwei;te\";;dritter");
        SplitImportRecord(record, ';', row);
    }
    CString first = row.GetAt(0);
    CString second = row.GetAt(1);
    const CString last = row.GetAt(3);
    EXPECT_EQ(row.GetAt(2), "");
    row.RemoveAll();
    // Without a length, fromUtf16 reads up to the null character. If the end were missing here,
    // text of the next field would follow "erster".
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(first.q().utf16())), "erster");
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(second.q().utf16())), "zwei;te");
    // One field grows by 40 characters and its neighbour shrinks from "zwei" to "2"; the untouched
    // last field shows whether either change spilled over.
    first += CString(QString(40, 'x'));
    second.Replace("zwei", "2");
    EXPECT_EQ(first, CString("erster" + QString(40, 'x')));
    EXPECT_EQ(second, "2;te");
    EXPECT_EQ(last, "dritter");
    // The last field alive may grow where the others were.
    CString alone;
    {
        CStringArray other;
        SplitImportRecord(CString("a;b;c"), ';', other);
        // Only this field outlives its row and record. Appending nine characters then makes ten,
        // more than the five units of "a;b;c".
        alone = other.GetAt(0);
    }
    alone += "123456789";
    EXPECT_EQ(alone, "a123456789");
}
