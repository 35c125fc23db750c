/*
 * Converts report text to LaTeX for the entry kinds. Characters and inline tags are escaped first,
 * then lines starting with a list marker are framed as environments. The steps edit the same
 * string in place, so their order decides what later steps find.
 */
#include "reports/CBerichteintrag.h"

#include "text/SplitText.h"

IMPLEMENT_DYNAMIC(CBerichteintrag, CObject)

namespace {

// Stops a text with very many markers from pairing forever.
constexpr int kMaxMarkerPairs = 9999;

CString JoinLines(const CStringArray& lines)
{
    CString joined;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (i > 0)
            joined += CString("\r\n");
        joined += lines.GetAt(i);
    }
    return joined;
}

} // namespace

void CBerichteintrag::ConvertListBlocks(CString& text, const CString& marker, const CString& environment)
{
    CStringArray lines;
    StringToStringArray(text, &lines, '\n', NoWrapWidth);
    const int markerLength = marker.GetLength();
    const CString beginLine = CString("\\begin{") + environment + CString("}");
    const CString endLine = CString("\\end{") + environment + CString("}");
    bool inside = false;
    int i = 0;
    while (i < lines.GetSize()) {
        const CString line = lines.GetAt(i);
        const bool isItem = line.Left(markerLength) == marker;
        // The begin line goes in before the item and pushes it to i + 1, where the next pass
        // converts it. With marker "*", the lines "*a", "b" become begin, "{\item a}", end, "b".
        if (isItem && !inside) {
            lines.InsertAt(i, beginLine);
            inside = true;
            ++i;
            continue;
        }
        if (isItem) {
            lines.SetAt(i, CString("{\\item ") + line.Mid(markerLength) + CString("}"));
            ++i;
            continue;
        }
        if (inside) {
            lines.InsertAt(i, endLine);
            inside = false;
            // Skips both the inserted end line and the plain line that it pushed down.
            i += 2;
            continue;
        }
        ++i;
    }
    // A list that runs to the last line has no plain line after it to close it.
    if (inside)
        lines.Add(endLine);
    text = JoinLines(lines);
}

void CBerichteintrag::ReplacePairedMarker(CString& text, const CString& marker, const CString& open,
                                          const CString& close, const CString& fallback)
{
    if (text.IsEmpty() || marker.IsEmpty())
        return;
    int begin = text.Find(marker);
    if (begin < 0)
        return;
    const int markerLength = marker.GetLength();
    for (int pair = 0; pair < kMaxMarkerPairs; ++pair) {
        // The search starts behind the opening marker, so that marker cannot be its own partner.
        const int end = text.Find(marker, begin + markerLength);
        if (end < 0) {
            // Just the unpaired marker is left at this point, as earlier pairs are already
            // replaced.
            text.Replace(marker, fallback);
            return;
        }
        // The closing marker is replaced first: the opening text may differ in length and would
        // shift the position in end. With a quote as marker, a"b"c becomes a\ag{b}c.
        text = text.Left(end) + close + text.Mid(end + markerLength);
        text = text.Left(begin) + open + text.Mid(begin + markerLength);
        begin = text.Find(marker, begin);
        if (begin < 0)
            return;
    }
}

void CBerichteintrag::EscapeLatex(CString& text)
{
    const CString quote("\"");
    const CString apostrophe("'");
    // Quotes are paired before the umlauts are spelled out, because those spellings contain a
    // quote themselves ("a for ä) and would otherwise be taken for markers. The fallback is the
    // marker, so a lone quote stays as it is.
    ReplacePairedMarker(text, quote, CString("\\ag{"), CString("}"), quote);
    ReplacePairedMarker(text, apostrophe, CString("\\ak{"), CString("}"), apostrophe);
    const struct
    {
        char16_t umlaut;
        const char* spelled;
    } umlauts[] = {{u'ä', "\"a"}, {u'Ä', "\"A"}, {u'ü', "\"u"}, {u'Ü', "\"U"},
                   {u'ö', "\"o"}, {u'Ö', "\"O"}, {u'ß', "\"s"}};
    for (const auto& umlaut : umlauts)
        text.Replace(CString(QString(QChar(umlaut.umlaut))), CString(umlaut.spelled));
    text.Replace(CString("#"), CString("\\#"));
    text.Replace(CString(QString(QChar(u'µ'))), CString("\\mu{}"));
    text.Replace(CString("^^"), CString("^^ "));
    text.Replace(CString("<i>"), CString("{\\it{}"));
    text.Replace(CString("</i>"), CString("}"));
    text.Replace(CString("<b>"), CString("{\\bfseries{}"));
    text.Replace(CString("</b>"), CString("}"));
    text.Replace(CString("..."), CString("\\ldots{}"));
}

void CBerichteintrag::ToLatexWithLists(CString& text)
{
    EscapeLatex(text);
    ConvertListBlocks(text, CString("*"), CString("itemize"));
    // EscapeLatex has already turned "#" into "\#", so the numbered list is recognised by the
    // escaped form.
    ConvertListBlocks(text, CString("\\#"), CString("enumerate"));
}
