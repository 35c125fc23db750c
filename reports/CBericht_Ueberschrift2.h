#pragma once
// A second-level heading of a report: bold, in Heading2Size, kept together with two lines.

#include "reports/CBericht_Textdef.h"

class CBericht_Ueberschrift2 : public CBericht_Textdef
{
public:
    void RenderHtmlDiv(CHtmlAusgabe& sink) override;
    void RenderHtmlParagraph(CString& html) override;
    void RenderRtf(CString& rtf) override;
    void RenderLatex(CString& latex) override;
    void RenderTextLines(CStringArray* lines, int flag) override;
    int GetKeepLines() const override { return 2; }
    int IsBold() const override { return 1; }
    virtual void RenderHtmlInline(CString& html);

protected:
    double GetReportSize() const override;
};
