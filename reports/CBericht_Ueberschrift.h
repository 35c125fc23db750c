#pragma once
// A first-level heading of a report: bold, in HeadingSize, kept together with three lines.

#include "reports/CBericht_Textdef.h"

class CBericht_Ueberschrift : public CBericht_Textdef
{
public:
    void RenderHtmlDiv(CHtmlAusgabe& sink) override;
    void RenderHtmlCell(CHtmlAusgabe& sink) override;
    void RenderRtf(CString& rtf) override;
    void RenderLatex(CString& latex) override;
    void RenderTextLines(CStringArray* lines, int flag) override;
    int GetKeepLines() const override { return 3; }
    int IsBold() const override { return 1; }
    virtual void RenderHtmlInline(CString& html);

protected:
    double GetReportSize() const override;
};
