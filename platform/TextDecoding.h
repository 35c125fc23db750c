#pragma once
// How the program reads text bytes from outside (files, child-process output, XML) that do not say
// their encoding: a byte-order mark decides; without one the bytes are UTF-8 when they are valid UTF-8,
// else text in the ANSI code page (Windows-1252).

#include <QByteArray>
#include <QString>

// Bytes without a byte-order mark.
QString Utf8OrAnsiToUnicode(const QByteArray& bytes);
// Bytes that may begin with the mark of UTF-16LE, UTF-16BE or UTF-8; the mark is not part of the text.
QString DecodeTextBytes(const QByteArray& bytes);
