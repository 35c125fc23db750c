#pragma once
// UTF-8 with strict checking: an invalid sequence (a stray continuation byte, a truncated, overlong or
// surrogate sequence, a code above U+10FFFF) rejects the whole input; a byte-order mark is a character
// like any other. Writing UTF-8 turns an unpaired surrogate into U+FFFD (EF BF BD).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

std::optional<QString> DecodeUtf8Strict(const QByteArray& bytes);
// The same into memory the caller keeps, for a reader of many blocks: out has room for one unit a byte
// and one more. Answers the end of the text written, or nullptr when the input is rejected.
char16_t* DecodeUtf8Strict(QByteArrayView bytes, char16_t* out);
// Whether DecodeUtf8Strict accepts the bytes, without decoding them.
bool IsStrictUtf8(QByteArrayView bytes);
QByteArray EncodeUtf8(const QString& text);
