#pragma once
// A bold text entry of a report: bold on the page and in HTML; the RTF and text forms are plain.

#include "reports/CBericht_Textdef.h"

class CBericht_Fetttext : public CBericht_Textdef
{
public:
    void RenderHtmlDiv(CHtmlAusgabe& sink) override;
    void RenderHtmlParagraph(CString& html) override;
    void RenderHtmlCell(CHtmlAusgabe& sink) override;
    void RenderLatex(CString& latex) override;
    int IsBold() const override { return 1; }
    virtual void RenderHtmlInline(CString& html);
};
