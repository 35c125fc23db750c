/*
 * Reads JSON text into a tree of ConfigJsonValue objects by recursive descent, and holds the
 * helpers for quoting strings and for turning bytes into hex and text into UTF-8 and back. The
 * parse functions share one cursor into a zero-terminated buffer: each advances it past what it
 * consumed, and the terminator ends a scan, so no length is passed. ParseJsonValue picks the
 * parser by the first character, and the array and object parsers call it again for their
 * contents. False stops the whole parse and can leave the cursor mid-text and the value partly
 * filled.
 */
#include "options/ConfigJson.h"

#include "platform/AnsiCodePage.h"
#include "platform/ClassicNumbers.h"
#include "platform/TextDecoding.h"

#include <cstdlib>
#include <cstring>

namespace {

// The result -1 also covers the terminating zero, which lets callers stop at the end of the text
// without a separate test.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendUtf8(QByteArray& text, unsigned codePoint)
{
    if (codePoint < 0x80) {
        text.append(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.append(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.append(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.append(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.append(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.append(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// Moves the cursor only on a full match. strncmp stops at the terminator, so a text shorter than
// the word is not read past its end.
bool ParseLiteral(const char*& cursor, const char* word)
{
    const size_t length = std::strlen(word);
    if (std::strncmp(cursor, word, length) != 0)
        return false;
    cursor += length;
    return true;
}

} // namespace

// Compares names byte for byte, so case counts, and returns the first match when a name occurs
// twice. The pointer refers into members and is valid only while that list is unchanged.
const ConfigJsonValue* ConfigJsonValue::Find(const QByteArray& name) const
{
    for (const auto& member : members) {
        if (member.name == name)
            return &member.value;
    }
    return nullptr;
}

void SkipJsonWhiteSpace(const char*& cursor)
{
    while (*cursor == ' ' || *cursor == '\t' || *cursor == '\n' || *cursor == '\r')
        ++cursor;
}

// Text after the value is left at the cursor for the caller to judge. Depth counts the enclosing
// arrays and objects; only these two raise it.
bool ParseJsonValue(const char*& cursor, ConfigJsonValue& value, int depth)
{
    SkipJsonWhiteSpace(cursor);
    // Clears what a reused object held, since the branches below set only the fields of their own
    // kind.
    value = ConfigJsonValue();
    const char c = *cursor;
    if (c == '"') {
        value.kind = ConfigJsonValue::Kind::String;
        return ParseJsonString(cursor, value.text);
    }
    if (c == '-' || (c >= '0' && c <= '9'))
        return ParseJsonNumber(cursor, value);
    if (c == '[')
        return ParseJsonArray(cursor, value, depth + 1);
    if (c == '{')
        return ParseJsonObject(cursor, value, depth + 1);
    if (c == 't' && ParseLiteral(cursor, "true")) {
        value.kind = ConfigJsonValue::Kind::Bool;
        value.boolean = true;
        return true;
    }
    if (c == 'f' && ParseLiteral(cursor, "false")) {
        value.kind = ConfigJsonValue::Kind::Bool;
        return true;
    }
    // A null sets nothing and leaves the value as the reset made it.
    if (c == 'n' && ParseLiteral(cursor, "null"))
        return true;
    return false;
}

bool ParseJsonNumber(const char*& cursor, ConfigJsonValue& value)
{
    // The classic notation, whatever the user's locale.
    double number = 0;
    const char* stop = ReadClassicDouble(cursor, number);
    // An unmoved stop pointer means that no number was read.
    if (stop == cursor)
        return false;
    value.kind = ConfigJsonValue::Kind::Number;
    value.number = number;
    cursor = stop;
    return true;
}

// Expects the cursor on the opening quote and does not check it. Bytes other than escapes are
// copied unchanged, so UTF-8 sequences pass through whole.
bool ParseJsonString(const char*& cursor, QByteArray& text)
{
    text.clear();
    ++cursor; // the opening quote
    while (true) {
        const char c = *cursor;
        if (c == '\0')
            return false;
        ++cursor;
        if (c == '"')
            return true;
        if (c != '\\') {
            text.append(c);
            continue;
        }
        const char escape = *cursor;
        if (escape == '\0')
            return false;
        ++cursor;
        switch (escape) {
        case '"':
        case '\\':
        case '/':
            text.append(escape);
            break;
        case 'b':
            text.append('\b');
            break;
        case 'f':
            text.append('\f');
            break;
        case 'n':
            text.append('\n');
            break;
        case 'r':
            text.append('\r');
            break;
        case 't':
            text.append('\t');
            break;
        case 'u': {
            unsigned codePoint = 0;
            // Folds the digits from the left: 00e9 gives 14 * 16 + 9 = 233. A terminator among
            // them fails as a non-digit before anything behind it is read.
            for (int i = 0; i < 4; ++i) {
                const int digit = HexDigit(cursor[i]);
                if (digit < 0)
                    return false;
                codePoint = codePoint * 16 + static_cast<unsigned>(digit);
            }
            cursor += 4;
            AppendUtf8(text, codePoint);
            break;
        }
        default:
            return false;
        }
    }
}

bool ParseJsonArray(const char*& cursor, ConfigJsonValue& value, int depth)
{
    // Bounds the recursion, so deeply nested input fails instead of exhausting the stack.
    if (depth > maxConfigJsonDepth)
        return false;
    value.kind = ConfigJsonValue::Kind::Array;
    ++cursor; // [
    SkipJsonWhiteSpace(cursor);
    if (*cursor == ']') {
        ++cursor;
        return true;
    }
    while (true) {
        ConfigJsonValue item;
        // After a comma a value must follow, so "[1,]" fails here on the bracket.
        if (!ParseJsonValue(cursor, item, depth))
            return false;
        value.items.push_back(std::move(item));
        SkipJsonWhiteSpace(cursor);
        if (*cursor == ']') {
            ++cursor;
            return true;
        }
        if (*cursor != ',')
            return false;
        ++cursor;
    }
}

bool ParseJsonObject(const char*& cursor, ConfigJsonValue& value, int depth)
{
    if (depth > maxConfigJsonDepth)
        return false;
    value.kind = ConfigJsonValue::Kind::Object;
    ++cursor; // {
    SkipJsonWhiteSpace(cursor);
    if (*cursor == '}') {
        ++cursor;
        return true;
    }
    while (true) {
        // ParseJsonString skips no white space itself, so the cursor must be brought to the quote
        // first.
        SkipJsonWhiteSpace(cursor);
        if (*cursor != '"')
            return false;
        QByteArray name;
        if (!ParseJsonString(cursor, name))
            return false;
        SkipJsonWhiteSpace(cursor);
        if (*cursor != ':')
            return false;
        ++cursor;
        ConfigJsonValue member;
        if (!ParseJsonValue(cursor, member, depth))
            return false;
        // Members keep their order in the text, and repeated names are all stored.
        value.members.push_back({std::move(name), std::move(member)});
        SkipJsonWhiteSpace(cursor);
        if (*cursor == '}') {
            ++cursor;
            return true;
        }
        if (*cursor != ',')
            return false;
        ++cursor;
    }
}

QByteArray JsonQuote(const QByteArray& utf8)
{
    QByteArray quoted;
    quoted.reserve(utf8.size() + 2);
    quoted.append('"');
    for (const char c : utf8) {
        switch (c) {
        case '"':
            quoted.append("\\\"");
            break;
        case '\\':
            quoted.append("\\\\");
            break;
        case '\b':
            quoted.append("\\b");
            break;
        case '\t':
            quoted.append("\\t");
            break;
        case '\n':
            quoted.append("\\n");
            break;
        case '\f':
            quoted.append("\\f");
            break;
        case '\r':
            quoted.append("\\r");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                quoted.append(escaped);
            } else {
                quoted.append(c);
            }
        }
    }
    quoted.append('"');
    return quoted;
}

// Takes upper and lower case digits; "4F" gives 4 * 16 + 15 = 79. Empty text succeeds with no
// bytes, while a failure at a later pair leaves the earlier bytes in place.
bool HexToBytes(const CString& hex, QByteArray& bytes)
{
    bytes.clear();
    const QString& text = hex.q();
    if (text.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const QChar high = text.at(i);
        const QChar low = text.at(i + 1);
        // Must come before the narrowing to char, which would turn U+0141 into 0x41, a valid digit
        // "A".
        if (high.unicode() > 0x7F || low.unicode() > 0x7F)
            return false;
        const int h = HexDigit(static_cast<char>(high.unicode()));
        const int l = HexDigit(static_cast<char>(low.unicode()));
        if (h < 0 || l < 0)
            return false;
        bytes.append(static_cast<char>(h * 16 + l));
    }
    return true;
}

// Two upper-case digits for each byte, a form HexToBytes reads back.
CString BytesToHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

CString Utf8ToText(const QByteArray& utf8)
{
    if (utf8.isEmpty())
        return CString();
    return Utf8OrAnsiToUnicode(utf8);
}

QByteArray TextToUtf8(const CString& text)
{
    return text.q().toUtf8();
}
