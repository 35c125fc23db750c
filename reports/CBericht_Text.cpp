#include "reports/CBericht_Text.h"

#include "reports/CHtmlAusgabe.h"

void CBericht_Text::RenderHtmlDiv(CHtmlAusgabe& sink)
{
    if (GetCssClass().IsEmpty()) {
        sink.WriteLine(GetTextWithoutSize() + CString("<BR><BR>"));
        return;
    }
    // The lines of one paragraph share one div: the first line opens it, the last one closes it.
    CString piece;
    if (GetFirstLine() != 0)
        piece += ClassDivStart();
    piece += GetTextWithoutSize();
    piece += "<BR>";
    if (GetLastLine() != 0)
        piece += "</div>";
    sink.Write(piece);
}

void CBericht_Text::RenderHtmlCell(CHtmlAusgabe& sink)
{
    sink.WriteLine(GetTextWithoutSize());
}

void CBericht_Text::RenderHtmlInline(CString& html)
{
    html += GetHtmlText();
}
