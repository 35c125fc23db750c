/*
 * Turns plain text into HTML and back and makes identifiers, each function working on its own copy
 * of the text.
 */
#include "text/HtmlText.h"

#include "text/RtfUrlText.h"

namespace {

// In this order: blank . , ( ) & % : \ tab - + * / ? " ' { [ ] } ! $
const char16_t IdentifierPunctuation[] = u" .,()&%:\\\t-+*/?\"'{[]}!$";

} // namespace

CString PlainTxtToHTML(CString text, int quotes, int lineBreaks)
{
    if (lineBreaks)
        text.Replace("\r\n", "<BR>");
    text.Replace(u"ä", "&auml;");
    text.Replace(u"Ä", "&Auml;");
    text.Replace(u"ö", "&ouml;");
    text.Replace(u"Ö", "&Ouml;");
    text.Replace(u"ü", "&uuml;");
    text.Replace(u"Ü", "&Uuml;");
    text.Replace(u"ß", "&szlig;");
    if (quotes)
        text.Replace("\"", "&quot;");
    return text;
}

CString HTMLToPlainTxt(CString text)
{
    // A "<" starts skipping and the next ">" ends it, both left out of the result. Without a ">"
    // the rest of the text is dropped: "a<b" gives "a".
    QString result;
    bool inTag = false;
    for (const QChar ch : text.q()) {
        if (inTag) {
            if (ch == '>')
                inTag = false;
            continue;
        }
        if (ch == '<') {
            inTag = true;
            continue;
        }
        result += ch;
    }
    return CString(result);
}

CString BezeichnerStr(CString text)
{
    const QString punctuation = QString::fromUtf16(IdentifierPunctuation);
    QString result = text.q();
    // Each character is replaced singly and runs are not merged, so "a.b, c" becomes "a_b__c"
    // before the letters are spelled out.
    for (QChar& ch : result) {
        if (punctuation.contains(ch))
            ch = QChar('_');
    }
    return TransliterateStr(CString(result));
}
