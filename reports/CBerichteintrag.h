#pragma once
// The abstract entry of a report (CBericht): what every entry kind can be asked for, the output forms
// (plain-text lines, HTML, RTF, LaTeX) and the layout steps, with the report it belongs to.

#include "platform/CObject.h"
#include "platform/CString.h"

class CBericht;
class CHtmlAusgabe;
class ReportDC;

class CBerichteintrag : public CObject
{
    DECLARE_DYNAMIC(CBerichteintrag)
public:
    CBerichteintrag() = default;
    ~CBerichteintrag() override = default;

    void Serialize(CArchive& /*archive*/) override {}

    // Output forms; the base writes nothing but forwards RenderText to RenderTextLines.
    virtual void RenderText(CStringArray* lines, int flag) { RenderTextLines(lines, flag); }
    virtual void RenderHtmlDiv(CHtmlAusgabe& /*sink*/) {}
    virtual void RenderHtmlParagraph(CString& /*html*/) {}
    virtual void RenderHtmlCell(CHtmlAusgabe& /*sink*/) {}
    virtual void RenderRtf(CString& /*rtf*/) {}
    virtual void RenderLatex(CString& /*latex*/) {}
    virtual void RenderTextLines(CStringArray* /*lines*/, int /*flag*/) {}

    virtual CBericht* GetBericht() const { return m_Bericht; }
    virtual void SetBericht(CBericht* bericht) { m_Bericht = bericht; }

    virtual void Measure(ReportDC* /*dc*/) {}
    virtual void BeginPrintingHook(ReportDC* /*dc*/) {}
    virtual void ResetToDefaults() {}
    virtual void EndPrintingHook(ReportDC* /*dc*/) {}

    // Cuts the text into lines and frames each run of lines that begin with the marker as a LaTeX list
    // environment, each such line an item; the lines are joined with CR LF.
    virtual void ConvertListBlocks(CString& text, const CString& marker, const CString& environment);
    virtual void Draw(ReportDC* /*dc*/) {}
    // How many things the entry holds: a report adds an entry only when it holds something
    // (CBericht::AddEntryIfFilled).
    virtual int GetFilledCount() const { return 0; }
    virtual int GetFontSize() const { return 0; }
    virtual void PageBreakHook(ReportDC* /*dc*/) {}
    virtual void ToLatexWithLists(CString& text);
    virtual void EscapeLatex(CString& text);
    // Replaces pairs of the marker by the opening and closing text; a marker without a partner becomes
    // the fallback.
    virtual void ReplacePairedMarker(CString& text, const CString& marker, const CString& open,
                                     const CString& close, const CString& fallback);

private:
    CBericht* m_Bericht = nullptr;
};
