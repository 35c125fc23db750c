#include "documents/TextFileContainsAllWords.h"

#include "platform/AnsiCodePage.h"
#include "platform/FileSystemLayer.h"
#include "platform/FolderFileOpener.h"
#include "platform/Utf8Codec.h"

#include <QStringDecoder>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A file read from its start in blocks of a fixed size; the last block may be shorter.
class BlockReader
{
public:
    BlockReader(int handle, qsizetype blockBytes)
        : m_handle(handle), m_blockBytes(std::max<qsizetype>(blockBytes, 1))
    {
        // A small file is read in one block of its own size: a search reads many of them.
        struct stat status
        {
        };
        if (m_handle >= 0 && ::fstat(m_handle, &status) == 0 && S_ISREG(status.st_mode)) {
            m_size = static_cast<qsizetype>(status.st_size);
            if (m_size + 1 < m_blockBytes)
                m_blockBytes = m_size + 1;
        }
    }
    ~BlockReader()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    bool IsOpen() const { return m_handle >= 0; }
    bool AtEnd() const { return m_atEnd; }
    // Reading goes on at the offset from the start of the file.
    bool Rewind(qsizetype offset = 0)
    {
        m_read = offset;
        m_atEnd = false;
        return ::lseek(m_handle, offset, SEEK_SET) == offset;
    }
    // Whether the file begins with the bytes, wherever reading stands.
    bool BeginsWith(QByteArrayView bytes) const
    {
        QByteArray start(bytes.size(), '\0');
        qsizetype used = 0;
        while (used < start.size()) {
            const ssize_t count =
                ::pread(m_handle, start.data() + used, static_cast<size_t>(start.size() - used), used);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return false;
            used += count;
        }
        return start == bytes;
    }

    // The next block into the array, behind the first `keep` bytes that it already holds; false when the
    // file cannot be read (a folder cannot). A block with nothing behind those bytes is the end of the
    // file.
    bool Next(QByteArray& block, qsizetype keep = 0)
    {
        block.resize(keep + m_blockBytes);
        qsizetype used = 0;
        while (used < m_blockBytes && !m_atEnd) {
            const ssize_t count =
                ::read(m_handle, block.data() + keep + used, static_cast<size_t>(m_blockBytes - used));
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                block.clear();
                return false;
            }
            if (count == 0) {
                m_atEnd = true;
                break;
            }
            used += count;
            m_read += count;
            // The size the file had when it was opened is read, as reading a whole text reads it: no
            // further read only to find nothing more.
            if (m_read == m_size)
                m_atEnd = true;
        }
        block.resize(keep + used);
        return true;
    }

private:
    int m_handle;
    qsizetype m_blockBytes;
    // A regular file's size when opened; -1 for others, which are read until a read gives nothing.
    qsizetype m_size = -1;
    qsizetype m_read = 0;
    bool m_atEnd = false;
};

// Opens the file as reading the text opens it: the exact name first, then the name in other letter case.
int OpenExisting(const CString& path, FolderFileOpener& opener)
{
    const int handle = opener.OpenForReading(FsNativePath(path));
    if (handle >= 0 || (errno != ENOENT && errno != ENOTDIR))
        return handle;
    const QString existing = FsFindExisting(path);
    if (existing.isEmpty())
        return -1;
    return opener.OpenForReading(existing);
}

// The words still to be found, with the longest one's length: what a block must keep of the one
// before it so that a word across the boundary is found.
template <typename Word> struct PendingWords
{
    std::vector<Word> words;
    qsizetype longest = 0;

    explicit PendingWords(std::vector<Word> all)
    {
        for (Word& word : all) {
            if (!word.isEmpty())
                words.push_back(std::move(word));
        }
        for (const Word& word : words)
            longest = std::max<qsizetype>(longest, word.size());
    }
    bool AllFound() const { return words.empty(); }
    template <typename Contains> void DropFound(Contains contains)
    {
        words.erase(std::remove_if(words.begin(), words.end(), contains), words.end());
    }
};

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

// Words of any characters but carriage return and line feed can be looked for in the file's bytes as
// well, once in their UTF-8 form and once in their ANSI form. A UTF-8 text holds a character sequence
// exactly when its bytes hold the sequence's UTF-8 bytes, as no character's bytes begin inside another's;
// the ANSI code page gives one character a byte, each its own. Upper-casing a to z changes only ASCII
// bytes, which stand for themselves in both. Which form counts is known only at the end of the file: one
// byte that is not UTF-8 makes the whole text ANSI.
bool TakeEncodedWords(const CStringArray& words, std::vector<QByteArray>& utf8Words,
                      std::optional<std::vector<QByteArray>>& ansiWords)
{
    ansiWords.emplace();
    for (const CString& word : words) {
        const QString& text = word.q();
        // An unpaired surrogate has no UTF-8 form.
        if (text.contains(QChar('\r')) || text.contains(QChar('\n')) || !QStringView(text).isValidUtf16())
            return false;
        utf8Words.push_back(EncodeUtf8(text));
        if (!ansiWords)
            continue;
        QByteArray bytes;
        bytes.reserve(text.size());
        for (const QChar ch : text) {
            const int byte = AnsiByteOf(ch);
            if (byte < 0)
                break;
            bytes.append(static_cast<char>(byte));
        }
        // A character the code page lacks is in no ANSI text.
        if (bytes.size() < text.size())
            ansiWords.reset();
        else
            ansiWords->push_back(bytes);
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
#if defined(__SSE2__)
    // Sixteen at a time: a to z become -128 to -103 once 128 - 'a' is added.
    const __m128i toSigned = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
    const __m128i belowZ = _mm_set1_epi8(static_cast<char>(-128 + 26));
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; i + 16 <= size; i += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i lowerCase = _mm_cmplt_epi8(_mm_add_epi8(block, toSigned), belowZ);
        block = _mm_sub_epi8(block, _mm_and_si128(lowerCase, caseBit));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(data + i), block);
    }
#endif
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

void UpperCaseAToZInPlace(char16_t* begin, char16_t* end)
{
    std::transform(begin, end, begin, [](char16_t unit) {
        return static_cast<unsigned>(unit - u'a') < 26u ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
    });
}

bool IsUtf16Mark(const QByteArray& bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xFE;
}

// The line ends as reading a text rewrites them: first every CR LF becomes LF, then in that result every
// LF CR becomes LF, then every remaining CR becomes LF. Each of the three steps holds back at most one
// character, so a text can be fed in pieces; what lies between line ends is copied as it stands.
class LineEndRewriter
{
public:
    // Writes the rewritten piece to out, which has room for the piece and two characters more (what
    // was held back); answers the end of what was written.
    char16_t* Feed(const char16_t* from, const char16_t* end, char16_t* out)
    {
        while (from < end) {
            if (!m_heldCr && !m_heldLf) {
                const char16_t* run = from;
                while (run < end && *run != u'\r' && *run != u'\n')
                    ++run;
                out = std::copy(from, run, out);
                from = run;
                if (from == end)
                    break;
            }
            out = FirstStep(*from++, out);
        }
        return out;
    }
    char16_t* Finish(char16_t* out)
    {
        if (m_heldCr) {
            m_heldCr = false;
            out = SecondStep(u'\r', out);
        }
        if (m_heldLf) {
            m_heldLf = false;
            *out++ = u'\n';
        }
        return out;
    }

private:
    char16_t* FirstStep(char16_t ch, char16_t* out)
    {
        if (m_heldCr) {
            m_heldCr = false;
            if (ch == u'\n')
                return SecondStep(ch, out);
            out = SecondStep(u'\r', out);
        }
        if (ch == u'\r') {
            m_heldCr = true;
            return out;
        }
        return SecondStep(ch, out);
    }
    char16_t* SecondStep(char16_t ch, char16_t* out)
    {
        if (m_heldLf) {
            m_heldLf = false;
            *out++ = u'\n';
            if (ch == u'\r')
                return out;
        }
        if (ch == u'\n') {
            m_heldLf = true;
            return out;
        }
        *out++ = ch == u'\r' ? u'\n' : ch;
        return out;
    }

    bool m_heldCr = false;
    bool m_heldLf = false;
};

// How the bytes of a block become text.
enum class Encoding
{
    utf16,
    utf8,
    ansi
};

// The bytes at the end of the block that begin a UTF-8 sequence whose last bytes are in the next block.
qsizetype IncompleteUtf8Tail(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

enum class DecodedAnswer
{
    found,
    notFound,
    notUtf8,
    unreadable
};

// Whether the rest of the file is UTF-8, from the bytes at the start of the block on: the start of a
// sequence that the next bytes of the file end. A word found counts only when the whole text is UTF-8.
DecodedAnswer RestIsUtf8(BlockReader& reader, QByteArray& block, qsizetype carried)
{
    for (;;) {
        if (!reader.Next(block, carried))
            return DecodedAnswer::unreadable;
        const bool atEnd = block.size() == carried;
        QByteArrayView bytes(block);
        carried = atEnd ? 0 : IncompleteUtf8Tail(bytes);
        bytes.chop(carried);
        if (!IsStrictUtf8(bytes))
            return DecodedAnswer::notUtf8;
        if (atEnd)
            return DecodedAnswer::found;
        std::copy(block.cend() - carried, block.cend(), block.begin());
    }
}

// The text the words are looked for in: the end of the text before, as long as the longest word less one
// character, followed by the text of the block, rewritten and upper-cased. The memory is kept from block
// to block.
class SearchWindow
{
public:
    explicit SearchWindow(qsizetype longest) : m_longest(longest) {}

    // The rewritten text of the piece behind what is kept, upper-cased a to z.
    void Append(const char16_t* from, const char16_t* end, LineEndRewriter& lineEnds, bool last)
    {
        const qsizetype room = m_size + (end - from) + 2;
        if (m_text.size() < room)
            m_text.resize(room);
        char16_t* begin = Data();
        char16_t* written = lineEnds.Feed(from, end, begin + m_size);
        if (last)
            written = lineEnds.Finish(written);
        UpperCaseAToZInPlace(begin + m_size, written);
        m_size = written - begin;
    }
    bool Contains(const QString& word) const { return QStringView(Data(), m_size).contains(word); }
    // Keeps the end that a word across into the next piece can begin in.
    void KeepEnd()
    {
        const qsizetype kept = std::min(m_size, std::max<qsizetype>(m_longest - 1, 0));
        char16_t* begin = Data();
        std::copy(begin + m_size - kept, begin + m_size, begin);
        m_size = kept;
    }

private:
    char16_t* Data() { return reinterpret_cast<char16_t*>(m_text.data()); }
    const char16_t* Data() const { return reinterpret_cast<const char16_t*>(m_text.constData()); }

    qsizetype m_longest;
    QString m_text;
    qsizetype m_size = 0;
};

// Decodes the file block by block and looks for the words in the text as reading it would give it,
// upper-cased a to z. In UTF-8 a sequence that is not UTF-8 stops the test: the whole text is then
// read in the ANSI code page, as reading the text does.
DecodedAnswer DecodedBlocksContainAllWords(BlockReader& reader, const CStringArray& words, Encoding encoding)
{
    std::vector<QString> all;
    for (const CString& word : words)
        all.push_back(word.q());
    PendingWords<QString> pending(std::move(all));

    // The mark is taken off before; a second one is a character of the text.
    QStringDecoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom);
    LineEndRewriter lineEnds;
    SearchWindow window(pending.longest);
    QByteArray block;
    QString decoded;
    // The bytes at the start of the block that the block before left over.
    qsizetype carried = 0;
    bool first = true;
    for (;;) {
        if (!reader.Next(block, carried))
            return DecodedAnswer::unreadable;
        const bool atEnd = block.size() == carried;
        QByteArrayView bytes(block);
        if (first) {
            // The mark at the start is looked at once its three bytes are there.
            if (bytes.size() < 3 && !atEnd) {
                carried = bytes.size();
                continue;
            }
            first = false;
            if (encoding == Encoding::utf16)
                bytes = bytes.sliced(2);
            else if (bytes.startsWith("\xEF\xBB\xBF"))
                bytes = bytes.sliced(3);
        }
        carried = 0;
        const char16_t* text = nullptr;
        const char16_t* textEnd = nullptr;
        if (encoding == Encoding::utf16) {
            // The decoder keeps an odd last byte for the next block; at the end of the file it is dropped.
            decoded.resize(utf16.requiredSpace(bytes.size()));
            QChar* out = decoded.data();
            text = reinterpret_cast<const char16_t*>(out);
            textEnd = reinterpret_cast<const char16_t*>(utf16.appendToBuffer(out, bytes));
        } else if (encoding == Encoding::utf8) {
            carried = atEnd ? 0 : IncompleteUtf8Tail(bytes);
            bytes.chop(carried);
            decoded.resize(bytes.size() + 1);
            char16_t* out = reinterpret_cast<char16_t*>(decoded.data());
            text = out;
            textEnd = DecodeUtf8Strict(bytes, out);
            if (!textEnd)
                return DecodedAnswer::notUtf8;
        } else {
            decoded = AnsiToUnicode(QByteArray::fromRawData(bytes.data(), bytes.size()));
            text = reinterpret_cast<const char16_t*>(decoded.constData());
            textEnd = text + decoded.size();
        }
        window.Append(text, textEnd, lineEnds, atEnd);
        pending.DropFound([&](const QString& word) { return window.Contains(word); });
        if (carried > 0)
            std::copy(block.cend() - carried, block.cend(), block.begin());
        if (pending.AllFound())
            return encoding == Encoding::utf8 && !atEnd ? RestIsUtf8(reader, block, carried)
                                                        : DecodedAnswer::found;
        if (atEnd)
            return DecodedAnswer::notFound;
        window.KeepEnd();
    }
}

bool DecodedTextContainsAllWords(BlockReader& reader, const CStringArray& words, Encoding encoding)
{
    DecodedAnswer answer = DecodedBlocksContainAllWords(reader, words, encoding);
    if (answer == DecodedAnswer::notUtf8)
        answer = reader.Rewind() ? DecodedBlocksContainAllWords(reader, words, Encoding::ansi)
                                 : DecodedAnswer::unreadable;
    return answer == DecodedAnswer::found;
}

// The words in the file's upper-cased bytes, block by block, starting with the block already read. With
// utf8 the bytes must be UTF-8 to the end of the file.
DecodedAnswer ByteBlocksContainAllWords(BlockReader& reader, QByteArray& block,
                                        const std::vector<QByteArray>& byteWords, bool utf8)
{
    PendingWords<QByteArray> pending(byteWords);
    // What a block keeps of the one before: the end that a word across the boundary begins in, and the
    // start of a UTF-8 sequence that the block ends.
    const qsizetype overlap = std::max<qsizetype>(pending.longest - 1, 3);
    // Where the bytes that are new in the block begin, and how many bytes before them end the block
    // before with an unfinished UTF-8 sequence.
    qsizetype fresh = 0;
    qsizetype unchecked = 0;
    for (;;) {
        char* data = block.data();
        const qsizetype size = block.size();
        UpperCaseAToZInPlace(data + fresh, size - fresh);
        if (utf8) {
            QByteArrayView checked(data + fresh - unchecked, size - fresh + unchecked);
            unchecked = reader.AtEnd() ? 0 : IncompleteUtf8Tail(checked);
            checked.chop(unchecked);
            if (!IsStrictUtf8(checked))
                return DecodedAnswer::notUtf8;
        }
        pending.DropFound([&](const QByteArray& word) {
            return memmem(data, static_cast<size_t>(size), word.constData(),
                          static_cast<size_t>(word.size())) != nullptr;
        });
        const qsizetype keep = std::min(overlap, size);
        if (pending.AllFound()) {
            if (!utf8 || reader.AtEnd())
                return DecodedAnswer::found;
            std::copy(data + size - unchecked, data + size, data);
            return RestIsUtf8(reader, block, unchecked);
        }
        if (reader.AtEnd())
            return DecodedAnswer::notFound;
        std::copy(data + size - keep, data + size, data);
        if (!reader.Next(block, keep))
            return DecodedAnswer::unreadable;
        // A file of unknown size ends with a read that gives nothing.
        if (block.size() == keep)
            return unchecked > 0 ? DecodedAnswer::notUtf8 : DecodedAnswer::notFound;
        fresh = keep;
    }
}

} // namespace

TextFileWordTest::TextFileWordTest(const CStringArray& words, qsizetype blockBytes)
    : m_words(words), m_blockBytes(blockBytes)
{
    std::vector<QByteArray> byteWords;
    if (TakeByteWords(words, byteWords)) {
        m_byteWords = std::move(byteWords);
        m_bytewise = true;
        return;
    }
    std::vector<QByteArray> utf8Words;
    std::optional<std::vector<QByteArray>> ansiWords;
    if (TakeEncodedWords(words, utf8Words, ansiWords)) {
        m_utf8Words = std::move(utf8Words);
        m_ansiWords = std::move(ansiWords);
        m_encodedBytewise = true;
    }
}

TextFileWordTest::~TextFileWordTest() = default;

bool TextFileWordTest::Contains(const CString& path)
{
    BlockReader reader(OpenExisting(path, m_opener), m_blockBytes);
    QByteArray& block = m_block;
    if (!reader.IsOpen() || !reader.Next(block))
        return false;
    // The mark of UTF-16 text needs two bytes, whatever the block size.
    if (block.size() == 1) {
        QByteArray more;
        if (!reader.Next(more))
            return false;
        if (!more.isEmpty() && IsUtf16Mark(block + more.left(1))) {
            block += more;
        } else {
            if (!reader.Rewind() || !reader.Next(block))
                return false;
        }
    }
    const bool utf16 = IsUtf16Mark(block);
    if (!utf16 && m_bytewise)
        return ByteBlocksContainAllWords(reader, block, m_byteWords, false) == DecodedAnswer::found;
    if (!utf16 && m_encodedBytewise) {
        // Reading takes the UTF-8 mark off before it decodes the rest in either way.
        const qsizetype start = reader.BeginsWith("\xEF\xBB\xBF") ? 3 : 0;
        if (!reader.Rewind(start) || !reader.Next(block))
            return false;
        const DecodedAnswer answer = ByteBlocksContainAllWords(reader, block, m_utf8Words, true);
        if (answer != DecodedAnswer::notUtf8)
            return answer == DecodedAnswer::found;
        if (!m_ansiWords || !reader.Rewind(start) || !reader.Next(block))
            return false;
        return ByteBlocksContainAllWords(reader, block, *m_ansiWords, false) == DecodedAnswer::found;
    }
    if (!reader.Rewind())
        return false;
    return DecodedTextContainsAllWords(reader, m_words, utf16 ? Encoding::utf16 : Encoding::utf8);
}

bool TextFileContainsAllWords(const CString& path, const CStringArray& words, qsizetype blockBytes)
{
    return TextFileWordTest(words, blockBytes).Contains(path);
}
