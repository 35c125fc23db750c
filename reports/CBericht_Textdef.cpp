/*
 * Holds the work that the text kinds share: reading the size prefix, choosing the font, wrapping
 * words over lines and pages, and building the markup. Draw keeps its vertical position in the
 * report, not in the entry, so entries follow each other down the page through the report's
 * cursor. The kinds steer the result by overriding small hooks such as GetReportSize and IsBold,
 * and by handing their opening and closing strings to the markup helpers.
 */
#include "reports/CBericht_Textdef.h"

#include "platform/AnsiCodePage.h"
#include "reports/CBericht.h"
#include "reports/CHtmlAusgabe.h"
#include "reports/ReportDC.h"
#include "text/HtmlText.h"
#include "text/LineListText.h"
#include "text/NumberText.h"
#include "text/SplitText.h"

namespace {

// Each literal in the prefix table has exactly this length; one of another length would never
// match or be cut off wrongly.
constexpr int kSizePrefixLength = 8;
constexpr int kTextLineWidth = 80;

struct SizePrefix
{
    const char* literal;
    double factor;
};

const SizePrefix kSizePrefixes[] = {{"(Size+1)", 1.2}, {"(Size+2)", 1.4}, {"(Size+3)", 1.8},
                                    {"(Size-1)", 0.9}, {"(Size-2)", 0.8}, {"(Size-3)", 0.7}};

// The text without a recognised size prefix.
CString WithoutRecognisedPrefix(const CString& text)
{
    bool recognised = false;
    SizePrefixFactor(text, &recognised);
    return recognised ? text.Mid(kSizePrefixLength) : text;
}

} // namespace

double SizePrefixFactor(const CString& text, bool* recognised)
{
    // The comparison is exact, including case. A text shorter than eight characters is compared
    // whole and so matches nothing.
    const CString head = text.Left(kSizePrefixLength);
    for (const SizePrefix& prefix : kSizePrefixes) {
        if (head == CString(prefix.literal)) {
            if (recognised)
                *recognised = true;
            return prefix.factor;
        }
    }
    if (recognised)
        *recognised = false;
    return 1.0;
}

CString EscapeRtfText(const CString& text)
{
    QString escaped;
    escaped.reserve(text.GetLength());
    for (const QChar ch : text.q()) {
        if (ch == u'\\' || ch == u'{' || ch == u'}') {
            escaped += u'\\';
            escaped += ch;
        } else if (ch.unicode() < 0x80 || AnsiByteOf(ch) >= 0) {
            // These characters may stay as they are because the RTF header declares code page
            // 1252.
            escaped += ch;
        } else {
            // RTF's \u takes a signed 16-bit number; the "?" stands in for readers without Unicode.
            escaped += QString("\\u%1?").arg(static_cast<short>(ch.unicode()));
        }
    }
    return CString(escaped);
}

double CBericht_Textdef::GetReportSize() const
{
    return GetBericht() ? GetBericht()->GetTextSize() : 10.0;
}

int CBericht_Textdef::GetFontSize() const
{
    return static_cast<int>(GetReportSize());
}

CString CBericht_Textdef::GetTextWithoutSize() const
{
    // The first five characters decide here, so "(Size+9)Text" becomes "Text", while Measure and
    // Draw strip only the prefixes in the table.
    if (m_Text.Left(5) == CString("(Size"))
        return m_Text.Mid(kSizePrefixLength);
    return m_Text;
}

int CBericht_Textdef::GetReportTextIndent() const
{
    return GetBericht() ? GetBericht()->GetTextIndent() : 0;
}

void CBericht_Textdef::AppendRtfParagraph(CString& rtf, const char* opening, const char* closing) const
{
    // The opening must end in \li, since the indent number follows it directly; the blank after
    // the number ends that control word and is not printed.
    rtf += opening;
    rtf += IntToStr(GetReportTextIndent());
    rtf += " ";
    rtf += EscapeRtfText(GetTextWithoutSize());
    rtf += closing;
}

void CBericht_Textdef::RenderRtf(CString& rtf)
{
    AppendRtfParagraph(rtf, "\\pard\\li", "\\par ");
}

void CBericht_Textdef::RenderTextLines(CStringArray* lines, int /*flag*/)
{
    if (!lines)
        return;
    const int textIndent = GetReportTextIndent();
    CStringArray pieces;
    // The wrap width leaves room for the report's indent: an indent of 8 leaves 72 characters for
    // the text.
    StringToStringArray(GetTextWithoutSize(), &pieces, '\n', kTextLineWidth - textIndent);
    // Turns the drawing indent into blanks: up to 20 adds none, 21 to 39 adds one, 40 adds two.
    const int extraIndent = m_Indent <= 20 ? 0 : (m_Indent - 20) / 20 + 1;
    const CString blanks = RepeatStr(CString(" "), textIndent + extraIndent);
    for (const CString& piece : pieces)
        lines->Add(blanks + piece);
    // An empty line sets the entry apart from the next one.
    lines->Add(CString());
}

void CBericht_Textdef::RenderHtmlParagraph(CString& html)
{
    html += "<p>";
    html += GetHtmlText();
    html += "</p>\n";
}

void CBericht_Textdef::RenderLatex(CString& latex)
{
    // A copy, because the conversion changes its argument and the stored text must stay as it is
    // for the other formats.
    CString text = m_Text;
    ToLatexWithLists(text);
    latex += text;
    latex += "\\par\n ";
}

void CBericht_Textdef::Measure(ReportDC* dc)
{
    if (!dc)
        return;
    // The scaled size is truncated to whole points: 11 points with "(Size+1)" give 13.2 and so 13.
    // Draw uses the same formula.
    const int points = static_cast<int>(GetFontSize() * SizePrefixFactor(m_Text));
    const QFont previous = dc->SelectFont(ReportFont(*dc, "Helvetica", points, 400));
    m_MeasuredSize = dc->TextExtent(WithoutRecognisedPrefix(m_Text));
    dc->SelectFont(previous);
}

void CBericht_Textdef::Draw(ReportDC* dc)
{
    CBericht* report = GetBericht();
    if (!dc || !report)
        return;
    if (m_Positioned) {
        // Centimetres times 1000 are hundredths of a millimetre, so 2.5 becomes 2500. The report's
        // cursor itself is moved, and later entries without a position go on from there.
        const QPoint start =
            dc->HimetricToDevice(QPoint(static_cast<int>(m_PosX * 1000), static_cast<int>(m_PosY * 1000)));
        report->SetCursorX(start.x());
        report->SetCursorY(start.y());
    }
    const CString text = WithoutRecognisedPrefix(m_Text);
    const int points = static_cast<int>(GetFontSize() * SizePrefixFactor(m_Text));
    const QFont previous = dc->SelectFont(ReportFont(*dc, "Helvetica", points, IsBold() ? 700 : 400));

    const int lineStart = report->GetCursorX() + m_Indent;
    int x = lineStart;
    if (!report->IsAtPageTop())
        report->Advance(dc, m_SpaceBefore, this);
    const int lineHeight = dc->TextExtent(CString("A")).height();
    // Breaks the page before the first word if the kept lines and the space after do not fit: with
    // a space of 20, one line of height 50 needs 70.
    report->EnsureSpace(dc, m_SpaceAfter + GetKeepLines() * lineHeight, this);

    const QString& characters = text.q();
    const int length = characters.size();
    int position = 0;
    while (position < length) {
        // Only a blank separates words; a line feed stays inside its word and starts no new line
        // here.
        int blank = characters.indexOf(u' ', position);
        if (blank < 0)
            blank = length;
        const CString word(characters.mid(position, blank - position));
        const QSize wordSize = dc->TextExtent(word);
        // A word that would cross the right edge moves to the next line. One wider than the whole
        // line is not split and runs over the edge.
        if (x + wordSize.width() > report->GetRightEdge()) {
            x = report->GetCursorX() + m_Indent;
            report->Advance(dc, wordSize.height(), this);
        }
        // This must come after the line change, which may have started a new page. Words on other
        // pages are still measured, so the page breaks fall in the same places on each replay.
        if (report->GetCurrentPage() == report->GetOutputPage())
            dc->TextOut(x, report->GetCursorY(), word);
        x += dc->TextExtent(word + CString(" ")).width();
        position = blank;
        // A run of blanks takes the width of one, which was already added with the word.
        while (position < length && characters.at(position) == u' ')
            ++position;
    }
    // The cursor still stands at the top of the last line, so that line's height is added to the
    // space after. An empty text therefore takes up one line as well.
    report->Advance(dc, m_SpaceAfter + lineHeight, this);
    dc->SelectFont(previous);
}

CString CBericht_Textdef::ClassDivStart() const
{
    return CString("<div class=\"") + m_CssClass + CString("\">");
}

void CBericht_Textdef::WriteHtmlDiv(CHtmlAusgabe& sink, const char* before, const char* after) const
{
    if (!m_CssClass.IsEmpty()) {
        sink.Write(ClassDivStart() + GetTextWithoutSize() + CString("</div>"));
        return;
    }
    sink.WriteLine(CString(before) + GetTextWithoutSize() + CString(after));
}

CString CBericht_Textdef::GetHtmlText() const
{
    return PlainTxtToHTML(GetTextWithoutSize(), 0, 1);
}

void CBericht_Textdef::AppendEscapedLatex(CString& latex, const char* before, const char* after)
{
    // EscapeLatex changes its argument, so it gets a copy and the stored text stays unescaped.
    CString text = m_Text;
    EscapeLatex(text);
    latex += before;
    latex += text;
    latex += after;
}
