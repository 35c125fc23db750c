#include "platform/FsFolderListing.h"

#include "platform/FileSystemLayer.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace {

// One value for each UTF-16 unit of the name, case-folded as QString::compare(..., Qt::CaseInsensitive)
// folds it (a low surrogate after a high one as the folded code point of the pair), so comparing two
// keys value by value gives the order of that comparison without folding again at every comparison.
std::u32string CaseFoldedKey(const QString& name)
{
    std::u32string key(size_t(name.size()), U'\0');
    const char16_t* in = reinterpret_cast<const char16_t*>(name.constData());
    char32_t last = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = in[i];
        if (unit < 0x80) {
            key[size_t(i)] = unit >= u'A' && unit <= u'Z' ? char32_t(unit + (u'a' - u'A')) : char32_t(unit);
            last = unit;
            continue;
        }
        char32_t character = unit;
        if (QChar::isLowSurrogate(character) && QChar::isHighSurrogate(last))
            character = QChar::surrogateToUcs4(char16_t(last), unit);
        last = unit;
        key[size_t(i)] = QChar::toCaseFolded(character);
    }
    return key;
}

unsigned char LowerAscii(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// The folded bytes of an ASCII name from position first to first + 7 (zeros past the end) as one
// number whose order is that of the bytes: a name holds no zero byte, so a shorter name comes first as
// it does in the text.
std::uint64_t FoldedWord(std::string_view name, size_t first)
{
    unsigned char bytes[8] = {};
    if (first < name.size())
        std::memcpy(bytes, name.data() + first, std::min<size_t>(8, name.size() - first));
    std::uint64_t word = 0;
    for (const unsigned char byte : bytes)
        word = (word << 8) | byte;
    // Every byte is below 0x80: with its top bit set, subtracting "A" or "Z" + 1 borrows from no
    // other byte, and the top bit left tells which bytes lie from "A" to "Z"; each gets 0x20 added.
    constexpr std::uint64_t top = 0x8080808080808080ULL;
    const std::uint64_t marked = word | top;
    const std::uint64_t fromA = marked - 0x4141414141414141ULL;
    const std::uint64_t pastZ = marked - 0x5B5B5B5B5B5B5B5BULL;
    const std::uint64_t capitals = fromA & ~pastZ & top;
    return word + (capitals >> 2);
}

// The order of CaseFoldedKey for two ASCII names (one unit for each byte), from position first on,
// where both have the same folded bytes before it; the same names but for case by their units.
bool AsciiNameLess(std::string_view a, std::string_view b, size_t first)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = first; i < common; ++i) {
        const unsigned char x = LowerAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = LowerAscii(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

} // namespace

bool FsFolderListing::Read(const QString& folder, DWORD* error)
{
    m_Names.clear();
    m_Entries.clear();
    if (error)
        *error = 0;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) {
        if (error)
            *error = FsErrorFromErrno(errno);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        const size_t length = std::strlen(raw);
        bool ascii = true;
        for (size_t i = 0; i < length && ascii; ++i)
            ascii = static_cast<unsigned char>(raw[i]) < 0x80;
        m_Entries.push_back(Entry{std::uint32_t(m_Names.size()), std::uint32_t(length), entry->d_type, ascii});
        m_Names.append(raw, length);
    }
    ::closedir(dir);
    return true;
}

QString FsFolderListing::Name(size_t index) const
{
    const std::string_view bytes = Bytes(index);
    if (IsAscii(index))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return QFile::decodeName(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

void FsFolderListing::SortByName(std::vector<size_t>& indexes) const
{
    if (std::all_of(indexes.cbegin(), indexes.cend(), [this](size_t index) { return IsAscii(index); })) {
        // The first sixteen folded bytes decide most comparisons as two numbers.
        struct Keyed
        {
            std::uint64_t first;
            std::uint64_t second;
            size_t index;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(indexes.size());
        for (size_t index : indexes)
            keyed.push_back(Keyed{FoldedWord(Bytes(index), 0), FoldedWord(Bytes(index), 8), index});
        // Sorted by the two numbers one byte at a time from the last (a stable radix sort); a byte that
        // all names share takes no pass.
        // The counts of every pass in one sweep: pass p looks at byte p % 8 from the low end of the
        // second number for p < 8, else of the first.
        std::vector<std::array<size_t, 256>> passCounts(16);
        for (const Keyed& item : keyed) {
            for (int byte = 0; byte < 8; ++byte) {
                ++passCounts[size_t(byte)][(item.second >> (byte * 8)) & 0xFF];
                ++passCounts[size_t(byte + 8)][(item.first >> (byte * 8)) & 0xFF];
            }
        }
        std::vector<Keyed> moved(keyed.size());
        for (int pass = 0; pass < 16 && keyed.size() > 1; ++pass) {
            const int shift = (pass % 8) * 8;
            const auto byteOf = [pass, shift](const Keyed& item) {
                return size_t(((pass < 8 ? item.second : item.first) >> shift) & 0xFF);
            };
            std::array<size_t, 256>& counts = passCounts[size_t(pass)];
            if (counts[byteOf(keyed.front())] == keyed.size())
                continue;
            size_t start = 0;
            for (size_t& count : counts) {
                const size_t here = count;
                count = start;
                start += here;
            }
            for (const Keyed& item : keyed)
                moved[counts[byteOf(item)]++] = item;
            keyed.swap(moved);
        }
        // Names alike in their first sixteen folded bytes are put in order by the rest.
        for (size_t first = 0; first < keyed.size();) {
            size_t last = first + 1;
            while (last < keyed.size() && keyed[last].first == keyed[first].first &&
                   keyed[last].second == keyed[first].second)
                ++last;
            if (last - first > 1) {
                std::sort(keyed.begin() + qsizetype(first), keyed.begin() + qsizetype(last),
                          [this](const Keyed& a, const Keyed& b) {
                              return AsciiNameLess(Bytes(a.index), Bytes(b.index), 16);
                          });
            }
            first = last;
        }
        for (size_t i = 0; i < keyed.size(); ++i)
            indexes[i] = keyed[i].index;
        return;
    }
    struct Keyed
    {
        std::u32string key;
        QString name;
        size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(indexes.size());
    for (size_t index : indexes) {
        QString name = Name(index);
        std::u32string key = CaseFoldedKey(name);
        keyed.push_back(Keyed{std::move(key), std::move(name), index});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        indexes[i] = keyed[i].index;
}
