#pragma once
// The ANSI code page of the program: Windows-1252. Every byte maps to a character (the five bytes
// without a letter keep their own code); a character the code page lacks becomes "?".

#include <QByteArray>
#include <QString>

QString AnsiToUnicode(const QByteArray& bytes);
QByteArray UnicodeToAnsi(const QString& text);
// The byte of one character, or -1 when the code page lacks it.
int AnsiByteOf(QChar ch);
