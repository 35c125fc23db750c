/*
 * Produces the second-level heading in the same output forms, with smaller type and a weaker
 * underline, appending to the caller's string, line list or sink.
 */
#include "reports/CBericht_Ueberschrift2.h"

#include "reports/CBericht.h"
#include "reports/CHtmlAusgabe.h"
#include "text/LineListText.h"

double CBericht_Ueberschrift2::GetReportSize() const
{
    return GetBericht() ? GetBericht()->GetHeading2Size() : 12.0;
}

void CBericht_Ueberschrift2::RenderHtmlDiv(CHtmlAusgabe& sink)
{
    WriteHtmlDiv(sink, "<H2>", "</H2><BR>");
}

void CBericht_Ueberschrift2::RenderHtmlParagraph(CString& html)
{
    html += CString("<h2>") + GetHtmlText() + CString("</h2>\n");
}

void CBericht_Ueberschrift2::RenderRtf(CString& rtf)
{
    // 26 half points are 13 pt, one step below the 14 pt of the first level; bold and size are
    // reset at the end.
    AppendRtfParagraph(rtf, "\\pard\\b\\f0\\fs26 \\li", "\\b0\\fs20\\par ");
}

void CBericht_Ueberschrift2::RenderLatex(CString& latex)
{
    AppendEscapedLatex(latex, "\\subsection{", "}\n\n ");
}

void CBericht_Ueberschrift2::RenderTextLines(CStringArray* lines, int /*flag*/)
{
    if (!lines)
        return;
    const CString text = GetTextWithoutSize();
    // The empty line comes before the text here, not after the underline, so the heading is set
    // off from what precedes it and its body follows directly.
    lines->Add(CString());
    lines->Add(text);
    lines->Add(RepeatStr(CString(" "), GetReportTextIndent()) + RepeatStr(CString("-"), text.GetLength()));
}

void CBericht_Ueberschrift2::RenderHtmlInline(CString& html)
{
    html += CString("<b>") + GetHtmlText() + CString("</b>");
}
