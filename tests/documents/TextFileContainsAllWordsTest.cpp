// The full-text test on a file answers as reading the text and testing its words does, for every
// encoding the reading knows, for words it looks for in the bytes and words it decodes for.

#include "documents/TextFileContainsAllWords.h"
#include "documents/ContainsAllWords.h"
#include "files/CStdioFileEx.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <random>

#include <gtest/gtest.h>

namespace {

// Brings the words into the form the search is called with: a to z in upper case and every other
// character as it is, so "über" becomes "üBER".
CStringArray Words(const QStringList& words)
{
    CStringArray list;
    for (const QString& word : words)
        list.Add(UpperCaseAToZ(CString(word)));
    return list;
}

// The reference answer: reads the whole text and tests the words on it. A file that cannot be read
// gives false before the words are looked at, even for an empty list.
bool DecodedAnswer(const CString& path, const CStringArray& words)
{
    CString text;
    return LoadTextFile(path, text, 0, 1) && ContainsAllWords(text, words);
}

// Writes the text unit by unit behind the byte order mark, so that unpaired surrogates reach the
// file as they are instead of being replaced by a converter.
QByteArray Utf16LeWithMark(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar ch : text) {
        // The low byte goes first: "ü", 0x00FC, is written as FC 00.
        bytes.append(static_cast<char>(ch.unicode() & 0xFF));
        bytes.append(static_cast<char>(ch.unicode() >> 8));
    }
    return bytes;
}

} // namespace

// Compares the search on the file with the reference for every pairing of file and word list, so
// that no answer has to be worked out by hand for the odd ones. A few fixed answers at the end
// make sure that the two do not agree merely by being wrong alike.
TEST(TextFileContainsAllWordsTest, AnswersAsTheDecodedTextForEveryEncodingAndWord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* name;
        // Literals are split behind an escape such as \xBC when a letter from a to f or a digit
        // follows, because the compiler would take it as part of the escape.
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
        // After the mark, bytes that are not UTF-8: the rest is read in the ANSI code page.
        {"bom-ansi.txt", "\xEF\xBB\xBF"
                         "rechnung \xFC"
                         "ber 5 \x80"},
        {"utf16.txt", Utf16LeWithMark(QString::fromUtf8("Rechnung über 2023"))},
        {"lines.txt", "Zeile eins\r\nzeile zwei\rzeile drei\n\rende"},
        {"runs.txt", "a\r\r\n\n\rb\n\n\r\rc\r\n\r"},
        {"empty.txt", ""},
        // A word across the eight-byte blocks and at the very end.
        {"long.txt", QByteArray(13, 'x') + "zahlungserinnerung" + QByteArray(5, 'y') + "schluss"},
    };
    for (const auto& file : files) {
        // Closed at the end of each pass, so the bytes are on disk before the searches start.
        QFile out(dir.filePath(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.txt"));

    // The words "`AZ{" and "@az[" use the neighbours of the letter range. Folding by clearing one
    // bit would turn "`" into "@" and "{" into "[" and lose the first of them.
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
        {"über", "€"},
        // Characters that the ANSI code page lacks, a surrogate pair and an unpaired surrogate.
        {QString::fromUtf8("\u0100")},
        {QString::fromUtf8("\U0001F600")},
        {QString(QChar(0xD800))},
        // The mark at the start is not part of the text, read as UTF-8 or as ANSI.
        {QString(QChar(0xFEFF))},
        {QString::fromUtf8("ï»¿")},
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
    for (const qsizetype blockBytes :
         {textSearchBlockBytes, qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5)}) {
        for (const QString& path : paths) {
            for (const QStringList& list : wordLists) {
                const CStringArray words = Words(list);
                // The block size sets how much of the file is looked at in one go and must have no
                // influence on the answer.
                EXPECT_EQ(TextFileContainsAllWords(CString(path), words, blockBytes),
                          DecodedAnswer(CString(path), words))
                    << QDir(dir.path()).relativeFilePath(path).toStdString() << " / "
                    << list.join('|').toStdString() << " / blocks of " << blockBytes;
            }
        }
    }
    // The comparison above is not vacuous.
    EXPECT_TRUE(TextFileContainsAllWords(CString(dir.filePath("ASCII.TXT")), Words({"rechnung vom"})));
    // The file holds "ü" as the single byte 0xFC, so this hit needs the ANSI reading.
    EXPECT_TRUE(TextFileContainsAllWords(CString(dir.filePath("ansi.txt")), Words({"über"})));
    EXPECT_TRUE(TextFileContainsAllWords(CString(dir.filePath("utf16.txt")), Words({"rechnung"})));
    EXPECT_TRUE(
        TextFileContainsAllWords(CString(dir.filePath("utf8.txt")), Words({"straße", "Überweisung"}), 4));
    // The word starts at byte 36 and ends with the last byte, 42, so it crosses the block border
    // at 40 and finishes in a block of three bytes.
    EXPECT_TRUE(TextFileContainsAllWords(CString(dir.filePath("long.txt")), Words({"schluss"}), 8));
    // An empty list asks nothing of the text, so false here comes from the file that cannot be
    // read; the same goes for the folder below.
    EXPECT_FALSE(TextFileContainsAllWords(CString(dir.filePath("fehlt.txt")), Words({})));
    EXPECT_FALSE(TextFileContainsAllWords(CString(dir.filePath("ordner.txt")), Words({})));
}

namespace {

// Builds text from bare UTF-16 units, which allows unpaired surrogates and noncharacters that a
// conversion from a literal might replace.
QString Units(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

// The extra bytes go behind the units unconverted; a single one gives the file an odd length.
QByteArray Utf16LeUnits(std::initializer_list<char16_t> units, const QByteArray& after = QByteArray())
{
    return Utf16LeWithMark(Units(units)) + after;
}

} // namespace

// States the text each file has to be read as, then demands that the search sees the same text. A
// test that compares search and reader alone would miss a mistake they share.
TEST(TextFileContainsAllWordsTest, FilesOfEveryEncodingAndDamageAreSearchedInTheTextAsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* name;
        QByteArray bytes;
        // The text after reading: without the leading mark and with CR LF and a lone CR turned
        // into a line feed. A single invalid byte puts the whole file into the ANSI code page, so
        // the valid "ä" ahead of it turns into "Ã¤".
        QString text;
    } files[] = {
        {"utf8-crlf.txt",
         "Gr\xC3\xBC\xC3\x9F"
         "e\r\nStra\xC3\x9F"
         "e\r\n\xC3\x9C"
         "berweisung \xE2\x82\xAC\r",
         QString::fromUtf8("Grüße\nStraße\nÜberweisung €\n")},
        {"utf8-mark.txt",
         "\xEF\xBB\xBF\xC3\xA4"
         "nderung",
         QString::fromUtf8("änderung")},
        // Only the first mark is taken off; a second one is a character of the text.
        {"utf8-two-marks.txt",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "\xC3\xA4",
         Units({0xFEFF, 0xE4})},
        {"utf8-nonchar.txt", "\xEF\xBF\xBE\xC3\xA4\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
         Units({0xFFFE, 0xE4, 0xD83D, 0xDE00, 0xDBFF, 0xDFFF})},
        {"utf8-long.txt", QByteArray("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\r\n").repeated(700),
         Units({0xE4, 0x20AC, 0xD83D, 0xDE00, '\n'}).repeated(700)},
        // After a mark, bytes that are not UTF-8 are read in the ANSI code page.
        {"mark-then-ansi.txt",
         "\xEF\xBB\xBF\xFC"
         "ber",
         QString::fromUtf8("über")},
        {"ansi.txt",
         "Stra\xDF"
         "e \x80 \x81\r\n",
         QString::fromUtf8("Straße € \u0081\n")},
        {"truncated.txt", "Gr\xC3\xBC\xC3", QString::fromUtf8("GrÃ¼Ã")},
        {"overlong.txt", "\xC3\xA4\xC0\xAF", QString::fromUtf8("Ã¤À¯")},
        {"surrogate.txt", "\xC3\xA4\xED\xA0\x80", QString::fromUtf8("Ã¤í\u00A0€")},
        {"above.txt", "\xC3\xA4\xF4\x90\x80\x80", QString::fromUtf8("Ã¤ô\u0090€€")},
        {"stray.txt",
         "\xC3\xA4\x80"
         "abc",
         QString::fromUtf8("Ã¤€abc")},
        {"ff.txt", "\xC3\xA4\xFF", QString::fromUtf8("Ã¤ÿ")},
        // Valid UTF-8 for many blocks before the byte that is not.
        {"late-damage.txt", QByteArray("\xC3\xA4").repeated(3000) + "\r\n\xFF",
         QString::fromUtf8("Ã¤").repeated(3000) + QString::fromUtf8("\nÿ")},
        {"utf16.txt", Utf16LeUnits({'Z', 0xFC, '\r', '\n', 0xD83D, 0xDE00, '\r'}),
         Units({'Z', 0xFC, '\n', 0xD83D, 0xDE00, '\n'})},
        // Unpaired surrogates and a second mark stay as they are; an odd last byte is dropped.
        {"utf16-damaged.txt", Utf16LeUnits({0xD800, 'a', 0xDC00, 0xFEFF, 0xE4}, "x"),
         Units({0xD800, 'a', 0xDC00, 0xFEFF, 0xE4})},
        {"utf16-mark-only.txt", "\xFF\xFE", QString()},
    };
    for (const auto& file : files) {
        QFile out(dir.filePath(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
    }
    for (const auto& file : files) {
        const CString path(dir.filePath(file.name));
        CString read;
        // The reading is checked first, so that a wrong text is told apart from a wrong search.
        ASSERT_TRUE(LoadTextFile(path, read, 0, 1));
        EXPECT_EQ(read.q(), file.text) << file.name;
        // The whole text would be an empty word here, which says nothing about the decoding.
        if (file.text.isEmpty())
            continue;
        // The whole text as one word is found exactly when the search decodes every character as
        // reading the file does; one character more is never found.
        const QString upper = UpperCaseAToZ(CString(file.text)).q();
        const CStringArray whole{CString(upper)};
        // Behind the text here and in front of it below, the extra character could match only if
        // the search went past one of the ends.
        const CStringArray longer{CString(upper + QChar(0xE4))};
        const CStringArray earlier{CString(QChar(0xE4) + upper)};
        // The size 4096 is for the two long files. In utf8-long.txt, with pieces of 11 bytes, byte
        // 4096 is the last byte of a euro sign, so the border splits a character; in
        // late-damage.txt the invalid byte comes in the second block.
        for (const qsizetype blockBytes : {textSearchBlockBytes, qsizetype(1), qsizetype(2), qsizetype(3),
                                           qsizetype(5), qsizetype(4096)}) {
            EXPECT_TRUE(TextFileContainsAllWords(path, whole, blockBytes))
                << file.name << " / blocks of " << blockBytes;
            EXPECT_FALSE(TextFileContainsAllWords(path, longer, blockBytes))
                << file.name << " / blocks of " << blockBytes;
            EXPECT_FALSE(TextFileContainsAllWords(path, earlier, blockBytes))
                << file.name << " / blocks of " << blockBytes;
        }
    }
}

// The umlauts count as written, in the file and in the word: "ÜBER DIE" misses "über die",
// although "über" finds it. Likewise "ß" does not match "SS".
TEST(TextFileContainsAllWordsTest, OnlyTheLettersAToZAreFoldedAcrossBlocks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("umlaut.txt");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QString::fromUtf8("Überweisung über die Straße\r\nÄnderung").toUtf8());
    // Closed before the search, as the bytes may still be in the buffer until then.
    out.close();
    // The file has CR LF between its lines, but the text is searched after line ends become a line
    // feed, so the word with "\n" is found and the one with "\r\n" is not.
    const struct
    {
        QStringList words;
        bool found;
    } cases[] = {
        {{"über"}, true},
        {{"ÜBERWEISUNG"}, true},
        {{"überweisung"}, false},
        {{"ÜBER DIE"}, false},
        {{"straße"}, true},
        {{"STRASSE"}, false},
        {{"straße\nänderung"}, false},
        {{"straße\nÄnderung"}, true},
        {{"straße\r\nÄnderung"}, false},
        {{"Änderung", "über"}, true},
    };
    for (const auto& testCase : cases) {
        for (const qsizetype blockBytes : {textSearchBlockBytes, qsizetype(1), qsizetype(3), qsizetype(7)})
            EXPECT_EQ(TextFileContainsAllWords(CString(path), Words(testCase.words), blockBytes),
                      testCase.found)
                << testCase.words.join('|').toStdString() << " / blocks of " << blockBytes;
    }
}

// A hit in the UTF-8 reading is not final until the rest of the file has proved valid. Here an
// invalid byte far behind the words turns the file into ANSI text, and the hit has to be taken
// back.
TEST(TextFileContainsAllWordsTest, AByteThatIsNotUtf8AfterTheWordsMakesTheWholeTextAnsi)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("spaet.txt");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The words take 21 bytes, so the invalid byte is at 5021, beyond the first block even at a
    // block size of 4096.
    out.write(QString::fromUtf8("Überweisung\r\nStraße").toUtf8() + QByteArray(5000, 'x') + "\xFF\r\n");
    out.close();
    // "Ü" is stored as C3 9C, which reads as "Ãœ" in the ANSI code page. "berweisung" is plain
    // ASCII and is found in either reading.
    const struct
    {
        QStringList words;
        bool found;
    } cases[] = {
        {{"Überweisung"}, false},
        {{"Überweisung\nStraße"}, false},
        {{QString::fromUtf8("Ãœberweisung")}, true},
        {{QString::fromUtf8("Ãœberweisung\nStraÃŸe")}, true},
        {{QString::fromUtf8("xÿ\n")}, true},
        {{"berweisung"}, true},
    };
    for (const auto& testCase : cases) {
        const CStringArray words = Words(testCase.words);
        // Checks the table against the reader first, so a failure below is one of the search.
        ASSERT_EQ(DecodedAnswer(CString(path), words), testCase.found)
            << testCase.words.join('|').toStdString();
        for (const qsizetype blockBytes :
             {textSearchBlockBytes, qsizetype(1), qsizetype(3), qsizetype(16), qsizetype(4096)})
            EXPECT_EQ(TextFileContainsAllWords(CString(path), words, blockBytes), testCase.found)
                << testCase.words.join('|').toStdString() << " / blocks of " << blockBytes;
    }
}

// Puts files together from random pieces and looks for bits of their own text, with the reader as
// reference. The fixed seed repeats the same 300 files on every run, and a failure prints the
// bytes, the words and the block size.
TEST(TextFileContainsAllWordsTest, AnswersAsTheDecodedTextForMixedFilesAndPiecesOfTheirText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Pieces of UTF-8 text, pieces that break it, and pieces of UTF-16LE text.
    const QByteArray valid[] = {"a",
                                "Z",
                                " ",
                                "\xC3\xA4",
                                "\xC3\x9C",
                                "\xE2\x82\xAC",
                                "\xF0\x9F\x98\x80",
                                "\r",
                                "\n",
                                "\xEF\xBB\xBF",
                                QByteArray(1, '\0')};
    // Two of these can join into a valid character, as \xC3 and \xA4 do, so a file with broken
    // pieces is not necessarily ANSI; the reader decides.
    const QByteArray broken[] = {"\xC3", "\xA4", "\xFF", "\x80", "\xED\xA0\x80", "\xC0\xAF"};
    // The lengths are given because the pieces contain zero bytes, at which a plain literal would
    // end. The single "Z" shifts everything behind it by a byte, so later units are read across
    // the pieces.
    const QByteArray wide[] = {QByteArray("a\0", 2),      QByteArray("\xE4\0", 2),
                               QByteArray("\r\0", 2),     QByteArray("\n\0", 2),
                               QByteArray("\x00\xD8", 2), QByteArray("\x3D\xD8\x00\xDE", 4),
                               QByteArray("\xFF\xFE", 2), QByteArray("Z", 1)};
    std::mt19937 random(20231);
    // Gives 0 to count - 1, so count must not be zero.
    const auto pick = [&random](int count) {
        return static_cast<int>(random() % static_cast<unsigned>(count));
    };
    const QString path = dir.filePath("gemischt.txt");
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        // 0 is valid UTF-8 without a mark, 1 is the same with about one piece in twenty broken, 2
        // starts with the UTF-8 mark and 3 is UTF-16LE.
        const int kind = pick(4);
        QByteArray bytes = kind == 3   ? QByteArray("\xFF\xFE")
                           : kind == 2 ? QByteArray("\xEF\xBB\xBF")
                                       : QByteArray();
        // May be 0, which leaves an empty file or one with nothing but its mark.
        const int pieces = pick(40);
        for (int i = 0; i < pieces; ++i) {
            if (kind == 3)
                bytes += wide[pick(std::size(wide))];
            else if (kind == 1 && pick(20) == 0)
                bytes += broken[pick(std::size(broken))];
            else
                bytes += valid[pick(std::size(valid))];
        }
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        CString read;
        ASSERT_TRUE(LoadTextFile(CString(path), read, 0, 1));
        const QString text = read.q();
        for (int list = 0; list < 6; ++list) {
            QStringList words;
            const int count = 1 + pick(2);
            for (int w = 0; w < count; ++w) {
                // Mostly a piece of the text as read, in other letter case now and then, else letters of
                // the text's kind.
                if (!text.isEmpty() && pick(4) != 0) {
                    // The text is not empty here, so the range is not either; mid stops at the end
                    // of the text when fewer characters are left.
                    const qsizetype from = pick(static_cast<int>(text.size()));
                    // Up to six units, which may cut a surrogate pair in half and so make a word
                    // of an unpaired surrogate.
                    QString word = text.mid(from, 1 + pick(6));
                    // toLower changes umlauts too, and Words raises only a to z again: "Ü" stays
                    // "ü" and may then be missing from the text.
                    words << (pick(3) == 0 ? word.toLower() : word);
                } else {
                    words << QString::fromUtf8(
                        QByteArrayList{"ä", "Ã¤", "\n", "a\nz", "€", "ÿ", "\xEF\xBB\xBF"}.at(pick(7)));
                }
            }
            const CStringArray upper = Words(words);
            // Computed once per list, since the reference does not depend on the block size.
            const bool expected = DecodedAnswer(CString(path), upper);
            found += expected ? 1 : 0;
            for (const qsizetype blockBytes :
                 {textSearchBlockBytes, qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7)})
                ASSERT_EQ(TextFileContainsAllWords(CString(path), upper, blockBytes), expected)
                    << bytes.toHex(' ').constData() << " / " << words.join('|').toStdString()
                    << " / blocks of " << blockBytes;
        }
    }
    // Both answers occur often.
    EXPECT_GT(found, 300);
    // With 300 files and 6 lists there are 1800 answers, so these bounds ask for more than 300 of
    // either kind.
    EXPECT_LT(found, 1500);
}
