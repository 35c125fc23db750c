/*
 * Compares the results of the Markdown conversion with exact expected strings, from the detection
 * of Markdown through whole pages and blocks down to inline marks and table lines. The block cases
 * go through Body, which checks the fixed page frame and strips it, so that they spell out only
 * their own part. The inline, table and detection cases call their functions directly. The cases
 * stand in tables checked with EXPECT, so one failure names its case and the others still run.
 */
#include "capture/MarkdownToHtml.h"

#include <gtest/gtest.h>

namespace {

// Compared byte for byte: a change to the converter's style sheet has to be repeated here, or the
// block cases fail along with the frame test.
const char* const expectedHead =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style>\n"
    "body { font-family: 'Segoe UI', Arial, sans-serif; font-size: 14px; line-height: 1.5; color: #222; "
    "margin: 16px; background: #fff; }\n"
    "h1, h2, h3, h4 { color: #1b365d; margin-top: 14px; margin-bottom: 8px; }\n"
    "p { margin: 6px 0 10px 0; }\n"
    "table { border-collapse: collapse; width: 100%; margin: 10px 0 14px 0; font-size: 13.5px; }\n"
    "th, td { border: 1px solid #cfd8dc; padding: 8px 10px; text-align: left; vertical-align: top; }\n"
    "th { background-color: #f1f5f9; font-weight: 600; }\n"
    "tr:nth-child(even) td { background-color: #fafbfc; }\n"
    "ul, ol { margin: 6px 0 10px 20px; padding-left: 12px; }\n"
    "li { margin-bottom: 4px; }\n"
    "code { background: #f4f4f5; padding: 1px 4px; border-radius: 3px; font-family: Consolas, monospace; }\n"
    "pre { background: #f4f4f5; padding: 10px; border-radius: 4px; overflow-x: auto; }\n"
    "</style>\n</head>\n<body>\n";

// The body of the page: what stands between the fixed head and the closing tags.
std::string Body(const char* markdown)
{
    // The inputs are UTF-8 literals with umlauts, so they are decoded explicitly on the way in and
    // encoded again for the comparison.
    const std::string page = MarkdownToHtml(CString(QString::fromUtf8(markdown))).q().toStdString();
    const std::string head = expectedHead;
    const std::string tail = "</body>\n</html>\n";
    // The size check keeps head and tail from overlapping, so the length given to substr below
    // cannot wrap around. A wrong frame is returned as marked text rather than asserted, so the
    // caller's comparison fails and prints the whole page.
    if (page.compare(0, head.size(), head) != 0 || page.size() < head.size() + tail.size() ||
        page.compare(page.size() - tail.size(), tail.size(), tail) != 0)
        return "(page frame differs)\n" + page;
    return page.substr(head.size(), page.size() - head.size() - tail.size());
}

struct Case
{
    // The rule in words, printed when its case fails.
    const char* what;
    const char* input;
    const char* expected;
};

TEST(LooksLikeMarkdownTest, DetectionRules)
{
    // Detection is narrower than conversion. One bullet line is not enough, but two are, even with
    // text between them or with different marks. Headings count up to four #, though the converter
    // takes six. Numbered items and single * do not count, and a separator line counts only below
    // a row such as "| a | b |".
    const struct
    {
        const char* text;
        bool markdown;
    } cases[] = {
        {"", false},
        {"Nur ein Satz ohne Zeichen.", false},
        {"Das ist **wichtig** hier", true},
        {"Code:\n```\nx\n```", true},
        {"```", true},
        {"- ein Punkt\nsonst nichts", false},
        {"- eins\nText dazwischen\n* zwei", true},
        {"  - eins\r\n  - zwei\r\n", true},
        {"# Titel", true},
        {"#### Vierte Ebene", true},
        {"##### Fünfte Ebene", false},
        {"###### Sechste Ebene", false},
        {"#Kein Leerzeichen", false},
        {"| a | b |\n|---|---|", true},
        {"|---|---|\n| a | b |", false},
        {"a | b\n|---|---|", false},
        {"||\n|-|", false},
        {"Satz *kursiv* hier", false},
        {"1. eins\n2. zwei", false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(LooksLikeMarkdown(CString(QString::fromUtf8(entry.text))), entry.markdown) << entry.text;
}

TEST(MarkdownToHtmlTest, PageHeadAndClosingAreFixed)
{
    // Compared without Body, so a changed frame shows up here as a plain difference. Empty input
    // still gives a complete page.
    EXPECT_EQ(MarkdownToHtml("").q().toStdString(), std::string(expectedHead) + "</body>\n</html>\n");
    // The line end after the last line adds no empty paragraph.
    EXPECT_EQ(Body("Text\n"), "<p>Text</p>\n");
}

TEST(MarkdownToHtmlTest, BlockRules)
{
    // Many of these cases are about what is carried from one line to the next: an open list, table
    // or fence that the next line continues, switches or closes, and that the end of the input
    // closes too. Table rows are fitted to the header: under two header cells "| 1 |" gets an
    // empty second cell and "| 2 | 3 | 4 |" loses its 4.
    const Case cases[] = {
        {"consecutive lines are separate paragraphs", "eins\nzwei", "<p>eins</p>\n<p>zwei</p>\n"},
        {"bullet then numbered switches the list", "- a\n1. b",
         "<ul>\n<li>a</li>\n</ul>\n<ol>\n<li>b</li>\n</ol>\n"},
        {"numbered then bullet switches back", "1. a\n* b\n- c",
         "<ol>\n<li>a</li>\n</ol>\n<ul>\n<li>b</li>\n<li>c</li>\n</ul>\n"},
        {"an empty line closes the list", "- a\n\n- b", "<ul>\n<li>a</li>\n</ul>\n<ul>\n<li>b</li>\n</ul>\n"},
        {"a paragraph closes the list", "- a\nText", "<ul>\n<li>a</li>\n</ul>\n<p>Text</p>\n"},
        {"the item text is not trimmed again", "-  a", "<ul>\n<li> a</li>\n</ul>\n"},
        {"three digits make an item, the number is dropped", "123. drei", "<ol>\n<li>drei</li>\n</ol>\n"},
        {"five digits make a paragraph", "12345. fünf", "<p>12345. fünf</p>\n"},
        {"a letter makes a paragraph", "a. Buchstabe", "<p>a. Buchstabe</p>\n"},
        {"headings one to six", "# Eins\n###### Sechs", "<h1>Eins</h1>\n<h6>Sechs</h6>\n"},
        {"heading text trimmed", "##   Zwei  ", "<h2>Zwei</h2>\n"},
        {"seven # make a paragraph", "####### Sieben", "<p>####### Sieben</p>\n"},
        {"# alone is a paragraph", "###", "<p>###</p>\n"},
        {"a heading closes the list", "- a\n## Titel", "<ul>\n<li>a</li>\n</ul>\n<h2>Titel</h2>\n"},
        {"table with missing and extra cells", "| A | B |\n|---|:-:|\n| 1 |\n| 2 | 3 | 4 |\nDanach",
         "<table>\n<thead><tr><th>A</th><th>B</th></tr></thead>\n<tbody>\n"
         "<tr><td>1</td><td></td></tr>\n<tr><td>2</td><td>3</td></tr>\n</tbody>\n</table>\n<p>Danach</p>\n"},
        {"table without outer bars and inline cells", "a|**b**\n--|--\n`x`|y",
         "<table>\n<thead><tr><th>a</th><th><strong>b</strong></th></tr></thead>\n<tbody>\n"
         "<tr><td><code>x</code></td><td>y</td></tr>\n</tbody>\n</table>\n"},
        {"a separator without a header line is a paragraph", "|---|---|\n| a |",
         "<p>|---|---|</p>\n<p>| a |</p>\n"},
        {"a table ends at an empty line", "|A|\n|-|\n|1|\n\n|2|",
         "<table>\n<thead><tr><th>A</th></tr></thead>\n<tbody>\n<tr><td>1</td></tr>\n</tbody>\n</table>\n"
         "<p>|2|</p>\n"},
        {"code fence keeps blanks, escapes and does not format", "```python\n  **x** <b>\n```\nnach",
         "<pre><code>  **x** &lt;b&gt;\n</code></pre>\n<p>nach</p>\n"},
        {"an unclosed fence is closed at the end", "- a\n```\n# kein Titel",
         "<ul>\n<li>a</li>\n</ul>\n<pre><code># kein Titel\n</code></pre>\n"},
        {"CR LF line ends", "# T\r\n\r\ntext\r\n", "<h1>T</h1>\n<p>text</p>\n"},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(Body(entry.input), entry.expected) << entry.what;
}

TEST(MarkdownToHtmlTest, InlineRules)
{
    // A mark takes effect only together with its partner, and what stands between strong or code
    // marks is escaped but not formatted again, so "**a *b* c**" keeps its inner stars. Only http
    // and https addresses become links; a javascript: or file: address stays visible text.
    // Escaping has to be a single pass: the & of an entity it has just written must not be escaped
    // once more.
    const Case cases[] = {
        {"strong and em in one line", "ein **fettes** und *kursives* Wort",
         "ein <strong>fettes</strong> und <em>kursives</em> Wort"},
        {"unclosed ** stays", "a ** b", "a ** b"},
        {"lone * stays", "3 * 4", "3 * 4"},
        {"code is not formatted inside", "`**x**` y", "<code>**x**</code> y"},
        {"markers inside strong are not formatted again", "**a *b* c**", "<strong>a *b* c</strong>"},
        {"http link", "[Seite](http://example.org/a)",
         "<a href=\"http://example.org/a\" target=\"_blank\">Seite</a>"},
        {"https link with escaped address", "[x](https://h/?a=1&b=\"2\")",
         "<a href=\"https://h/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">x</a>"},
        {"other schemes are copied as typed", "[x](javascript:alert(1))", "[x](javascript:alert(1))"},
        {"file addresses are copied as typed", "[x](file:///etc/passwd)", "[x](file:///etc/passwd)"},
        {"the four br forms", "a<br>b<br/>c<br />d<BR>e", "a<br>b<br>c<br>d<br>e"},
        {"other tags are text", "<script>x</script> <Br> <b>",
         "&lt;script&gt;x&lt;/script&gt; &lt;Br&gt; &lt;b&gt;"},
        {"escape in one pass", "&lt; \"q\"", "&amp;lt; &quot;q&quot;"},
        {"a lone backtick stays", "a ` b", "a ` b"},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(MarkdownInline(CString(QString::fromUtf8(entry.input))).q().toStdString(), entry.expected)
            << entry.what;
}

TEST(MarkdownToHtmlTest, TableRowsAndSeparators)
{
    // Outer bars add no cells and the blanks around a cell go, yet "||" still gives two empty
    // cells. The empty cell in "|a||b|" is kept, so that b stays in the third column.
    const struct
    {
        const char* line;
        std::vector<QString> cells;
    } rows[] = {
        {"| a | b |", {"a", "b"}}, {"  a |  ", {"a"}},         {"kein Strich", {"kein Strich"}},
        {"||", {"", ""}},          {"|a||b|", {"a", "", "b"}},
    };
    for (const auto& row : rows) {
        std::vector<QString> cells;
        for (const CString& cell : SplitMarkdownTableRow(row.line))
            cells.push_back(cell.q());
        EXPECT_EQ(cells, row.cells) << row.line;
    }
    // A separator needs at least one bar and one dash and allows only colons and blanks besides:
    // "-----" lacks the bar, "| |" the dash, and "|---|x|" has a foreign character.
    EXPECT_TRUE(IsMarkdownTableSeparator(" |:--|--:|\t"));
    EXPECT_TRUE(IsMarkdownTableSeparator("-|-"));
    EXPECT_FALSE(IsMarkdownTableSeparator("|---|x|"));
    EXPECT_FALSE(IsMarkdownTableSeparator("-----"));
    EXPECT_FALSE(IsMarkdownTableSeparator("| |"));
    EXPECT_FALSE(IsMarkdownTableSeparator("   "));
}

} // namespace
