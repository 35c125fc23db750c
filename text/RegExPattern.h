#pragma once
// Patterns of the ECMAScript grammar, read the way the standard library's regular-expression compiler
// reads them on 8-bit text, rewritten for the PCRE engine behind QRegularExpression. The PCRE form
// matches a subject whose characters are the text's bytes (U+0000 to U+00FF) and means what the
// ECMAScript pattern means there; unlike the standard engine, PCRE stops at its match limit.

#include <QString>
#include <string>

// Throws std::regex_error with the standard library's own error code for a pattern it rejects.
// Numbers too long for the standard compiler's arithmetic are cut to nine digits first: a back
// reference that large is invalid and a repeat count that large too much for memory either way.
QString EcmaScriptToPcre(const std::string& pattern);
