#include "documents/TextFileContainsAllWords.h"

#include "documents/ContainsAllWords.h"
#include "files/CStdioFileEx.h"
#include "platform/FileSystemLayer.h"
#include "platform/ReadWholeFile.h"

#include <cstring>
#include <vector>

namespace {

// Words that can be looked for in the file's bytes: ASCII, and neither carriage return nor line feed.
// An ASCII character is one byte of its own in UTF-8 as in the ANSI code page, and no other byte or
// sequence decodes to one, so such a word is in the decoded text exactly when its bytes are in the
// file's; the line ends that reading rewrites are in no such word.
bool TakeByteWords(const CStringArray& words, std::vector<QByteArray>& byteWords)
{
    for (const CString& word : words) {
        QByteArray bytes;
        bytes.reserve(word.GetLength());
        for (const QChar ch : word.q()) {
            const char16_t code = ch.unicode();
            if (code >= 0x80 || code == '\r' || code == '\n')
                return false;
            bytes.append(static_cast<char>(code));
        }
        byteWords.push_back(bytes);
    }
    return true;
}

// The bytes a to z upper-cased, eight at a time: a byte is lower case when it is ASCII, not below "a"
// and not above "z"; its bit 0x20 is then cleared.
void UpperCaseAToZInPlace(char* data, qsizetype size)
{
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highBits = 0x8080808080808080ull;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 block;
        std::memcpy(&block, data + i, 8);
        const quint64 low7 = block & ~highBits;
        const quint64 fromA = low7 + (0x80 - 'a') * ones;
        const quint64 aboveZ = low7 + (0x80 - 'z' - 1) * ones;
        const quint64 lowerCase = fromA & ~aboveZ & ~block & highBits;
        block ^= lowerCase >> 2;
        std::memcpy(data + i, &block, 8);
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(data[i] - 'a') < 26u)
            data[i] = static_cast<char>(data[i] - ('a' - 'A'));
    }
}

bool DecodedTextContainsAllWords(const CString& path, const CStringArray& words)
{
    CString text;
    return LoadTextFile(path, text, 0, 1) && ContainsAllWords(text, words);
}

} // namespace

bool TextFileContainsAllWords(const CString& path, const CStringArray& words)
{
    std::vector<QByteArray> byteWords;
    if (!TakeByteWords(words, byteWords))
        return DecodedTextContainsAllWords(path, words);

    thread_local QByteArray bytes;
    // As LoadTextFile: the exact name first, then the name in other letter case.
    bool read = ReadWholeFile(FsNativePath(path), bytes);
    if (!read) {
        const QString existing = FsFindExisting(path);
        read = !existing.isEmpty() && ReadWholeFile(existing, bytes);
    }
    if (!read)
        return false;
    bool all = true;
    // UTF-16 text is decoded.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        all = DecodedTextContainsAllWords(path, words);
    } else {
        char* data = bytes.data();
        const qsizetype size = bytes.size();
        UpperCaseAToZInPlace(data, size);
        for (const QByteArray& word : byteWords) {
            if (!word.isEmpty() && !memmem(data, static_cast<size_t>(size), word.constData(),
                                           static_cast<size_t>(word.size()))) {
                all = false;
                break;
            }
        }
    }
    // A large text does not stay in memory after the search.
    if (bytes.capacity() > 1024 * 1024)
        bytes = QByteArray();
    return all;
}
