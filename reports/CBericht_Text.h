#pragma once
// A plain text entry of a report.

#include "reports/CBericht_Textdef.h"

class CBericht_Text : public CBericht_Textdef
{
public:
    void RenderHtmlDiv(CHtmlAusgabe& sink) override;
    void RenderHtmlCell(CHtmlAusgabe& sink) override;
    virtual void RenderHtmlInline(CString& html);
};
