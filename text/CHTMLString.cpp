/*
 * Builds HTML by appending to the string the class itself is, and takes pages apart by plain text
 * search. Add and Begin share one helper for the start tag, while HTMLStr leaves the object alone
 * and returns a converted copy. HTMLBodyStr cuts out the body and hands it to RemoveHTMLElement to
 * drop the meta elements. No HTML is parsed: tags are found by their exact letters, so upper and
 * lower case matter.
 */
#include "text/CHTMLString.h"

namespace {

CString StartTag(const CString& tag, const CString& attributes)
{
    CString text = "<" + tag;
    // The blank belongs to the attributes; without them the result is "<div>", not "<div >".
    if (!attributes.IsEmpty())
        text += " " + attributes;
    return text + ">";
}

} // namespace

void CHTMLString::Add(CString tag, CString content, CString attributes)
{
    *this += StartTag(tag, attributes) + content + "</" + tag + ">\n";
}

void CHTMLString::Begin(CString tag, CString attributes)
{
    *this += StartTag(tag, attributes);
}

CString CHTMLString::HTMLStr(CString text, int quotes, int lineBreaks)
{
    // Only the pair CR LF becomes a break; a single LF stays in the text.
    if (lineBreaks)
        text.Replace("\r\n", "<br>");
    static const char* const entities[][2] = {
        {"ä", "&auml;"},   {"Ä", "&Auml;"},   {"ö", "&ouml;"},   {"Ö", "&Ouml;"},   {"ü", "&uuml;"},
        {"Ü", "&Uuml;"},   {"ß", "&szlig;"},  {"é", "&eacute;"}, {"è", "&egrave;"}, {"ê", "&ecirc;"},
        {"ç", "&ccedil;"}, {"Ç", "&Ccedil;"}, {"ñ", "&ntilde;"}, {"Ñ", "&Ntilde;"}, {"à", "&agrave;"},
        {"â", "&acirc;"},  {"ô", "&ocirc;"},  {"î", "&icirc;"},  {"û", "&ucirc;"},  {"€", "&euro;"},
    };
    // No entity contains an accented letter or a quote, and "&" isn't converted, so no replacement
    // here or below damages the result of an earlier one.
    for (const auto& entity : entities)
        text.Replace(entity[0], entity[1]);
    if (quotes) {
        text.Replace("\"", "&quot;");
        text.Replace("'", "&apos;");
    }
    return text;
}

CString HTMLBodyStr(CString page)
{
    // The end tag is sought in the same case as the start tag that was found.
    CString endTag;
    int start = page.Find("<body");
    if (start >= 0) {
        endTag = "</body>";
    } else {
        start = page.Find("<BODY");
        if (start >= 0)
            endTag = "</BODY>";
    }
    if (start >= 0) {
        // Cutting the front off first makes the next ">" the end of the body tag itself, whatever
        // attributes it carries.
        page = page.Mid(start);
        const int close = page.Find(QChar('>'));
        if (close >= 0)
            page = page.Mid(close + 1);
        const int end = page.Find(endTag);
        if (end >= 0)
            page = page.Left(end);
    }
    page = RemoveHTMLElement(page, "meta");
    // This goes before the next replacement: a paragraph holding only a blank and this style
    // becomes "<P>&nbsp;</P>" here and is then turned into a line break.
    page.Replace(" style=\"MARGIN-RIGHT: 0px\"", "");
    page.Replace("<P>&nbsp;</P>", "\r\n");
    return page.Trim();
}

CString RemoveHTMLElement(CString text, CString tag)
{
    const CString startTag = "<" + tag;
    const CString endTag = "</" + tag + ">";
    int start = text.Find(startTag);
    while (start >= 0) {
        const int end = text.Find(endTag);
        // The first end tag of the whole text is taken, so it may stand before the start tag. In
        // that case the pair is not cut and only the start tag goes.
        if (end >= 0 && end + endTag.GetLength() > start) {
            text.Delete(start, end + endTag.GetLength() - start);
        } else {
            // No end tag behind it (a meta element is usually written so): the start tag goes alone.
            const int close = text.Find(QChar('>'), start);
            // An unfinished start tag can't be deleted, and searching again would find it forever,
            // so the loop ends and the tag stays.
            if (close < 0)
                break;
            text.Delete(start, close + 1 - start);
        }
        // The search begins anew because the deletion moved the text behind it. Each round
        // shortens the text, so the loop comes to an end.
        start = text.Find(startTag);
    }
    return text;
}
