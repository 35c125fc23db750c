/*
 * Turns plain recognised text into one complete HTML page. BuildPreviewHtml writes the head, takes
 * up to two leading lines for a header card with file name and breadcrumbs, and hands the other
 * lines to PreviewTextToParagraphs. Text from the caller passes through PreviewEscapeHtml before
 * it enters the markup, so new pieces of text have to go the same way. With copy buttons the page
 * also carries hidden text areas and a script that reads them by their ids; the ids in the markup
 * and in the button calls have to agree.
 */
#include "preview/PreviewHtml.h"

namespace {

// Has to match from the first character of a line, blank included. Its length of 11 is repeated as
// a number where BuildPreviewHtml cuts it off, so both change together.
const char* const FilePrefix = "Dateiname: ";

// Drawn in currentColor, so the icon follows the button's text colour through the hover and copied
// states.
const char* const CopyIcon =
    "<svg width=\"12\" height=\"12\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"currentColor\" "
    "stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"><rect x=\"9\" y=\"9\" "
    "width=\"13\" height=\"13\" rx=\"2\" ry=\"2\"/><path d=\"M5 15H4a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2h9a2 "
    "2 0 0 1 2 2v1\"/></svg>";

// One entry of the style table; StyleSheet tells its two forms apart by the null declarations.
struct Rule
{
    // The selector alone or, when the declarations are null, the whole rule with its braces.
    const char* selector;
    // Declarations separated by '|', each with its own semicolon; a value therefore cannot contain
    // that character.
    const char* declarations;
};

// A rule of several declarations: one a line; a rule without declarations is written on one line.
const Rule StyleRules[] = {
    {"* { box-sizing: border-box; }", nullptr},
    {"html, body { margin: 0; padding: 0; height: 100%; }", nullptr},
    {"body", "font-family: 'Segoe UI', -apple-system, BlinkMacSystemFont, Roboto, Arial, sans-serif;"
             "|font-size: 13.5px;|line-height: 1.6;|color: #1e293b;|background: #f1f5f9;|padding: 12px;"},
    {".container", "max-width: 920px;|margin: 0 auto;|display: flex;|flex-direction: column;|gap: 10px;"},
    {".card", "background: #ffffff;|border: 1px solid #e2e8f0;|border-radius: 10px;"
              "|box-shadow: 0 1px 3px rgba(15, 23, 42, 0.06);|padding: 14px 16px;"},
    {".header-top", "display: flex;|align-items: center;|gap: 10px;|margin-bottom: 8px;"},
    {".doc-icon", "width: 34px;|height: 34px;|border-radius: 8px;|background: #eff6ff;|color: #2563eb;"
                  "|display: flex;|align-items: center;|justify-content: center;|flex-shrink: 0;"},
    {".title-wrap", "min-width: 0;|flex: 1;"},
    {".file-title-row", "display: flex;|align-items: center;|gap: 8px;|flex-wrap: wrap;"},
    {".file-name", "font-size: 15px;|font-weight: 600;|color: #0f172a;|word-break: break-word;"},
    {".ext-badge", "font-size: 10.5px;|font-weight: 700;|letter-spacing: 0.04em;|text-transform: uppercase;"
                   "|padding: 2px 7px;|border-radius: 999px;|background: #dbeafe;|color: #1d4ed8;"},
    {".breadcrumbs", "display: flex;|flex-wrap: wrap;|align-items: center;|gap: 5px;|font-size: 12px;"
                     "|color: #475569;|margin-top: 2px;"},
    {".crumb { font-weight: 500; }", nullptr},
    {".crumb-sep { color: #94a3b8; }", nullptr},
    {".file-path-row", "margin-top: 6px;|padding: 6px 9px;|border-radius: 6px;|background: #f8fafc;"
                       "|border: 1px solid #e2e8f0;|display: flex;|align-items: center;"
                       "|justify-content: space-between;|gap: 8px;"},
    {".file-path", "font-family: Consolas, 'Cascadia Mono', monospace;|font-size: 11.5px;|color: #475569;"
                   "|word-break: break-all;|flex: 1;|min-width: 0;"},
    {".section-header", "display: flex;|align-items: center;|justify-content: space-between;|gap: 8px;"
                        "|margin: 0 0 10px 0;|padding-bottom: 6px;|border-bottom: 1px solid #f1f5f9;"},
    {".section-label", "font-size: 11px;|font-weight: 700;|letter-spacing: 0.06em;|text-transform: uppercase;"
                       "|color: #64748b;|margin: 0;"},
    {".copy-btn", "display: inline-flex;|align-items: center;|gap: 4px;|padding: 3px 8px;"
                  "|font-family: inherit;|font-size: 11px;|font-weight: 600;|color: #475569;"
                  "|background: #ffffff;|border: 1px solid #cbd5e1;|border-radius: 5px;|cursor: pointer;"
                  "|flex-shrink: 0;|transition: background-color 0.15s, border-color 0.15s, color 0.15s;"},
    {".copy-btn:hover", "background: #f1f5f9;|border-color: #94a3b8;|color: #0f172a;"},
    {".copy-btn.copied", "background: #ecfdf5;|border-color: #6ee7b7;|color: #047857;"},
    {".copy-src { display: none; }", nullptr},
    {".text-block", "margin: 0 0 10px 0;|color: #1e293b;|word-wrap: break-word;"},
    {".text-block:last-child { margin-bottom: 0; }", nullptr},
    {".muted-note", "color: #64748b;|font-style: italic;|margin: 0;"},
    {".empty-state", "height: calc(100vh - 24px);|display: flex;|flex-direction: column;|align-items: center;"
                     "|justify-content: center;|text-align: center;|color: #64748b;|gap: 8px;"},
    {".empty-state svg { color: #94a3b8; }", nullptr},
};

// The hidden source is not displayed and so cannot be selected; copyFrom puts its text into a
// temporary area off the screen, copies from there, and turns to the clipboard interface when that
// fails. markCopied stores the button's label once, so a second click within the 1.5 seconds does
// not take the "Kopiert" text for the original, and it restarts the timer.
const char* const ScriptLines[] = {
    "function markCopied(btn) {",
    "  if (!btn) return;",
    "  var label = btn.querySelector('span');",
    "  if (!btn.dataset.origLabel && label) btn.dataset.origLabel = label.textContent;",
    "  btn.classList.add('copied');",
    "  if (label) label.textContent = 'Kopiert \\u2713';",
    "  clearTimeout(btn._copyTimer);",
    "  btn._copyTimer = setTimeout(function() {",
    "    btn.classList.remove('copied');",
    "    if (label && btn.dataset.origLabel) label.textContent = btn.dataset.origLabel;",
    "  }, 1500);",
    "}",
    "function copyFrom(id, btn) {",
    "  var src = document.getElementById(id);",
    "  if (!src) return;",
    "  var text = src.value;",
    "  var ok = false;",
    "  try {",
    "    var ta = document.createElement('textarea');",
    "    ta.value = text;",
    "    ta.setAttribute('readonly', '');",
    "    ta.style.position = 'fixed';",
    "    ta.style.left = '-9999px';",
    "    ta.style.top = '0';",
    "    document.body.appendChild(ta);",
    "    ta.select();",
    "    ta.setSelectionRange(0, ta.value.length);",
    "    ok = document.execCommand('copy');",
    "    document.body.removeChild(ta);",
    "  } catch (e) { ok = false; }",
    "  if (ok) { markCopied(btn); return; }",
    "  if (navigator.clipboard && navigator.clipboard.writeText) {",
    "    navigator.clipboard.writeText(text).then(function() { markCopied(btn); });",
    "  }",
    "}",
};

QString StyleSheet()
{
    QString css;
    for (const Rule& rule : StyleRules) {
        if (!rule.declarations) {
            css += QStringLiteral("  ") + rule.selector + "\n";
            continue;
        }
        // The entry for .title-wrap becomes four lines: the selector with its brace, two
        // declarations and the closing brace.
        css += QStringLiteral("  ") + rule.selector + " {\n";
        for (const QString& declaration : QString(rule.declarations).split('|'))
            css += "    " + declaration + "\n";
        css += "  }\n";
    }
    return css;
}

// Leaves the body element open; EmptyState or the end of BuildPreviewHtml closes it. The page
// declares windows-1252, so the bytes made from the string have to be in that encoding, or umlauts
// show wrongly.
QString Head()
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n") +
           "<meta charset=\"windows-1252\">\n" +
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n" + "<style>\n" +
           StyleSheet() + "</style>\n" + "</head>\n<body>\n";
}

// Closes body and html itself, so nothing may follow it. Its height in the style sheet is the
// window's less 24 pixels, the body's padding of 12 above and below.
QString EmptyState()
{
    return QStringLiteral("<div class=\"empty-state\">\n") +
           "<svg width=\"32\" height=\"32\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"currentColor\" "
           "stroke-width=\"1.6\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
           "<path d=\"M14 2H6a2 2 0 0 0-2 2v16a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V8z\"/>"
           "<polyline points=\"14 2 14 8 20 8\"/><line x1=\"16\" y1=\"13\" x2=\"8\" y2=\"13\"/>"
           "<line x1=\"16\" y1=\"17\" x2=\"8\" y2=\"17\"/></svg>\n" +
           "  <div>Keine Vorschau verf&uuml;gbar</div>\n" + "</div>\n</body>\n</html>";
}

// Removes blanks and tabs at the end and keeps the indentation at the start, which trimmed() would
// take away as well.
QString TrimmedRight(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    return line.left(end);
}

QString Escaped(const QString& text)
{
    return PreviewEscapeHtml(CString(text)).q();
}

// Builds the card above the text: title, extension badge, breadcrumbs and the row with the full
// path. Parts without content are left out, and the caller makes sure that at least one of the two
// texts is there.
QString HeaderCard(const QString& fileName, const QString& crumbLine, bool copyButtons)
{
    // Both separators count, whichever comes last: "C:\Scans\Brief.pdf" gives the name "Brief.pdf"
    // and the badge "PDF". Without a separator the whole text is the name.
    const qsizetype cut = std::max(fileName.lastIndexOf('\\'), fileName.lastIndexOf('/'));
    const QString shortName = cut >= 0 ? fileName.mid(cut + 1) : fileName;
    // Searched in the short name, so a dot in a folder name does not count. A name without a dot,
    // or with the dot at its end, gets no badge.
    const qsizetype dot = shortName.lastIndexOf('.');
    const QString extension =
        dot >= 0 && dot + 1 < shortName.size() ? shortName.mid(dot + 1).toUpper() : QString();

    QString html = QStringLiteral("  <div class=\"card\">\n") + "    <div class=\"header-top\">\n" +
                   "      <div class=\"doc-icon\">\n" +
                   "        <svg width=\"18\" height=\"18\" viewBox=\"0 0 24 24\" fill=\"none\" "
                   "stroke=\"currentColor\" stroke-width=\"2\" stroke-linecap=\"round\" "
                   "stroke-linejoin=\"round\">" +
                   "<path d=\"M14 2H6a2 2 0 0 0-2 2v16a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V8z\"/>" +
                   "<polyline points=\"14 2 14 8 20 8\"/></svg>\n" + "      </div>\n" +
                   "      <div class=\"title-wrap\">\n" + "        <div class=\"file-title-row\">\n";
    // Without a file name the breadcrumb line serves as the title and appears again as crumbs
    // below it.
    html += "          <span class=\"file-name\">" + Escaped(shortName.isEmpty() ? crumbLine : shortName) +
            "</span>\n";
    if (!extension.isEmpty())
        html += "          <span class=\"ext-badge\">" + Escaped(extension) + "</span>\n";
    html += "        </div>\n";
    const QString crumbs = PreviewBreadcrumbs(CString(crumbLine)).q();
    if (!crumbs.isEmpty())
        html += "        <div class=\"breadcrumbs\">" + crumbs + "</div>\n";
    html += QStringLiteral("      </div>\n") + "    </div>\n";
    if (!fileName.isEmpty()) {
        html += "    <div class=\"file-path-row\">\n";
        html += "      <div class=\"file-path\">" + Escaped(fileName) + "</div>\n";
        if (copyButtons) {
            html +=
                QStringLiteral(
                    "      <button type=\"button\" class=\"copy-btn\" onclick=\"copyFrom('copy-src-path', "
                    "this)\" title=\"Dateiname in Zwischenablage kopieren\">") +
                CopyIcon + "<span>Kopieren</span></button>\n";
            // The button's call finds this area by its id. The browser decodes the escaped text,
            // so the script copies the path as it was given.
            html += "      <textarea id=\"copy-src-path\" class=\"copy-src\" readonly tabindex=\"-1\">" +
                    Escaped(fileName) + "</textarea>\n";
        }
        html += "    </div>\n";
    }
    html += "  </div>\n";
    return html;
}

} // namespace

// Goes through the source once and writes to a second string, so the ampersands it inserts are not
// escaped again: "a<b & c" becomes "a&lt;b &amp; c". Both kinds of quotes are replaced too, which
// makes the result fit for attribute values.
CString PreviewEscapeHtml(const CString& text)
{
    QString result;
    const QString source = text.q();
    result.reserve(source.size());
    for (const QChar c : source) {
        switch (c.unicode()) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        case '\'':
            result += "&#39;";
            break;
        default:
            result += c;
        }
    }
    return CString(result);
}

QStringList PreviewSplitLines(const CString& text)
{
    QString normalised = text.q();
    // The pair has to go first; otherwise each "\r\n" would turn into two line breaks and an extra
    // empty line. "a\r\nb\rc" gives three lines. An empty text still gives one empty line, so
    // callers may read the first line unchecked.
    normalised.replace("\r\n", "\n");
    normalised.replace('\r', '\n');
    return normalised.split('\n');
}

CString PreviewBreadcrumbs(const CString& line)
{
    QStringList crumbs;
    // Splits at a comma with a blank after it: "Haus 1,5" stays one crumb, and "Projekt, , Brief"
    // gives two because the empty part is dropped.
    for (const QString& part : line.q().split(", ")) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            crumbs << "<span class=\"crumb\">" + Escaped(trimmed) + "</span>";
    }
    return CString(crumbs.join("<span class=\"crumb-sep\">&rsaquo;</span>"));
}

// Builds the markup and the text for the clipboard in one walk. The lines "a", "b", "", "c" give
// two paragraphs, the first with a line break inside, and the plain text "a\r\nb\r\n\r\nc".
PreviewParagraphs PreviewTextToParagraphs(const QStringList& lines, int firstIndex)
{
    qsizetype first = std::max(firstIndex, 0);
    qsizetype last = lines.size() - 1;
    // Blank lines at both ends are dropped. If nothing else is left, first ends up past last, the
    // loop below does not run and both results are empty.
    while (first <= last && lines[first].trimmed().isEmpty())
        ++first;
    while (last >= first && lines[last].trimmed().isEmpty())
        --last;
    QString html;
    QString plain;
    bool open = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QString line = TrimmedRight(lines[i]);
        // The break goes before each line but the first, so the plain text has none at its end;
        // blank lines within the text are kept in it.
        if (i > first)
            plain += "\r\n";
        plain += line;
        if (!lines[i].trimmed().isEmpty()) {
            if (!open) {
                html += "<p class=\"text-block\">";
                open = true;
            } else {
                html += "<br>\n";
            }
            html += Escaped(line);
        } else if (open) {
            // The first blank line closes the paragraph; further ones find it closed and add
            // nothing to the markup.
            html += "</p>\n";
            open = false;
        }
    }
    // The last line has text whenever there is one, so its paragraph is still open here.
    if (open)
        html += "</p>\n";
    return {CString(html), CString(plain)};
}

CString BuildPreviewHtml(const CString& text, PreviewCopy copy)
{
    const bool copyButtons = copy == PreviewCopy::Buttons;
    QString html = Head();
    // A text of white space alone gets the page with the "Keine Vorschau" note, without cards or
    // script.
    if (text.q().trimmed().isEmpty())
        return CString(html + EmptyState());

    const QStringList lines = PreviewSplitLines(text);
    QString crumbLine;
    QString fileName;
    int headerLines = 0;
    // The second line is tested first: if it names the file, the line above it is the breadcrumb
    // line. Otherwise the first line may name the file, and there are no breadcrumbs.
    if (lines.size() >= 2 && lines[1].startsWith(FilePrefix)) {
        crumbLine = lines[0].trimmed();
        fileName = lines[1].mid(11).trimmed();
        headerLines = 2;
    } else if (lines[0].startsWith(FilePrefix)) {
        fileName = lines[0].mid(11).trimmed();
        headerLines = 1;
    }

    html += "<div class=\"container\">\n";
    // A prefix with nothing behind it gives no header card, yet its line is still counted in
    // headerLines and kept out of the body.
    const bool hasHeader = !fileName.isEmpty() || !crumbLine.isEmpty();
    if (hasHeader)
        html += HeaderCard(fileName, crumbLine, copyButtons);

    const PreviewParagraphs body = PreviewTextToParagraphs(lines, headerLines);
    html += QStringLiteral("  <div class=\"card\">\n") + "    <div class=\"section-header\">\n";
    // The label says "Erkannter Text" when a header was found and "Textvorschau" for a bare text.
    html += hasHeader ? "      <div class=\"section-label\">Erkannter Text</div>\n"
                      : "      <div class=\"section-label\">Textvorschau</div>\n";
    // Without body text there is nothing to copy, so the button is left out; the text area below
    // depends on the same condition, and the two have to stay together.
    if (!body.html.IsEmpty() && copyButtons)
        html += QStringLiteral(
                    "      <button type=\"button\" class=\"copy-btn\" onclick=\"copyFrom('copy-src-body', "
                    "this)\" title=\"Text in Zwischenablage kopieren\">") +
                CopyIcon + "<span>Kopieren</span></button>\n";
    html += "    </div>\n";
    // The area holds the plain text with its line breaks, not the paragraph markup, so the
    // clipboard receives the text without tags.
    if (!body.html.IsEmpty() && copyButtons)
        html += "    <textarea id=\"copy-src-body\" class=\"copy-src\" readonly tabindex=\"-1\">" +
                Escaped(body.plainText.q()) + "</textarea>\n" + body.html.q();
    else if (!body.html.IsEmpty())
        html += body.html.q();
    else
        html += "    <p class=\"muted-note\">Kein erkannter Text vorhanden.</p>\n";
    html += "  </div>\n";
    html += "</div>\n";
    // The copy buttons are the only callers of these functions, so a page without buttons carries
    // no script.
    if (copyButtons) {
        html += "<script>\n";
        for (const char* line : ScriptLines)
            html += QString(line) + "\n";
        html += "</script>\n";
    }
    html += "</body>\n</html>";
    return CString(html);
}
