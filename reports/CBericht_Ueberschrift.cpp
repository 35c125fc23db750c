/*
 * Wraps one heading text in fixed markup for HTML, RTF and LaTeX, or underlines it for plain text.
 * Output is appended to what the caller passes in, so call order is report order.
 */
#include "reports/CBericht_Ueberschrift.h"

#include "reports/CBericht.h"
#include "reports/CHtmlAusgabe.h"
#include "text/LineListText.h"

double CBericht_Ueberschrift::GetReportSize() const
{
    return GetBericht() ? GetBericht()->GetHeadingSize() : 13.0;
}

void CBericht_Ueberschrift::RenderHtmlDiv(CHtmlAusgabe& sink)
{
    WriteHtmlDiv(sink, "<H1>", "</H1><BR>");
}

void CBericht_Ueberschrift::RenderHtmlCell(CHtmlAusgabe& sink)
{
    sink.WriteLine(CString("<font size=+2><B>") + GetTextWithoutSize() + CString("</B></font>"));
}

void CBericht_Ueberschrift::RenderRtf(CString& rtf)
{
    // RTF counts \fs in half points, so \fs28 is 14 pt; the closing part switches bold off and
    // returns to 10 pt for what follows.
    AppendRtfParagraph(rtf, "\\pard\\b\\f0\\fs28 \\li", "\\b0\\fs20\\par ");
}

void CBericht_Ueberschrift::RenderLatex(CString& latex)
{
    AppendEscapedLatex(latex, "\\section{", "}\n\n ");
}

void CBericht_Ueberschrift::RenderTextLines(CStringArray* lines, int /*flag*/)
{
    if (!lines)
        return;
    const CString text = GetTextWithoutSize();
    lines->Add(text);
    // One "=" per character: "Plan" with indent 2 gives two spaces and "====".
    lines->Add(RepeatStr(CString(" "), GetReportTextIndent()) + RepeatStr(CString("="), text.GetLength()));
    lines->Add(CString());
}

void CBericht_Ueberschrift::RenderHtmlInline(CString& html)
{
    html += CString("<b>") + GetHtmlText() + CString("</b>\n");
}
