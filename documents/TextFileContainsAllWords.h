#pragma once
// The full-text test of the search on a text file, as LoadTextFile reads it and ContainsAllWords tests
// it, read in blocks: for the many files that one search reads, and for files larger than memory.

#include "platform/CString.h"
#include "platform/FolderFileOpener.h"

#include <QByteArray>

#include <optional>
#include <vector>

// The bytes read at a time; a word across two blocks is found as well.
inline constexpr qsizetype textSearchBlockBytes = qsizetype(4) << 20;

// Whether the file, read as a text (UTF-8 tried first), contains every word (upper-cased with
// UpperCaseAToZ by the caller) after the same upper-casing. A missing or unreadable file never matches.
bool TextFileContainsAllWords(const CString& path, const CStringArray& words,
                              qsizetype blockBytes = textSearchBlockBytes);

// The same test for many files in a row with the same words: the words are prepared once, each file is
// opened relative to the folder of the one before and read into the same buffer. One object serves one
// thread.
class TextFileWordTest
{
public:
    explicit TextFileWordTest(const CStringArray& words, qsizetype blockBytes = textSearchBlockBytes);
    ~TextFileWordTest();
    TextFileWordTest(const TextFileWordTest&) = delete;
    TextFileWordTest& operator=(const TextFileWordTest&) = delete;

    bool Contains(const CString& path);

private:
    CStringArray m_words;
    qsizetype m_blockBytes;
    // The words as bytes, when all of them can be looked for in the file's bytes whatever its encoding.
    std::vector<QByteArray> m_byteWords;
    bool m_bytewise = false;
    // Else the words in UTF-8 and in the ANSI code page (none when the code page lacks a character of
    // one), when they can be looked for in the bytes of a file that is not UTF-16.
    std::vector<QByteArray> m_utf8Words;
    std::optional<std::vector<QByteArray>> m_ansiWords;
    bool m_encodedBytewise = false;
    FolderFileOpener m_opener;
    QByteArray m_block;
};
