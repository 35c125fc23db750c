#include "capture/OllamaJson.h"

#include <cstdio>

namespace {

bool IsHighSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The four characters read the way the C library's "%x" reads them: leading blanks, a sign and a "0x"
// prefix are taken, reading stops at the first other character. False when no number is there.
bool ReadHexUnit(const QByteArray& json, qsizetype at, unsigned& unit)
{
    char digits[5] = {json[at], json[at + 1], json[at + 2], json[at + 3], 0};
    unsigned value = 0;
    if (std::sscanf(digits, "%x", &value) != 1)
        return false;
    unit = value & 0xFFFF;
    return true;
}

void AppendUtf8(QByteArray& out, char32_t code)
{
    if (code < 0x80) {
        out.append(static_cast<char>(code));
    } else if (code < 0x800) {
        out.append(static_cast<char>(0xC0 | (code >> 6)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(static_cast<char>(0xE0 | (code >> 12)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (code >> 18)));
        out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// One UTF-16 code unit as UTF-8; a surrogate without its partner becomes the replacement character, as
// the system's conversion does.
void AppendCodeUnit(QByteArray& out, unsigned unit)
{
    if (unit == 0)
        return;
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
        AppendUtf8(out, 0xFFFD);
        return;
    }
    AppendUtf8(out, unit);
}

bool IsJsonSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// The position of the value's opening quotation mark (-1 when there is none) and what the value is.
JsonMemberKind FindMemberValue(const QByteArray& json, const QByteArray& key, qsizetype& open)
{
    open = -1;
    const qsizetype keyAt = json.indexOf('"' + key + '"');
    if (keyAt < 0)
        return JsonMemberKind::missing;
    const qsizetype colon = json.indexOf(':', keyAt + key.size() + 2);
    if (colon < 0)
        return JsonMemberKind::missing;
    qsizetype at = colon + 1;
    while (at < json.size() && IsJsonSpace(json[at]))
        ++at;
    if (at >= json.size())
        return JsonMemberKind::missing;
    // Another value is not taken: a quotation mark further on belongs to a member behind it.
    if (json[at] != '"')
        return JsonMemberKind::other;
    open = at;
    return JsonMemberKind::text;
}

} // namespace

QByteArray JsonEscape(const QByteArray& utf8)
{
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 8 + 8);
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (byte) {
        case 0x08:
            out.append("\\b");
            break;
        case 0x09:
            out.append("\\t");
            break;
        case 0x0A:
            out.append("\\n");
            break;
        case 0x0C:
            out.append("\\f");
            break;
        case 0x0D:
            out.append("\\r");
            break;
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out.append(escape);
            } else {
                out.append(ch);
            }
        }
    }
    return out;
}

JsonMemberKind JsonGetMemberKind(const QByteArray& json, const QByteArray& key)
{
    qsizetype open = -1;
    return FindMemberValue(json, key, open);
}

QByteArray JsonGetString(const QByteArray& json, const QByteArray& key)
{
    qsizetype open = -1;
    if (FindMemberValue(json, key, open) != JsonMemberKind::text)
        return {};

    QByteArray value;
    const qsizetype size = json.size();
    qsizetype at = open + 1;
    while (at < size) {
        const char ch = json[at];
        if (ch == '"')
            break;
        if (ch != '\\' || at + 1 >= size) {
            value.append(ch);
            ++at;
            continue;
        }
        const char escaped = json[at + 1];
        at += 2;
        switch (escaped) {
        case 'b':
            value.append('\b');
            break;
        case 'f':
            value.append('\f');
            break;
        case 'n':
            value.append('\n');
            break;
        case 'r':
            value.append('\r');
            break;
        case 't':
            value.append('\t');
            break;
        case 'u': {
            if (size - at < 4)
                break;
            unsigned unit = 0;
            const bool read = ReadHexUnit(json, at, unit);
            at += 4;
            if (!read)
                break;
            unsigned low = 0;
            if (IsHighSurrogate(unit) && size - at >= 6 && json[at] == '\\' && json[at + 1] == 'u' &&
                ReadHexUnit(json, at + 2, low) && IsLowSurrogate(low)) {
                at += 6;
                AppendUtf8(value, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                break;
            }
            AppendCodeUnit(value, unit);
            break;
        }
        default:
            // A quotation mark, "/", a backslash and every other character stand for themselves.
            value.append(escaped);
        }
    }
    return value;
}
