// The RTF document and the plain-text lines of a report, compared with fixtures.

#include "reports/CBericht.h"
#include "reports/CBericht_Text.h"
#include "reports/CBericht_XTChart.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A fixture that cannot be opened fails the test without stopping it; the comparison then goes on
// with an empty string.
QString Fixture(const char* name)
{
    QFile file(TestEnvironment::DataFolder() + "/reports/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// The outer brace stays open here, so each expected document adds its own paragraphs and the
// closing brace.
const char kRtfHeader[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0"
                          " Times New Roman;}}\\viewkind4\\uc1\\pard\\f0\\fs20\\tx3408";

// No newline follows the last line, and a line that itself holds a newline looks like two in the
// joined text.
QString Lines(const CStringArray& lines)
{
    QStringList joined;
    for (const CString& line : lines)
        joined << line.q();
    return joined.join('\n');
}

} // namespace

TEST(ReportRtf, EmptyReportIsTheHeaderAndTheClosingBrace)
{
    CBericht report;
    // The old content must be gone afterwards: RenderRtf replaces the string and does not append
    // to it.
    CString rtf = "vorher";
    report.RenderRtf(rtf);
    EXPECT_EQ(rtf, CString(kRtfHeader) + CString("}"));
    CStringArray lines;
    report.RenderTextLines(&lines, 0);
    EXPECT_TRUE(lines.IsEmpty());
}

TEST(ReportRtf, ParagraphsOfEveryKindMatchTheFixture)
{
    CBericht report;
    report.SetTextIndent(2);
    report.AddHeading("Übersicht");
    // Backslash and braces are control characters in RTF, so this text comes out right only if
    // they are escaped.
    report.AddText("Ablage in C:\\Scans {neu}", 0, 5, 20);
    report.AddSmallText("(Size+2)klein", 0, 5, 20);
    report.AddHeading2("Teil 2");
    report.AddBoldText("fett", 0, 5, 20);
    report.AddEntry(new CBericht_XTChart);
    // € and ä exist in Windows-1252, the code page named in the header, while Ω and ≥ do not, so
    // one paragraph covers both ways of writing a character.
    report.AddText(QString::fromUtf8("\u03A9 Ohm und 5 \u2265 3, € und ä bleiben"), 0, 5, 20);
    report.AddText("", 0, 5, 20);
    CString rtf;
    report.RenderRtf(rtf);
    EXPECT_EQ(rtf.q(), Fixture("report-paragraphs.rtf"));
}

TEST(ReportRtf, PlainParagraphWithoutIndentAndNegativeIndent)
{
    CBericht report;
    report.AddText("Text", 0, 5, 20);
    CString rtf;
    report.RenderRtf(rtf);
    EXPECT_EQ(rtf, CString(kRtfHeader) + CString("\\pard\\li0 Text\\par }"));
    // The indent changes after the paragraph was added and still shows in the output, \li0
    // becoming \li-3, so it is applied when rendering and not when adding.
    report.SetTextIndent(-3);
    report.RenderRtf(rtf);
    EXPECT_EQ(rtf, CString(kRtfHeader) + CString("\\pard\\li-3 Text\\par }"));
}

TEST(ReportText, LinesOfEveryKindMatchTheFixture)
{
    CBericht report;
    report.SetTextIndent(4);
    report.AddHeading("Kopf1234");
    report.AddHeading2("Zweiter");
    report.AddText("Hallo Welt", 0, 5, 20);
    // The text of these three entries repeats their third argument, so a line in the fixture shows
    // which value produced it.
    report.AddText("i21", 0, 21, 0);
    report.AddText("i39", 0, 39, 0);
    report.AddText("i40", 0, 40, 0);
    // Nine short words offer blanks to break at; the run of 100 characters after them offers none.
    report.AddText(
        "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg hhhhhhhhh iiiiiiiii " +
            CString(QString(100, 'x')) + " end",
        0, 45, 0);
    report.AddEntry(new CBericht_XTChart);
    report.AddText("\"Zitat, mit Komma\" und mehr", 0, 5, 20);
    report.AddText("(Size+2)gross", 0, 5, 20);
    report.AddMultilineText("erste\nzweite", 0, 5, 20);
    report.AddText("", 0, 5, 20);
    report.AddText("endet mit\n", 0, 5, 20);

    CStringArray lines;
    // RenderTextLines has to append, so this line must still be at index 0 afterwards. It is
    // removed before the comparison because the fixture holds the report's lines alone.
    lines.Add("schon da");
    report.RenderTextLines(&lines, 0);
    ASSERT_FALSE(lines.IsEmpty());
    EXPECT_EQ(lines.GetAt(0), CString("schon da"));
    lines.RemoveAt(0);
    EXPECT_EQ(Lines(lines), Fixture("report-lines.txt"));

    // The forwarded form and the clipboard's flag give the same lines.
    CStringArray forwarded;
    report.RenderText(&forwarded, 1);
    EXPECT_EQ(Lines(forwarded), Lines(lines));
}

TEST(ReportText, UnpairedQuoteKeepsTheRestAsOnePiece)
{
    CBericht report;
    // Without a closing quote the newline does not split the text: the first line keeps it and
    // loses only the quote, and an empty second line follows.
    report.AddText("\"offen\nweiter bis zum Ende", 0, 5, 20);
    CStringArray lines;
    report.RenderTextLines(&lines, 0);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines.GetAt(0), CString("offen\nweiter bis zum Ende"));
    EXPECT_EQ(lines.GetAt(1), CString());
}

TEST(ReportText, EmptyHeadingsGiveTheirFrameLines)
{
    CBericht report;
    report.SetTextIndent(2);
    report.AddHeading("");
    report.AddHeading2("");
    CStringArray lines;
    report.RenderTextLines(&lines, 0);
    // The lines of two blanks are the indent of 2, which an empty heading still gets; the frame
    // lines around it stay without indent.
    const CStringArray expected = {"", "  ", "", "", "", "  "};
    EXPECT_EQ(lines, expected);
}

TEST(ReportText, NullLineArrayIsIgnored)
{
    CBericht report;
    report.AddText("a", 0, 5, 20);
    report.AddHeading("b");
    // There is nothing to compare: the test passes when both calls return. The report has entries,
    // so rendering has lines to give and does not end early for lack of content.
    report.RenderTextLines(nullptr, 0);
    report.RenderText(nullptr, 0);
}
