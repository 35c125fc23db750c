#pragma once
// The two pieces of JSON the AI client needs, written by hand on UTF-8 bytes: escaping a text for a
// string literal of the request, and finding one string member in an answer. The answer is searched,
// not parsed, so a member is found wherever it stands, even in an answer that is not valid JSON.

#include <QByteArray>

// The bytes escaped for use inside a JSON string literal, without the quotation marks around it. Bytes
// from 0x20 up (multi-byte sequences, "/" and 0x7F included) stay as they are.
QByteArray JsonEscape(const QByteArray& utf8);

// What stands behind the first match of the quoted key and its colon: nothing (no key, or the text
// ends there), a string, or another value (a number, null, an object ...).
enum class JsonMemberKind
{
    missing,
    text,
    other
};
JsonMemberKind JsonGetMemberKind(const QByteArray& json, const QByteArray& key);

// The decoded value (UTF-8) of the first member with that key when it is a string, else empty.
QByteArray JsonGetString(const QByteArray& json, const QByteArray& key);
