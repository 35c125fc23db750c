#pragma once
// The small JSON form of the settings file: a reader that keeps members in file order (duplicates
// included, look-ups take the first) over UTF-8 bytes, and the pieces the writer is made of.

#include "platform/CString.h"

#include <QByteArray>
#include <vector>

struct ConfigJsonMember;

struct ConfigJsonValue
{
    enum class Kind
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object
    };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    QByteArray text; // UTF-8
    std::vector<ConfigJsonValue> items;
    // A vector of a type declared but not yet defined: every compiler accepts it, a pair holding the
    // type being defined it does not.
    std::vector<ConfigJsonMember> members;

    bool IsObject() const { return kind == Kind::Object; }
    // The first member of that name (compared exactly), or null.
    const ConfigJsonValue* Find(const QByteArray& name) const;
};

// One member of an object: its name (UTF-8) and its value.
struct ConfigJsonMember
{
    QByteArray name;
    ConfigJsonValue value;
};

// Arrays and objects nested deeper than this make a file unreadable, so a hostile file cannot exhaust
// the stack.
constexpr int maxConfigJsonDepth = 32;

// Skips blanks, tabs, line feeds and carriage returns.
void SkipJsonWhiteSpace(const char*& cursor);
// Parses one value at the cursor of a zero-terminated text and moves the cursor behind it.
bool ParseJsonValue(const char*& cursor, ConfigJsonValue& value, int depth = 0);
bool ParseJsonNumber(const char*& cursor, ConfigJsonValue& value);
bool ParseJsonString(const char*& cursor, QByteArray& text);
bool ParseJsonArray(const char*& cursor, ConfigJsonValue& value, int depth);
bool ParseJsonObject(const char*& cursor, ConfigJsonValue& value, int depth);

// The UTF-8 bytes between double quotes, escaped as the settings file writes them.
QByteArray JsonQuote(const QByteArray& utf8);

// Two hexadecimal digits per byte, high digit first; false for an odd length or another character.
bool HexToBytes(const CString& hex, QByteArray& bytes);
// Upper-case digits.
CString BytesToHex(const QByteArray& bytes);

// UTF-8 to text; bytes that are no valid UTF-8 are read in the ANSI code page.
CString Utf8ToText(const QByteArray& utf8);
QByteArray TextToUtf8(const CString& text);
