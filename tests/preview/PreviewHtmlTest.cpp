/*
 * Checks the page that BuildPreviewHtml makes from a plain text, and the helpers that split lines,
 * form paragraphs, escape characters and build breadcrumbs. Expected markup is compared as exact
 * text, so a changed space, line break or attribute order in the generated page fails a test. Body
 * cuts out the markup between head and script, which keeps style sheet and script out of the
 * layout comparisons. Checks on style and script text search the whole page instead.
 */
#include "preview/PreviewHtml.h"

#include <gtest/gtest.h>

namespace {

// The part of the page between the head and the script.
QString Body(const CString& page)
{
    const QString html = page.q();
    // The 7 skips the marker itself: six characters of "<body>" and the line break after it.
    const qsizetype start = html.indexOf("<body>\n") + 7;
    const qsizetype end = html.indexOf("<script>");
    // A page without a script gives end = -1, and a length of -1 makes mid() return everything to
    // the end. The empty-state page is such a case, so its expected text includes the closing body
    // and html tags, while the full page's expected text stops before the script.
    return html.mid(start, end < 0 ? -1 : end - start);
}

// Both copy buttons of the full page, the one for the path and the one for the text, carry this
// same icon, so the expected markup inserts it twice.
const QString CopyIcon =
    "<svg width=\"12\" height=\"12\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"currentColor\" "
    "stroke-width=\"2\" "
    "stroke-linecap=\"round\" stroke-linejoin=\"round\"><rect x=\"9\" y=\"9\" width=\"13\" height=\"13\" "
    "rx=\"2\" "
    "ry=\"2\"/><path d=\"M5 15H4a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2h9a2 2 0 0 1 2 2v1\"/></svg>";

TEST(PreviewHtmlTest, AnEmptyTextGivesTheEmptyState)
{
    // Zero length and nothing but blanks, tabs and line breaks must lead to the same page.
    for (const char* text : {"", "  \r\n\t\n  "}) {
        const QString page = BuildPreviewHtml(text).q();
        EXPECT_TRUE(page.startsWith(
            "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"windows-1252\">\n"));
        // The umlaut is expected as an entity, which displays the same whatever character set the
        // page declares.
        EXPECT_EQ(
            Body(BuildPreviewHtml(text)),
            "<div class=\"empty-state\">\n<svg width=\"32\" height=\"32\" viewBox=\"0 0 24 24\" "
            "fill=\"none\" "
            "stroke=\"currentColor\" stroke-width=\"1.6\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
            "<path d=\"M14 2H6a2 2 0 0 0-2 2v16a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V8z\"/><polyline points=\"14 2 "
            "14 8 20 8\"/><line x1=\"16\" y1=\"13\" x2=\"8\" y2=\"13\"/><line x1=\"16\" y1=\"17\" x2=\"8\" "
            "y2=\"17\"/></svg>\n  <div>Keine Vorschau verf&uuml;gbar</div>\n</div>\n</body>\n</html>");
    }
}

TEST(PreviewHtmlTest, TheStyleSheetWritesOneDeclarationALine)
{
    // One visible character is enough to leave the empty state, and the script is written only
    // then; the last two checks depend on it.
    const QString page = BuildPreviewHtml("x").q();
    EXPECT_TRUE(
        page.contains("<style>\n  * { box-sizing: border-box; }\n  html, body { margin: 0; padding: 0; "
                      "height: 100%; }\n  body {\n    font-family: 'Segoe UI', -apple-system, "
                      "BlinkMacSystemFont, Roboto, Arial, sans-serif;\n    font-size: 13.5px;\n"));
    // Neighbouring rules are matched in one string, which also pins their order and indentation.
    EXPECT_TRUE(page.contains(
        "  .crumb { font-weight: 500; }\n  .crumb-sep { color: #94a3b8; }\n  .file-path-row {\n"));
    EXPECT_TRUE(page.contains(
        "    gap: 8px;\n  }\n  .empty-state svg { color: #94a3b8; }\n</style>\n</head>\n<body>\n"));
    EXPECT_TRUE(page.contains("  if (label) label.textContent = 'Kopiert \\u2713';\n"));
    EXPECT_TRUE(page.endsWith("  }\n}\n</script>\n</body>\n</html>"));
}

TEST(PreviewHtmlTest, ATwoLineHeaderShowsNameBadgeCrumbsAndPath)
{
    // The first line gives the breadcrumbs, the second the path, and the rest is the recognised
    // text. The file name is the part after the last backslash, "Scan Mai.tif", and its extension
    // becomes the upper-case badge "TIF". The two blanks after "Erste Zeile" must disappear from
    // the shown paragraph and from the copy source.
    const CString text =
        "Projekt, Rechnungen, 2024\r\nDateiname: C:\\Daten\\Scan Mai.tif\r\nErste Zeile  \r\nZweite Zeile";
    // The text appears twice at the end: in the hidden textarea with \r\n between lines, for
    // copying, and in the paragraph with <br>, for display. The ids copy-src-path and
    // copy-src-body must match the arguments of the copyFrom calls, or a button would find nothing
    // to copy.
    const QString expected =
        "<div class=\"container\">\n"
        "  <div class=\"card\">\n"
        "    <div class=\"header-top\">\n"
        "      <div class=\"doc-icon\">\n"
        "        <svg width=\"18\" height=\"18\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"currentColor\" "
        "stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"><path d=\"M14 2H6a2 2 0 0 0-2 "
        "2v16a2 "
        "2 0 0 0 2 2h12a2 2 0 0 0 2-2V8z\"/><polyline points=\"14 2 14 8 20 8\"/></svg>\n"
        "      </div>\n"
        "      <div class=\"title-wrap\">\n"
        "        <div class=\"file-title-row\">\n"
        "          <span class=\"file-name\">Scan Mai.tif</span>\n"
        "          <span class=\"ext-badge\">TIF</span>\n"
        "        </div>\n"
        "        <div class=\"breadcrumbs\"><span class=\"crumb\">Projekt</span><span "
        "class=\"crumb-sep\">&rsaquo;</span><span class=\"crumb\">Rechnungen</span><span "
        "class=\"crumb-sep\">&rsaquo;</span><span class=\"crumb\">2024</span></div>\n"
        "      </div>\n"
        "    </div>\n"
        "    <div class=\"file-path-row\">\n"
        "      <div class=\"file-path\">C:\\Daten\\Scan Mai.tif</div>\n"
        "      <button type=\"button\" class=\"copy-btn\" onclick=\"copyFrom('copy-src-path', this)\" "
        "title=\"Dateiname in Zwischenablage kopieren\">" +
        CopyIcon +
        "<span>Kopieren</span></button>\n"
        "      <textarea id=\"copy-src-path\" class=\"copy-src\" readonly tabindex=\"-1\">C:\\Daten\\Scan "
        "Mai.tif</textarea>\n"
        "    </div>\n"
        "  </div>\n"
        "  <div class=\"card\">\n"
        "    <div class=\"section-header\">\n"
        "      <div class=\"section-label\">Erkannter Text</div>\n"
        "      <button type=\"button\" class=\"copy-btn\" onclick=\"copyFrom('copy-src-body', this)\" "
        "title=\"Text "
        "in Zwischenablage kopieren\">" +
        CopyIcon +
        "<span>Kopieren</span></button>\n"
        "    </div>\n"
        "    <textarea id=\"copy-src-body\" class=\"copy-src\" readonly tabindex=\"-1\">Erste "
        "Zeile\r\nZweite "
        "Zeile</textarea>\n"
        "<p class=\"text-block\">Erste Zeile<br>\nZweite Zeile</p>\n"
        "  </div>\n"
        "</div>\n";
    EXPECT_EQ(Body(BuildPreviewHtml(text)), expected);
}

TEST(PreviewHtmlTest, HeaderBadgeAndLabelFollowTheirRules)
{
    // Each row checks two things about one text: a fragment that the body must contain and one
    // that it must not.
    struct Case
    {
        const char* text;
        const char* present;
        const char* absent;
    };
    // A name without a dot, or with nothing after the dot as in "Ende.", gets no badge. The
    // "Dateiname:" prefix is case-sensitive, so the lower-case row counts as ordinary text. Crumbs
    // split at a comma followed by a blank: "a,b, c" starts with the crumb "a,b". A header
    // followed by blank lines shows a note and no copy source for the text. The last row forbids
    // the raw apostrophe in the whole body, so the path and its copy source must be escaped as
    // well as the name.
    const std::vector<Case> cases = {
        {"Dateiname: /home/u/Brief.odt\nText", "<span class=\"file-name\">Brief.odt</span>", "breadcrumbs"},
        {"Dateiname: /home/u/Brief.odt\nText", "<span class=\"ext-badge\">ODT</span>", "Textvorschau"},
        {"Dateiname: /home/u/Makefile\nText", "<span class=\"file-name\">Makefile</span>", "ext-badge"},
        {"Dateiname: /home/u/Ende.\nText", "<span class=\"file-name\">Ende.</span>", "ext-badge"},
        {"Nur Text\nohne Kopf", "<div class=\"section-label\">Textvorschau</div>", "class=\"header-top\""},
        {"dateiname: /a/b.pdf", "Textvorschau", "file-path-row"},
        {"a,b, c\nDateiname: /x/y.pdf", "<span class=\"crumb\">a,b</span><span class=\"crumb-sep\">",
         "Kopiert"},
        {"Dateiname: /x/y.pdf\n\n  \n", "<p class=\"muted-note\">Kein erkannter Text vorhanden.</p>",
         "copy-src-body"},
        {"Dateiname: /x/O'Neil & <Co>.pdf",
         "<span class=\"file-name\">O&#39;Neil &amp; &lt;Co&gt;.pdf</span>", "O'Neil"},
    };
    for (const Case& test : cases) {
        // Adds the row's text to a failure message, as all rows share the same two checks.
        SCOPED_TRACE(test.text);
        const QString body = Body(BuildPreviewHtml(test.text));
        EXPECT_TRUE(body.contains(test.present)) << body.toStdString();
        EXPECT_FALSE(body.contains(test.absent)) << body.toStdString();
    }
}

TEST(PreviewHtmlTest, BlankLinesSeparateParagraphsAndTagsAreEscaped)
{
    // \r\n counts as one break, and a lone \r or \n as one each, so "\r\r" leaves an empty line
    // between "Eins" and "Zwei". The text ends with two breaks, which gives two empty entries at
    // the end. Splitting trims nothing: "Zwei  \t" keeps its blanks.
    const QStringList lines = PreviewSplitLines("\r\n  \nEins\r\rZwei  \t\n  <b>&\n\n");
    EXPECT_EQ(lines, QStringList({"", "  ", "Eins", "", "Zwei  \t", "  <b>&", "", ""}));
    const PreviewParagraphs result = PreviewTextToParagraphs(lines, 0);
    // Blank lines at the start and end produce no empty paragraphs, and the one in the middle ends
    // a paragraph. Trailing blanks are cut, but the indent before <b> stays.
    EXPECT_EQ(result.html, CString("<p class=\"text-block\">Eins</p>\n<p class=\"text-block\">Zwei<br>\n"
                                   "  &lt;b&gt;&amp;</p>\n"));
    // The plain text stays unescaped and puts an empty line between paragraphs, with no break
    // after the last one.
    EXPECT_EQ(result.plainText, CString("Eins\r\n\r\nZwei\r\n  <b>&"));
    const QString page = BuildPreviewHtml("Eins\r\rZwei  \t\n  <b>&").q();
    // Inside the page the same plain text must be escaped, because a textarea's content is parsed
    // as HTML; the browser decodes it again before it is copied.
    EXPECT_TRUE(page.contains(">Eins\r\n\r\nZwei\r\n  &lt;b&gt;&amp;</textarea>")) << page.toStdString();

    EXPECT_EQ(PreviewTextToParagraphs({" ", ""}, 0).html, CString());
    // The ampersand must not be escaped a second time: replacing it after "<" would turn &lt; into
    // &amp;lt;. Line breaks pass through unchanged.
    EXPECT_EQ(PreviewEscapeHtml("a&b<c>\"d'e\n"), CString("a&amp;b&lt;c&gt;&quot;d&#39;e\n"));
    EXPECT_EQ(PreviewBreadcrumbs(""), CString());
    // Blank entries are dropped and names trimmed, so four entries leave two crumbs with a single
    // separator between them.
    EXPECT_EQ(PreviewBreadcrumbs(" , a ,  , b"),
              CString("<span class=\"crumb\">a</span><span class=\"crumb-sep\">&rsaquo;</span><span "
                      "class=\"crumb\">b</span>"));
}

} // namespace
