#pragma once
// The upper-case form of a text as QString::toUpper gives it, made without the general case tables when
// the text is plain ASCII: the key of a name that a lookup ignores case for, one per file of a folder.

#include <QString>

QString UpperCaseKey(const QString& text);
