/*
 * Gives small text its point size on the page and its markup in HTML, RTF and LaTeX.
 */
#include "reports/CBericht_Kleiner_Text.h"

#include "reports/CBericht.h"
#include "reports/CHtmlAusgabe.h"

double CBericht_Kleiner_Text::GetReportSize() const
{
    // An entry without a report falls back to 8 points.
    return GetBericht() ? GetBericht()->GetSmallTextSize() : 8.0;
}

void CBericht_Kleiner_Text::RenderHtmlDiv(CHtmlAusgabe& sink)
{
    WriteHtmlDiv(sink, "<font size=-2>", "</font><BR><BR>");
}

void CBericht_Kleiner_Text::RenderHtmlCell(CHtmlAusgabe& sink)
{
    sink.WriteLine(CString("<font size=-2>") + GetTextWithoutSize() + CString("</font>"));
}

void CBericht_Kleiner_Text::RenderRtf(CString& rtf)
{
    // RTF counts font sizes in half points: \fs16 is 8 points, whatever the report's small size
    // is, and \fs20 returns to 10 points for what follows.
    AppendRtfParagraph(rtf, "\\pard\\f0\\fs16 \\li", "\\b0\\fs20\\par ");
}

void CBericht_Kleiner_Text::RenderLatex(CString& latex)
{
    AppendEscapedLatex(latex, "{\\small{}", "}\\par\n ");
}

void CBericht_Kleiner_Text::RenderHtmlInline(CString& html)
{
    html += CString("<font size=-2>") + GetHtmlText() + CString("</font>");
}
