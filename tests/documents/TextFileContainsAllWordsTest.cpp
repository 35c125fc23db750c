// The full-text test on a file answers as reading the text and testing its words does, for every
// encoding the reading knows, for words it looks for in the bytes and words it decodes for.

#include "documents/TextFileContainsAllWords.h"
#include "documents/ContainsAllWords.h"
#include "files/CStdioFileEx.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CStringArray Words(const QStringList& words)
{
    CStringArray list;
    for (const QString& word : words)
        list.Add(UpperCaseAToZ(CString(word)));
    return list;
}

bool DecodedAnswer(const CString& path, const CStringArray& words)
{
    CString text;
    return LoadTextFile(path, text, 0, 1) && ContainsAllWords(text, words);
}

QByteArray Utf16LeWithMark(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar ch : text) {
        bytes.append(static_cast<char>(ch.unicode() & 0xFF));
        bytes.append(static_cast<char>(ch.unicode() >> 8));
    }
    return bytes;
}

} // namespace

TEST(TextFileContainsAllWordsTest, AnswersAsTheDecodedTextForEveryEncodingAndWord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"ascii.txt", "Sehr geehrte Damen, die Rechnung vom 3.3.2023 `az{ @AZ[ ende"},
        {"utf8.txt", "Rechnung \xC3\xBC"
                     "ber 2023, Stra\xC3\x9F"
                     "e, \xC3\x9C"
                     "berweisung"},
        {"bom.txt", "\xEF\xBB\xBF"
                    "rechnung \xC3\xA4nderung"},
        // Not UTF-8: read in the ANSI code page, where 0xFC is "ü" and 0x80 the euro sign.
        {"ansi.txt", "Rechnung \xFC"
                     "ber 5 \x80, Stra\xDF"
                     "e"},
        {"utf16.txt", Utf16LeWithMark(QString::fromUtf8("Rechnung über 2023"))},
        {"lines.txt", "Zeile eins\r\nzeile zwei\rzeile drei\n\rende"},
        {"runs.txt", "a\r\r\n\n\rb\n\n\r\rc\r\n\r"},
        {"empty.txt", ""},
        // A word across the eight-byte blocks and at the very end.
        {"long.txt", QByteArray(13, 'x') + "zahlungserinnerung" + QByteArray(5, 'y') + "schluss"},
    };
    for (const auto& file : files) {
        QFile out(dir.filePath(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.txt"));

    const QList<QStringList> wordLists = {
        {},
        {""},
        {"rechnung"},
        {"RECHNUNG", "2023"},
        {"rechnung vom"},
        {"rechnung  2023"},
        {"über"},
        {"Über"},
        {"uber"},
        {"straße"},
        {"€"},
        {"`AZ{"},
        {"@az["},
        {"zeile zwei"},
        {"zahlungserinnerung", "schluss"},
        {"ZAHLUNGSERINNERUNGX"},
        {"", "ende"},
        // Words with line ends are looked for in the text after its line ends are rewritten.
        {"eins\nzeile"},
        {"drei\nende"},
        {"\r"},
        {"a\n\n"},
        {"a\n\n\nb"},
        {"b\n\n\nc"},
        {"b\n\nc"},
        {"c\n\n"},
    };
    QStringList paths;
    for (const auto& file : files)
        paths << dir.filePath(file.name);
    // Missing, found in other letter case, and a folder.
    paths << dir.filePath("fehlt.txt") << dir.filePath("ASCII.TXT") << dir.filePath("ordner.txt");
    // Small blocks put every word across block boundaries and behind the first block.
    for (const qsizetype blockBytes : {textSearchBlockBytes, qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5)}) {
        for (const QString& path : paths) {
            for (const QStringList& list : wordLists) {
                const CStringArray words = Words(list);
                EXPECT_EQ(TextFileContainsAllWords(CString(path), words, blockBytes),
                          DecodedAnswer(CString(path), words))
                    << QDir(dir.path()).relativeFilePath(path).toStdString() << " / "
                    << list.join('|').toStdString() << " / blocks of " << blockBytes;
            }
        }
    }
    // The comparison above is not vacuous.
    EXPECT_TRUE(TextFileContainsAllWords(CString(dir.filePath("ASCII.TXT")), Words({"rechnung vom"})));
    EXPECT_TRUE(TextFileContainsAllWords(CString(dir.filePath("ansi.txt")), Words({"über"})));
    EXPECT_TRUE(TextFileContainsAllWords(CString(dir.filePath("utf16.txt")), Words({"rechnung"})));
    EXPECT_TRUE(TextFileContainsAllWords(CString(dir.filePath("utf8.txt")), Words({"straße", "Überweisung"}), 4));
    EXPECT_TRUE(TextFileContainsAllWords(CString(dir.filePath("long.txt")), Words({"schluss"}), 8));
    EXPECT_FALSE(TextFileContainsAllWords(CString(dir.filePath("fehlt.txt")), Words({})));
    EXPECT_FALSE(TextFileContainsAllWords(CString(dir.filePath("ordner.txt")), Words({})));
}
