/*
 * Turns the whole report into one output format by passing the matching render call to the entries
 * in walk order, all writing to the same target. RTF and the HTML cell also get a frame around the
 * entries.
 */
#include "reports/CBericht.h"

#include "reports/CHtmlAusgabe.h"
#include "reports/ReportEntryWalk.h"

void CBericht::RenderText(CStringArray* lines, int flag)
{
    WalkReportEntries(m_Entries.get(), [&](CBerichteintrag& entry) { entry.RenderText(lines, flag); });
}

void CBericht::RenderTextLines(CStringArray* lines, int flag)
{
    WalkReportEntries(m_Entries.get(), [&](CBerichteintrag& entry) { entry.RenderTextLines(lines, flag); });
}

void CBericht::RenderRtf(CString& rtf)
{
    // Assigns, so earlier content of the string is lost, whereas RenderHtmlParagraphs appends.
    // Entries rely on the font f0 and the code page 1252 declared here.
    rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0";
    rtf += " Times New Roman;}}";
    rtf += "\\viewkind4\\uc1\\pard\\f0\\fs20\\tx3408";
    WalkReportEntries(m_Entries.get(), [&](CBerichteintrag& entry) { entry.RenderRtf(rtf); });
    // Closes the group opened by the very first brace of the header.
    rtf += "}";
}

void CBericht::RenderHtmlDiv(CHtmlAusgabe& sink)
{
    WalkReportEntries(m_Entries.get(), [&](CBerichteintrag& entry) { entry.RenderHtmlDiv(sink); });
}

void CBericht::RenderHtmlParagraphs(CString& html)
{
    WalkReportEntries(m_Entries.get(), [&](CBerichteintrag& entry) { entry.RenderHtmlParagraph(html); });
}

void CBericht::RenderHtmlCell(CHtmlAusgabe& sink)
{
    sink.Write(CString("<td>"));
    WalkReportEntries(m_Entries.get(), [&](CBerichteintrag& entry) { entry.RenderHtmlCell(sink); });
    sink.WriteLine(CString("</td>"));
}
