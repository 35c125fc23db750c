#pragma once
// A text entry of a report: its text (optionally beginning with a size prefix such as "(Size+1)"), its
// indent and spacing, and a position in centimetres for a positioned entry. The five kinds derive from
// it and differ in font size, weight, the lines kept together and their markup.

#include "reports/CBerichteintrag.h"

#include <QSize>

class CBericht_Textdef : public CBerichteintrag
{
public:
    CBericht_Textdef() = default;
    ~CBericht_Textdef() override = default;

    void RenderHtmlParagraph(CString& html) override;
    void RenderRtf(CString& rtf) override;
    void RenderLatex(CString& latex) override;
    void RenderTextLines(CStringArray* lines, int flag) override;

    void Measure(ReportDC* dc) override;
    void Draw(ReportDC* dc) override;
    // A text entry holds something when its text is not empty.
    int GetFilledCount() const override { return m_Text.IsEmpty() ? 0 : 1; }
    // The kind's point size from the report, truncated.
    int GetFontSize() const override;

    virtual int GetPositioned() const { return m_Positioned; }
    virtual void SetPositioned(int value) { m_Positioned = value; }
    virtual int GetIndent() const { return m_Indent; }
    virtual void SetIndent(int value) { m_Indent = value; }
    virtual int GetFirstLine() const { return m_FirstLine; }
    virtual void SetFirstLine(int value) { m_FirstLine = value; }
    virtual int GetLastLine() const { return m_LastLine; }
    virtual void SetLastLine(int value) { m_LastLine = value; }
    virtual int GetUserValue() const { return m_UserValue; }
    virtual void SetUserValue(int value) { m_UserValue = value; }
    virtual int GetSpaceBefore() const { return m_SpaceBefore; }
    virtual void SetSpaceBefore(int value) { m_SpaceBefore = value; }
    virtual int GetSpaceAfter() const { return m_SpaceAfter; }
    virtual void SetSpaceAfter(int value) { m_SpaceAfter = value; }
    virtual QSize GetMeasuredSize() const { return m_MeasuredSize; }
    virtual void SetMeasuredSize(QSize value) { m_MeasuredSize = value; }
    virtual CString GetCssClass() const { return m_CssClass; }
    virtual void SetCssClass(const CString& value) { m_CssClass = value; }
    virtual CString GetText() const { return m_Text; }
    virtual void SetText(const CString& value) { m_Text = value; }
    virtual double GetPosX() const { return m_PosX; }
    virtual void SetPosX(double value) { m_PosX = value; }
    virtual double GetPosY() const { return m_PosY; }
    virtual void SetPosY(double value) { m_PosY = value; }

    // Lines kept together on a page with the space after the entry.
    virtual int GetKeepLines() const { return 1; }
    // The text without its first eight characters when it begins with "(Size".
    virtual CString GetTextWithoutSize() const;
    virtual int IsBold() const { return 0; }

protected:
    // The report's point size that the kind uses.
    virtual double GetReportSize() const;
    // The RTF paragraph: opening, the report's TextIndent, a blank, the escaped text, closing.
    void AppendRtfParagraph(CString& rtf, const char* opening, const char* closing) const;
    int GetReportTextIndent() const;
    // The HTML block: with a CSS class one Write of the div around the text, else one WriteLine of the
    // text between before and after.
    void WriteHtmlDiv(CHtmlAusgabe& sink, const char* before, const char* after) const;
    CString ClassDivStart() const;
    // The text without its size prefix with German letters as entities and CR LF as "<BR>".
    CString GetHtmlText() const;
    // The stored text (size prefix included), treated by EscapeLatex, between before and after.
    void AppendEscapedLatex(CString& latex, const char* before, const char* after);

private:
    int m_Positioned = 0;
    int m_Indent = 5;
    int m_FirstLine = 1;
    int m_LastLine = 1;
    int m_UserValue = 0;
    int m_SpaceBefore = 0;
    int m_SpaceAfter = 20;
    QSize m_MeasuredSize{0, 0};
    CString m_CssClass;
    CString m_Text;
    double m_PosX = 0.0;
    double m_PosY = 0.0;
};

// The factor of a recognised size prefix at the start of the text ("(Size+1)" 1.2 ... "(Size-3)" 0.7);
// 1.0 and recognised false for any other text.
double SizePrefixFactor(const CString& text, bool* recognised = nullptr);

// A text for an RTF document: "\", "{" and "}" escaped, characters outside code page 1252 as "\uN?".
CString EscapeRtfText(const CString& text);
