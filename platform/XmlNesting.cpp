/*
 * Tells whether TinyXML would open elements deeper than a limit, without recursion and without
 * building a tree. NestingScan walks the text with one position pointer: Within picks the kind of
 * markup at each '<', the helpers move the pointer past it, and a depth counter rises at a start
 * tag and falls when the element closes. Where TinyXML would stop with an error the scan ends with
 * true, since nothing deeper is reached; true therefore does not mean well-formed. XmlNestsWithin
 * chooses the encoding and scans for both outcomes when only a declaration could settle it.
 */
#include "platform/XmlNesting.h"

#include <tinyxml.h>

#include <cctype>
#include <cstring>

namespace {

// The bytes of a UTF-8 character by its first byte, as TinyXML steps through text.
int Utf8Length(unsigned char first)
{
    // Bytes that cannot start a character (80 to C1, F5 to FF) count as one byte, like ASCII.
    if (first >= 0xC2 && first <= 0xDF)
        return 2;
    if (first >= 0xE0 && first <= 0xEF)
        return 3;
    if (first >= 0xF0 && first <= 0xF4)
        return 4;
    return 1;
}

// TinyXML's parser reduced to the positions it reaches: each step answers where TinyXML goes on, or null
// where it stops with an error. Its character classes and case folding are taken from the C library as
// TinyXML takes them, so that both read every byte alike.
class NestingScan
{
public:
    NestingScan(const char* text, int limit, bool utf8, bool utf8AfterDeclaration)
        : m_text(text), m_limit(limit), m_utf8(utf8), m_utf8AfterDeclaration(utf8AfterDeclaration)
    {
    }

    // Call once for each object: the scan may change m_utf8 on its way.
    bool Within();

private:
    static bool IsWhite(char c)
    {
        return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r';
    }
    static bool IsAlpha(char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 127 || std::isalpha(byte);
    }
    static bool IsNameChar(char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 127 || std::isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
    }
    int Lower(char c) const
    {
        const auto byte = static_cast<unsigned char>(c);
        return m_utf8 && byte >= 128 ? byte : std::tolower(byte);
    }
    bool Equal(const char* p, const char* tag, bool ignoreCase) const;
    const char* SkipWhite(const char* p) const;
    static const char* ReadName(const char* p);
    static const char* Entity(const char* p);
    const char* NextChar(const char* p) const;
    const char* ReadText(const char* p, const char* end, bool trim) const;
    const char* Attribute(const char* p) const;
    const char* Declaration(const char* p) const;

    const char* m_text;
    int m_limit;
    bool m_utf8;
    bool m_utf8AfterDeclaration;
};

// Prefix test: true when the text starts with the whole tag, so "VERSION=" matches "version" when
// case is ignored. A text that ends inside the tag is no match.
bool NestingScan::Equal(const char* p, const char* tag, bool ignoreCase) const
{
    for (; *p && *tag; ++p, ++tag) {
        if (ignoreCase ? Lower(*p) != Lower(*tag) : *p != *tag)
            return false;
    }
    return *tag == 0;
}

const char* NestingScan::SkipWhite(const char* p) const
{
    while (*p) {
        // In UTF-8 the byte-order mark, U+FFFE and U+FFFF count as white. The bytes are compared
        // from left to right, and a terminating zero fails the match before the byte behind it is
        // read.
        const auto* bytes = reinterpret_cast<const unsigned char*>(p);
        if (m_utf8 && bytes[0] == 0xEF &&
            ((bytes[1] == 0xBB && bytes[2] == 0xBF) ||
             (bytes[1] == 0xBF && (bytes[2] == 0xBE || bytes[2] == 0xBF)))) {
            p += 3;
            continue;
        }
        if (!IsWhite(*p))
            break;
        ++p;
    }
    return p;
}

const char* NestingScan::ReadName(const char* p)
{
    if (!*p || !(IsAlpha(*p) || *p == '_'))
        return nullptr;
    while (*p && IsNameChar(*p))
        ++p;
    return p;
}

// A numeric reference runs to the next ";" whatever stands between, as long as the characters right
// before it are digits: TinyXML skips the whole stretch.
const char* NestingScan::Entity(const char* p)
{
    if (p[1] == '#' && p[2]) {
        const bool hex = p[2] == 'x';
        if (hex && !p[3])
            return nullptr;
        const char* end = std::strchr(p + (hex ? 3 : 2), ';');
        if (!end)
            return nullptr;
        // Walks back from the ';' and stops at the nearest '#' or 'x', so in "&#zz#1;" the one
        // digit is enough and a start tag in place of "zz" would not be counted. It cannot run
        // past p, because the reference's own '#' or 'x' stops it.
        for (const char* q = end - 1; *q != (hex ? 'x' : '#'); --q) {
            const bool digit =
                (*q >= '0' && *q <= '9') || (hex && ((*q >= 'a' && *q <= 'f') || (*q >= 'A' && *q <= 'F')));
            if (!digit)
                return nullptr;
        }
        return end + 1;
    }
    for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
        const size_t length = std::strlen(entity);
        if (std::strncmp(entity, p, length) == 0)
            return p + length;
    }
    // An unknown name or a bare '&' is one ordinary character.
    return p + 1;
}

// Needs a byte other than zero at p. In UTF-8, the byte E2 followed by '<' and a letter is one
// step of three bytes that hides the '<'; read byte by byte, the same '<' can start a tag.
const char* NestingScan::NextChar(const char* p) const
{
    const int length = m_utf8 ? Utf8Length(static_cast<unsigned char>(*p)) : 1;
    if (length == 1)
        return *p == '&' ? Entity(p) : p + 1;
    // TinyXML would step over the end of the text.
    for (int i = 1; i < length; ++i) {
        if (!p[i])
            return nullptr;
    }
    return p + length;
}

// Answers the position behind end, and null when end is missing or is the last thing in the text.
const char* NestingScan::ReadText(const char* p, const char* end, bool trim) const
{
    const bool condense = trim && TiXmlBase::IsWhiteSpaceCondensed();
    if (condense)
        p = SkipWhite(p);
    while (*p && !Equal(p, end, false)) {
        if (condense && IsWhite(*p))
            ++p;
        else if (!(p = NextChar(p)))
            return nullptr;
    }
    if (*p)
        p += std::strlen(end);
    return *p ? p : nullptr;
}

const char* NestingScan::Attribute(const char* p) const
{
    p = SkipWhite(p);
    if (!*p || !(p = ReadName(p)) || !*p)
        return nullptr;
    p = SkipWhite(p);
    if (*p != '=')
        return nullptr;
    p = SkipWhite(p + 1);
    if (!*p)
        return nullptr;
    if (*p == '\'' || *p == '"') {
        const char end[2] = {*p, 0};
        return ReadText(p + 1, end, false);
    }
    // An unquoted value ends before a blank, '/' or '>', which stays for the caller: after a=1/
    // the '/' is still to be read.
    for (; *p && !IsWhite(*p) && *p != '/' && *p != '>'; ++p) {
        if (*p == '\'' || *p == '"')
            return nullptr;
    }
    return p;
}

// Quoted values of its three attributes may hold ">"; anything else is passed over up to a blank or ">".
const char* NestingScan::Declaration(const char* p) const
{
    p += 5;
    while (*p) {
        if (*p == '>')
            return p + 1;
        p = SkipWhite(p);
        if (*p && (Equal(p, "version", true) || Equal(p, "encoding", true) || Equal(p, "standalone", true))) {
            if (!(p = Attribute(p)))
                return nullptr;
            continue;
        }
        while (*p && *p != '>' && !IsWhite(*p))
            ++p;
    }
    return nullptr;
}

bool NestingScan::Within()
{
    const char* p = m_text;
    if (!*p)
        return true;
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        m_utf8 = true;
        m_utf8AfterDeclaration = false;
    }
    // UTF-8 known from the start stays: a declaration can then no longer change it.
    bool declared = m_utf8;
    int depth = 0;
    p = SkipWhite(p);
    while (*p) {
        if (*p != '<') {
            // Text outside every element ends TinyXML's document.
            if (depth == 0 || !(p = ReadText(p, "<", true)))
                return true;
            // ReadText went past the '<'; stepping back lets the next round see the tag.
            --p;
        } else if (depth > 0 && p[1] == '/') {
            if (!(p = ReadName(p + 2)))
                return true;
            p = SkipWhite(p);
            if (*p != '>')
                return true;
            ++p;
            --depth;
        } else if (Equal(p, "<?xml", true)) {
            if (!(p = Declaration(p)))
                return true;
            // Only the first declaration outside every element decides.
            if (depth == 0 && !declared) {
                declared = true;
                m_utf8 = m_utf8AfterDeclaration;
            }
        } else if (Equal(p, "<!--", false)) {
            for (p += 4; *p && !Equal(p, "-->", false); ++p) {
            }
            if (*p)
                p += 3;
        } else if (Equal(p, "<![CDATA[", false)) {
            for (p += 9; *p && !Equal(p, "]]>", false); ++p) {
            }
            if (!(p = ReadText(p, "]]>", false)))
                return true;
        } else if (IsAlpha(p[1]) || p[1] == '_') {
            // Counted before the check, for self-closing elements too: with limit 2, a third start
            // tag inside two open elements makes depth 3 and answers false.
            if (++depth > m_limit)
                return false;
            if (!(p = ReadName(SkipWhite(p + 1))) || !*p)
                return true;
            for (;;) {
                p = SkipWhite(p);
                if (!*p)
                    return true;
                if (*p == '/') {
                    if (p[1] != '>')
                        return true;
                    p += 2;
                    --depth;
                    break;
                }
                if (*p == '>') {
                    ++p;
                    break;
                }
                if (!(p = Attribute(p)) || !*p)
                    return true;
            }
        } else {
            // Anything else TinyXML keeps unread up to the next ">".
            for (++p; *p && *p != '>'; ++p) {
            }
            if (*p)
                ++p;
        }
        p = SkipWhite(p);
    }
    return true;
}

} // namespace

// An unknown encoding passes only if both readings stay within the limit, and each reading gets a
// fresh NestingScan. A zero byte inside the text ends the scan there, just as it ends a text the
// parser gets through c_str().
bool XmlNestsWithin(const std::string& text, int limit, XmlScanEncoding encoding)
{
    if (encoding == XmlScanEncoding::utf8)
        return NestingScan(text.c_str(), limit, true, true).Within();
    // Until a declaration decides, TinyXML reads the text byte by byte; after it, as UTF-8 or still so.
    return NestingScan(text.c_str(), limit, false, true).Within() &&
           NestingScan(text.c_str(), limit, false, false).Within();
}
