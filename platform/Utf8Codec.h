#pragma once
// UTF-8 with strict checking: an invalid sequence (a stray continuation byte, a truncated, overlong or
// surrogate sequence, a code above U+10FFFF) rejects the whole input. Writing UTF-8 turns an unpaired
// surrogate into U+FFFD (EF BF BD).

#include <QByteArray>
#include <QString>
#include <optional>

std::optional<QString> DecodeUtf8Strict(const QByteArray& bytes);
QByteArray EncodeUtf8(const QString& text);
