#pragma once
// Conversions between the ANSI code page, UTF-8 and the program's UTF-16 texts. Byte texts end at
// their first zero byte.

#include "platform/CString.h"
#include "platform/CStringA.h"

#include <string>

CStringA ConvertMultiByteToUTF8(const std::string& ansi);
// An input with an invalid UTF-8 sequence is rejected whole: the result is an empty text.
CString ConvertUTF8ToUnicode(const CStringA& utf8);
// An unpaired surrogate becomes U+FFFD.
CStringA ConvertUnicodeToUTF8(const CString& text);
