#pragma once
// A small text entry of a report, in the report's SmallTextSize.

#include "reports/CBericht_Textdef.h"

class CBericht_Kleiner_Text : public CBericht_Textdef
{
public:
    void RenderHtmlDiv(CHtmlAusgabe& sink) override;
    void RenderHtmlCell(CHtmlAusgabe& sink) override;
    void RenderRtf(CString& rtf) override;
    void RenderLatex(CString& latex) override;
    virtual void RenderHtmlInline(CString& html);

protected:
    double GetReportSize() const override;
};
