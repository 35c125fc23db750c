/*
 * Puts HTML and LaTeX markup around the text that the base class prepares, so the methods here
 * differ only in their tags and in where they write.
 */
#include "reports/CBericht_Fetttext.h"

#include "reports/CHtmlAusgabe.h"

void CBericht_Fetttext::RenderHtmlDiv(CHtmlAusgabe& sink)
{
    // Both strings go unused when the entry has a CSS class.
    WriteHtmlDiv(sink, "<b>", "</b><br><br>");
}

void CBericht_Fetttext::RenderHtmlParagraph(CString& html)
{
    html += "<p><font size=\"-2\">";
    html += GetHtmlText();
    html += "</font></p>\n";
}

void CBericht_Fetttext::RenderHtmlCell(CHtmlAusgabe& sink)
{
    sink.WriteLine(CString("<b>") + GetTextWithoutSize() + CString("</b>"));
}

void CBericht_Fetttext::RenderLatex(CString& latex)
{
    AppendEscapedLatex(latex, "{\\bfseries{}", "}\\par\n");
}

void CBericht_Fetttext::RenderHtmlInline(CString& html)
{
    html += CString("<b>") + GetHtmlText() + CString("</b>");
}
