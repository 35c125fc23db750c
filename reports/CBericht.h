#pragma once
// A report: an ordered list of entries (headings, texts, charts) with the page layout, the header and
// footer texts and the cursor that a layout pass moves. Built with the add operations, printed and
// previewed through CBericht_Form, or rendered as plain-text lines, RTF, HTML and LaTeX. Lives only in
// memory; user-interface thread only.

#include "platform/CObArray.h"
#include "platform/CObject.h"
#include "platform/CString.h"

#include <QSize>

#include <memory>

class CBerichteintrag;
class CFilename;
class CHtmlAusgabe;
class QImage;
class ReportDC;

class CBericht : public CObject
{
public:
    CBericht();
    CBericht(const CBericht&) = delete;
    CBericht& operator=(const CBericht&) = delete;
    ~CBericht() override;

    void Serialize(CArchive& /*archive*/) override {}

    virtual int GetPictureX() const { return m_PictureX; }
    virtual void SetPictureX(int value) { m_PictureX = value; }
    virtual int GetPictureY() const { return m_PictureY; }
    virtual void SetPictureY(int value) { m_PictureY = value; }
    virtual CString GetPicturePath() const { return m_PicturePath; }
    virtual void SetPicturePath(const CString& value) { m_PicturePath = value; }
    // Draws the picture file at (PictureX, PictureY) on page 1.
    virtual void DrawPicture(ReportDC* dc);

    virtual double GetTextSize() const { return m_TextSize; }
    virtual void SetTextSize(double value) { m_TextSize = value; }
    virtual CString GetSpareText1() const { return m_SpareText1; }
    virtual void SetSpareText1(const CString& value) { m_SpareText1 = value; }
    virtual CString GetSpareText2() const { return m_SpareText2; }
    virtual void SetSpareText2(const CString& value) { m_SpareText2 = value; }
    virtual int GetTextIndent() const { return m_TextIndent; }
    virtual void SetTextIndent(int value) { m_TextIndent = value; }
    virtual CString GetSpareText3() const { return m_SpareText3; }
    virtual void SetSpareText3(const CString& value) { m_SpareText3 = value; }
    virtual CString GetSpareText4() const { return m_SpareText4; }
    virtual void SetSpareText4(const CString& value) { m_SpareText4 = value; }
    virtual CString GetSpareText5() const { return m_SpareText5; }
    virtual void SetSpareText5(const CString& value) { m_SpareText5 = value; }

    // The output forms: each walks the entries in order with the entry's operation of the same form.
    virtual void RenderText(CStringArray* lines, int flag);
    virtual void RenderHtmlDiv(CHtmlAusgabe& sink);
    virtual void RenderHtmlParagraphs(CString& html);
    virtual void RenderHtmlCell(CHtmlAusgabe& sink);
    // Replaces the text by one RTF document of all entries.
    virtual void RenderRtf(CString& rtf);
    virtual void RenderLatex(CString& /*latex*/) {}
    // Appends the plain-text lines; the flag does not change them.
    virtual void RenderTextLines(CStringArray* lines, int flag);

    virtual int GetFooterSpacing() const { return m_FooterSpacing; }
    virtual void SetFooterSpacing(int value) { m_FooterSpacing = value; }
    virtual int GetHeaderSpacing() const { return m_HeaderSpacing; }
    virtual void SetHeaderSpacing(int value) { m_HeaderSpacing = value; }
    virtual CString GetFooterLeft() const { return m_FooterLeft; }
    virtual void SetFooterLeft(const CString& value) { m_FooterLeft = value; }
    virtual CString GetFooterRight() const { return m_FooterRight; }
    virtual void SetFooterRight(const CString& value) { m_FooterRight = value; }
    virtual int GetFooterHeight() const { return m_FooterHeight; }
    virtual void SetFooterHeight(int value) { m_FooterHeight = value; }
    virtual int GetHeaderHeight() const { return m_HeaderHeight; }
    virtual void SetHeaderHeight(int value) { m_HeaderHeight = value; }
    virtual int GetHeaderOnFirstPage() const { return m_HeaderOnFirstPage; }
    virtual void SetHeaderOnFirstPage(int value) { m_HeaderOnFirstPage = value; }
    virtual CString GetHeaderLeft() const { return m_HeaderLeft; }
    virtual void SetHeaderLeft(const CString& value) { m_HeaderLeft = value; }
    virtual CString GetHeaderRight() const { return m_HeaderRight; }
    virtual void SetHeaderRight(const CString& value) { m_HeaderRight = value; }
    virtual int GetFooterRule() const { return m_FooterRule; }
    virtual void SetFooterRule(int value) { m_FooterRule = value; }
    virtual int GetHeaderRule() const { return m_HeaderRule; }
    virtual void SetHeaderRule(int value) { m_HeaderRule = value; }
    virtual int GetPageWidth() const { return m_PageWidth; }
    virtual void SetPageWidth(int value) { m_PageWidth = value; }
    virtual int GetPageHeight() const { return m_PageHeight; }
    virtual void SetPageHeight(int value) { m_PageHeight = value; }
    virtual int GetLeftMargin() const { return m_LeftMargin; }
    virtual void SetLeftMargin(int value) { m_LeftMargin = value; }
    virtual int GetTopMargin() const { return m_TopMargin; }
    virtual void SetTopMargin(int value) { m_TopMargin = value; }
    virtual int GetRightMargin() const { return m_RightMargin; }
    virtual void SetRightMargin(int value) { m_RightMargin = value; }
    virtual int GetBottomMargin() const { return m_BottomMargin; }
    virtual void SetBottomMargin(int value) { m_BottomMargin = value; }
    virtual int GetHeaderFontSize() const { return m_HeaderFontSize; }
    virtual void SetHeaderFontSize(int value) { m_HeaderFontSize = value; }

    // Moves the cursor down; past the body limit a new page starts.
    virtual void Advance(ReportDC* dc, int height, CBerichteintrag* entry);

    virtual void AddHeading(const CString& text);
    virtual void AddHeading2(const CString& text);
    virtual void AddPositionedHeading(const CString& text, double x, double y);
    virtual void AddEntry(CBerichteintrag* entry);
    virtual void AddText(const CString& text, int userValue, int indent, int spaceAfter);
    virtual void AddBoldText(const CString& text, int userValue, int indent, int spaceAfter);
    // One plain text entry per line; a size prefix of the text goes in front of every line.
    virtual void AddMultilineText(const CString& text, int userValue, int indent, int spaceAfter);
    virtual void AddSmallText(const CString& text, int userValue, int indent, int spaceAfter);
    virtual void AddTextWithClass(const CString& cssClass, const CString& text);
    virtual void AddPositionedText(const CString& text, double x, double y, int userValue, int indent,
                                   int spaceAfter);

    virtual CString GetCssClass() const { return m_CssClass; }
    virtual void SetCssClass(const CString& value) { m_CssClass = value; }

    // The second list holds what is added to it without owning it; nothing reads it.
    virtual void AddToSecondList(CObject* object) { m_SecondList.Add(object); }

    virtual int GetMorePages() const { return m_MorePages; }
    virtual void SetMorePages(int value) { m_MorePages = value; }
    virtual int GetCurrentPage() const { return m_CurrentPage; }
    virtual void SetCurrentPage(int value) { m_CurrentPage = value; }
    virtual int GetOutputPage() const { return m_OutputPage; }
    virtual void SetOutputPage(int value) { m_OutputPage = value; }
    virtual CFilename* GetHeaderTemplate() const { return m_HeaderTemplate.get(); }
    // The report owns the template file object.
    virtual void SetHeaderTemplate(CFilename* value);
    virtual int GetPageCount() const { return m_PageCount; }
    virtual void SetPageCount(int value) { m_PageCount = value; }
    virtual int GetPreview() const { return m_Preview; }
    virtual void SetPreview(int value) { m_Preview = value; }
    virtual double GetSmallTextSize() const { return m_SmallTextSize; }
    virtual void SetSmallTextSize(double value) { m_SmallTextSize = value; }
    virtual double GetHeadingSize() const { return m_HeadingSize; }
    virtual void SetHeadingSize(double value) { m_HeadingSize = value; }
    virtual double GetHeading2Size() const { return m_Heading2Size; }
    virtual void SetHeading2Size(double value) { m_Heading2Size = value; }
    virtual int GetCursorX() const { return m_CursorX; }
    virtual void SetCursorX(int value) { m_CursorX = value; }
    virtual int GetCursorY() const { return m_CursorY; }
    virtual void SetCursorY(int value) { m_CursorY = value; }

    // A new page starts when the height no longer fits above the body limit; the cursor stays otherwise.
    virtual void EnsureSpace(ReportDC* dc, int height, CBerichteintrag* entry);
    virtual void MeasureAll(ReportDC* dc);

    // Deletes the entries and puts the cursor back to the top left.
    virtual void Clear();
    virtual void BeginPrintingPass(ReportDC* dc);
    virtual void DeleteEntries();
    virtual void EndPrintingPass(ReportDC* dc);

    // One layout pass over the whole report; only the output page is drawn.
    virtual void PrintPage(ReportDC* dc);
    virtual void DrawHeaderFooter(ReportDC* dc);
    virtual CString ReplacePlaceholders(CString text);
    virtual bool IsAtPageTop() const;

    // Adds the entry, under the heading, when it holds something (two things with needsTwo); otherwise
    // deletes it, nulls the caller's pointer and adds the alternative text instead.
    virtual void AddEntryIfFilled(CBerichteintrag*& entry, bool needsTwo, const CString& heading,
                                  const CString& alternative);

    // The entries in order; null before the first add.
    CObArray* GetEntries() const { return m_Entries.get(); }

    int GetBodyTop() const { return m_HeaderSpacing + m_TopMargin + m_HeaderHeight; }
    int GetBodyLimit() const { return m_PageHeight - m_BottomMargin - m_FooterHeight - m_FooterSpacing; }
    int GetRightEdge() const { return m_PageWidth - m_RightMargin; }

private:
    CObArray* EnsureEntries();
    void StartNewPage(ReportDC* dc, CBerichteintrag* entry);
    template <class Kind> Kind* AppendNew(const CString& text);

    CObArray m_SecondList;
    std::unique_ptr<CObArray> m_Entries;
    int m_PictureX = 0;
    int m_PictureY = 0;
    CString m_PicturePath;
    double m_TextSize = 10.0;
    CString m_SpareText1;
    CString m_SpareText2;
    int m_TextIndent = 0;
    CString m_SpareText3;
    CString m_SpareText4;
    CString m_SpareText5;
    int m_FooterSpacing = 40;
    int m_HeaderSpacing = 40;
    CString m_FooterLeft;
    CString m_FooterRight;
    int m_FooterHeight = 40;
    int m_HeaderHeight = 140;
    int m_HeaderOnFirstPage = 1;
    CString m_HeaderLeft;
    CString m_HeaderRight;
    int m_FooterRule = 1;
    int m_HeaderRule = 1;
    int m_PageWidth = 600;
    int m_PageHeight = 0;
    int m_LeftMargin = 40;
    int m_TopMargin = 120;
    int m_RightMargin = 40;
    int m_BottomMargin = 40;
    int m_HeaderFontSize = 9;
    CString m_CssClass;
    int m_MorePages = 0;
    int m_CurrentPage = 0;
    int m_OutputPage = 0;
    std::unique_ptr<CFilename> m_HeaderTemplate;
    int m_PageCount = 1;
    int m_Preview = 0;
    double m_SmallTextSize = 8.0;
    double m_HeadingSize = 13.0;
    double m_Heading2Size = 12.0;
    int m_CursorX = 0;
    int m_CursorY = 0;
};
