// The HTML forms of a report (recorded sink calls and appended paragraphs) and the LaTeX fragments of
// its entries.

#include "reports/CBericht.h"
#include "reports/CBericht_Fetttext.h"
#include "reports/CBericht_Kleiner_Text.h"
#include "reports/CBericht_Text.h"
#include "reports/CBericht_Ueberschrift.h"
#include "reports/CBericht_Ueberschrift2.h"
#include "reports/CBericht_XTChart.h"
#include "tests/reports/RecordingHtmlAusgabe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(ReportHtml, DivsShareOneElementOverTheLinesOfAParagraph)
{
    // An entry keeps the class that was set when it was added: clearing it later affects only the
    // entries that follow. The three lines of the first text are separate entries, of which the
    // first opens the shared div and the last closes it.
    CBericht report;
    report.SetCssClass("absatz");
    report.AddMultilineText("eins\nzwei\ndrei", 0, 5, 20);
    report.AddText("allein", 0, 5, 20);
    // The size prefix is dropped in the output, while & and < pass through unescaped. With a class
    // set, the heading becomes a div instead of H1.
    report.AddHeading("(Size+1)Kopf & <Fuß>");
    report.SetCssClass("");
    report.AddText("ohne Klasse", 0, 5, 20);
    report.AddBoldText("fett", 0, 5, 20);
    report.AddSmallText("klein", 0, 5, 20);
    report.AddHeading("Eins");
    report.AddHeading2("Zwei");
    // A chart writes nothing in this form, so the expected list ends with the second heading.
    report.AddEntry(new CBericht_XTChart);
    RecordingHtmlAusgabe sink;
    report.RenderHtmlDiv(sink);
    const QStringList expected = {
        "Write:<div class=\"absatz\">eins<BR>",
        "Write:zwei<BR>",
        "Write:drei<BR></div>",
        "Write:<div class=\"absatz\">allein<BR></div>",
        "Write:<div class=\"absatz\">Kopf & <Fuß></div>",
        "WriteLine:ohne Klasse<BR><BR>",
        "WriteLine:<b>fett</b><br><br>",
        "WriteLine:<font size=-2>klein</font><BR><BR>",
        "WriteLine:<H1>Eins</H1><BR>",
        "WriteLine:<H2>Zwei</H2><BR>",
    };
    EXPECT_EQ(sink.calls, expected);
}

TEST(ReportHtml, ParagraphsWriteUmlautEntitiesAndAppend)
{
    CBericht report;
    // Umlauts and ß become entities and CR LF becomes a break, but markup characters and quotes
    // stay as they are.
    report.AddText("Größe <b> & \"so\"\r\nneu", 0, 5, 20);
    report.AddBoldText("fett", 0, 5, 20);
    report.AddSmallText("klein", 0, 5, 20);
    report.AddHeading("Eins");
    report.AddHeading2("Zwei ÄÖÜ");
    report.AddEntry(new CBericht_XTChart);
    // The text already present must survive, since the paragraphs are appended to it.
    CString html = "<!-- davor -->";
    report.RenderHtmlParagraphs(html);
    EXPECT_EQ(html, CString("<!-- davor -->"
                            "<p>Gr&ouml;&szlig;e <b> & \"so\"<BR>neu</p>\n"
                            "<p><font size=\"-2\">fett</font></p>\n"
                            "<p>klein</p>\n"
                            "<p>Eins</p>\n"
                            "<h2>Zwei &Auml;&Ouml;&Uuml;</h2>\n"));
}

TEST(ReportHtml, CellFramesTheEntriesAndLeavesUmlautsAlone)
{
    // Even a report without entries writes the cell's opening and closing tags.
    CBericht empty;
    RecordingHtmlAusgabe emptySink;
    empty.RenderHtmlCell(emptySink);
    EXPECT_EQ(emptySink.calls, QStringList({"Write:<td>", "WriteLine:</td>"}));

    CBericht report;
    report.AddBoldText("größer", 0, 5, 20);
    // A second-level heading writes nothing into a cell, so this text is absent from the expected
    // calls. The line break in the next text also stays CR LF instead of turning into a tag.
    report.AddHeading2("fehlt");
    report.AddText("a < b\r\nc", 0, 5, 20);
    report.AddSmallText("klein", 0, 5, 20);
    report.AddHeading("Kopf");
    RecordingHtmlAusgabe sink;
    report.RenderHtmlCell(sink);
    const QStringList expected = {
        "Write:<td>",
        "WriteLine:<b>größer</b>",
        "WriteLine:a < b\r\nc",
        "WriteLine:<font size=-2>klein</font>",
        "WriteLine:<font size=+2><B>Kopf</B></font>",
        "WriteLine:</td>",
    };
    EXPECT_EQ(sink.calls, expected);
}

TEST(ReportHtml, InlineFormsOfTheKinds)
{
    const CString text = "ö<i>\r\nß";
    const CString html = "&ouml;<i><BR>&szlig;";
    CBericht_Text plain;
    CBericht_Fetttext bold;
    CBericht_Kleiner_Text small;
    CBericht_Ueberschrift heading;
    CBericht_Ueberschrift2 heading2;
    // The lambdas hold the entries by reference, so the table can be built before the loop below
    // gives the entries their text.
    const struct
    {
        std::function<void(CString&)> render;
        CString expected;
    } cases[] = {
        {[&](CString& out) { plain.RenderHtmlInline(out); }, html},
        {[&](CString& out) { bold.RenderHtmlInline(out); }, "<b>" + html + "</b>"},
        {[&](CString& out) { small.RenderHtmlInline(out); }, "<font size=-2>" + html + "</font>"},
        {[&](CString& out) { heading.RenderHtmlInline(out); }, "<b>" + html + "</b>\n"},
        {[&](CString& out) { heading2.RenderHtmlInline(out); }, "<b>" + html + "</b>"},
    };
    for (CBericht_Textdef* entry :
         std::initializer_list<CBericht_Textdef*>{&plain, &bold, &small, &heading, &heading2})
        entry->SetText(text);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.q().toStdString());
        // The leading x shows that the result is appended and does not replace what is there.
        CString out = "x";
        c.render(out);
        EXPECT_EQ(out, "x" + c.expected);
    }
}

TEST(ReportLatex, EscapingRunsItsStepsInOrder)
{
    // Quotes are replaced only in pairs: the first two around "eins" become \ag{...}, and the
    // third, without a partner, stays. The same goes for the single apostrophe in Peter's. Each ^^
    // gains a trailing blank, so four carets give two groups. Characters such as $, %, & and _ are
    // left alone.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\"eins\" und \"zwei", "\\ag{eins} und \"zwei"},
        {"Peter's", "Peter's"},
        {"ein 'Wort' hier", "ein \\ak{Wort} hier"},
        // The quotes of the umlauts come after the pairing and are never paired.
        {"\"Öl\" Ärger für Maß", "\\ag{\"Ol} \"Arger f\"ur Ma\"s"},
        {"Nr. #5 mit 3µm", "Nr. \\#5 mit 3\\mu{}m"},
        {"^^^^", "^^ ^^ "},
        {"<i>kursiv</i> <b>fett</b>", "{\\it{}kursiv} {\\bfseries{}fett}"},
        {"und so...", "und so\\ldots{}"},
        {"\\{$%&_~}", "\\{$%&_~}"},
    };
    CBericht_Text entry;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString text = c.text;
        // Works in place on the string passed in; the entry's own text plays no part.
        entry.EscapeLatex(text);
        EXPECT_EQ(text, CString(c.expected));
    }
}

TEST(ReportLatex, PlainKindsTurnMarkedLinesIntoLists)
{
    CString out;
    CBericht_Text plain;
    // Only the marker itself is removed, so the blank after it stays and the items show two blanks
    // after \item.
    plain.SetText("* eins\n* zwei");
    plain.RenderLatex(out);
    // The second conversion splits at LF again and joins with CR LF, so the lines end CR CR LF.
    EXPECT_EQ(
        out, CString("\\begin{itemize}\r\r\n{\\item  eins}\r\r\n{\\item  zwei}\r\r\n\\end{itemize}\\par\n "));

    out = "";
    // The star lists are converted first and the lines joined with CR LF. The pass for # then
    // splits at LF, which leaves a CR at the end of the first line and so inside its item; the
    // last line has none.
    plain.SetText("#a\n#b");
    plain.RenderLatex(out);
    EXPECT_EQ(out, CString("\\begin{enumerate}\r\n{\\item a\r}\r\n{\\item b}\r\n\\end{enumerate}\\par\n "));

    // Ä becomes a double quote and A; that quote opens a run up to the next quote in which no line is
    // tested for the marker, and both quotes are dropped.
    out = "";
    plain.SetText("Äpfel\n* kein Punkt\"\n* Punkt");
    plain.RenderLatex(out);
    EXPECT_EQ(out, CString("Apfel\r\n* kein Punkt\r\r\n\\begin{itemize}\r\r\n{\\item  Punkt}\r\r\n"
                           "\\end{itemize}\\par\n "));
}

TEST(ReportLatex, FragmentsOfTheKinds)
{
    // In LaTeX the size prefix stays in the text, even for headings. Because of it the star is not
    // at the start of the line, so no list is made.
    const struct
    {
        std::shared_ptr<CBericht_Textdef> entry;
        const char* expected;
    } cases[] = {
        {std::make_shared<CBericht_Text>(), "(Size+1)* a\\par\n "},
        {std::make_shared<CBericht_Fetttext>(), "{\\bfseries{}(Size+1)* a}\\par\n"},
        {std::make_shared<CBericht_Kleiner_Text>(), "{\\small{}(Size+1)* a}\\par\n "},
        {std::make_shared<CBericht_Ueberschrift2>(), "\\subsection{(Size+1)* a}\n\n "},
        {std::make_shared<CBericht_Ueberschrift>(), "\\section{(Size+1)* a}\n\n "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        c.entry->SetText("(Size+1)* a");
        CString out = "x";
        c.entry->RenderLatex(out);
        EXPECT_EQ(out, "x" + CString(c.expected));
    }
    CBericht report;
    report.AddText("a", 0, 5, 20);
    CString latex = "bleibt";
    // The report as a whole adds no LaTeX, although its entry can render itself; the string passed
    // in stays as it was.
    report.RenderLatex(latex);
    EXPECT_EQ(latex, CString("bleibt"));
}
