/*
 * Turns the text of an AI answer into a complete HTML page in one pass over its lines. The line
 * loop picks a block kind for each line, keeps the open lists and code block in a MarkdownState,
 * and passes the text of headings, items, cells and paragraphs through the inline conversion. That
 * conversion escapes the text first and adds its own tags afterwards, so the order of these two
 * steps must stay. A separate test tells whether a text looks like Markdown at all; the conversion
 * itself does not depend on it.
 */
#include "capture/MarkdownToHtml.h"

namespace {

// Ends with the body element still open; MarkdownToHtml appends the converted lines and the
// closing tags.
const char* const pageHead =
    "<!DOCTYPE html>\n"
    "<html>\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<style>\n"
    "body { font-family: 'Segoe UI', Arial, sans-serif; font-size: 14px; line-height: "
    "1.5; color: #222; margin: 16px; background: #fff; }\n"
    "h1, h2, h3, h4 { color: #1b365d; margin-top: 14px; margin-bottom: 8px; }\n"
    "p { margin: 6px 0 10px 0; }\n"
    "table { border-collapse: collapse; width: 100%; margin: 10px 0 14px 0; "
    "font-size: 13.5px; }\n"
    "th, td { border: 1px solid #cfd8dc; padding: 8px 10px; text-align: left; "
    "vertical-align: top; }\n"
    "th { background-color: #f1f5f9; font-weight: 600; }\n"
    "tr:nth-child(even) td { background-color: #fafbfc; }\n"
    "ul, ol { margin: 6px 0 10px 20px; padding-left: 12px; }\n"
    "li { margin-bottom: 4px; }\n"
    "code { background: #f4f4f5; padding: 1px 4px; border-radius: 3px; font-family: "
    "Consolas, monospace; }\n"
    "pre { background: #f4f4f5; padding: 10px; border-radius: 4px; overflow-x: auto; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";

// The text cut at every LF, each line without its trailing CRs.
std::vector<CString> MarkdownLines(const CString& text)
{
    // An empty text still gives one empty line, and CR LF input gives the same lines as LF input.
    std::vector<CString> lines;
    for (const QString& part : text.q().split('\n')) {
        QString line = part;
        while (line.endsWith('\r'))
            line.chop(1);
        lines.emplace_back(line);
    }
    return lines;
}

CString Trimmed(CString line)
{
    return line.Trim();
}

bool StartsWith(const CString& text, const char* prefix)
{
    return text.q().startsWith(QLatin1String(prefix));
}

bool IsListLine(const CString& trimmed)
{
    // The blank is part of the marker, so a line starting with "**" is no list item. As the line
    // is trimmed, a marker without text has lost its blank and does not count either.
    return StartsWith(trimmed, "- ") || StartsWith(trimmed, "* ");
}

// The heading level of a trimmed line: one to six "#" and a blank; 0 for no heading.
int HeadingLevel(const CString& trimmed)
{
    int count = 0;
    // Counting stops at seven, enough to tell that there are too many. "## Titel" gives 2;
    // "#Titel" and a bare "##" give 0.
    while (count < trimmed.GetLength() && count < 7 && trimmed.GetAt(count) == '#')
        ++count;
    if (count == 0 || count > 6 || count >= trimmed.GetLength() || trimmed.GetAt(count) != ' ')
        return 0;
    return count;
}

// The position of the ". " that makes the trimmed line a numbered item; -1 for none.
int NumberedItemMark(const CString& trimmed)
{
    const int mark = trimmed.Find(". ");
    // One to three digits may stand before the mark: "12. Text" gives 2, while "1234. Text" has
    // its mark at 4 and is an ordinary paragraph.
    if (mark < 1 || mark > 3)
        return -1;
    for (int index = 0; index < mark; ++index) {
        const QChar ch = trimmed.GetAt(index);
        if (ch < '0' || ch > '9')
            return -1;
    }
    return mark;
}

// Expects index on the header line with the separator line below it, as the caller has checked. On
// return index is the last line used.
void WriteTable(const std::vector<CString>& lines, size_t& index, CString& body)
{
    const std::vector<CString> header = SplitMarkdownTableRow(lines[index]);
    body += "<table>\n<thead><tr>";
    for (const CString& cell : header)
        body += "<th>" + MarkdownInline(cell) + "</th>";
    body += "</tr></thead>\n<tbody>\n";
    // Skips the header and the separator line.
    size_t row = index + 2;
    for (; row < lines.size(); ++row) {
        const CString trimmed = Trimmed(lines[row]);
        if (trimmed.IsEmpty() || trimmed.Find('|') < 0)
            break;
        const std::vector<CString> cells = SplitMarkdownTableRow(lines[row]);
        body += "<tr>";
        // The header sets the number of columns: a shorter row is filled with empty cells, and
        // surplus cells are dropped.
        for (size_t column = 0; column < header.size(); ++column)
            body += "<td>" + (column < cells.size() ? MarkdownInline(cells[column]) : CString()) + "</td>";
        body += "</tr>\n";
    }
    body += "</tbody>\n</table>\n";
    // The line that ended the rows is read again by the caller.
    index = row - 1;
}

} // namespace

bool LooksLikeMarkdown(const CString& text)
{
    if (text.Find("**") >= 0 || text.Find("```") >= 0)
        return true;
    if (text.IsEmpty())
        return false;
    bool tableLineSeen = false;
    int listLines = 0;
    for (const CString& line : MarkdownLines(text)) {
        const CString trimmed = Trimmed(line);
        if (StartsWith(trimmed, "# ") || StartsWith(trimmed, "## ") || StartsWith(trimmed, "### ") ||
            StartsWith(trimmed, "#### "))
            return true;
        // Tested before this line can set tableLineSeen, so a separator line cannot serve as its
        // own header. The header may lie further up than the line directly above.
        if (tableLineSeen && IsMarkdownTableSeparator(trimmed))
            return true;
        if (IsListLine(trimmed) && ++listLines >= 2)
            return true;
        if (trimmed.GetLength() > 2 && StartsWith(trimmed, "|") && trimmed.q().endsWith('|'))
            tableLineSeen = true;
    }
    return false;
}

CString MarkdownToHtml(const CString& text)
{
    const std::vector<CString> lines = MarkdownLines(text);
    MarkdownState state;
    CString body;
    for (size_t index = 0; index < lines.size(); ++index) {
        const CString& line = lines[index];
        const CString trimmed = Trimmed(line);
        // The fence comes before all other tests, so that it is also recognised inside a code
        // block and can end it. The rest of the fence line, such as a language name, is not
        // written.
        if (StartsWith(trimmed, "```")) {
            CloseMarkdownLists(state, body);
            body += state.codeBlockOpen ? "</code></pre>\n" : "<pre><code>";
            state.codeBlockOpen = !state.codeBlockOpen;
            continue;
        }
        if (state.codeBlockOpen) {
            // Uses the untrimmed line to keep its indentation, and only escapes it, so markers
            // inside code stay as characters.
            body += MarkdownEscape(line) + "\n";
            continue;
        }
        if (trimmed.IsEmpty()) {
            CloseMarkdownLists(state, body);
            continue;
        }
        // Needs the next line as well: a "|" alone does not make a table. Tested before headings
        // and lists, so a header line that starts like one of those still opens a table.
        if (trimmed.Find('|') >= 0 && index + 1 < lines.size() &&
            IsMarkdownTableSeparator(lines[index + 1])) {
            CloseMarkdownLists(state, body);
            WriteTable(lines, index, body);
            continue;
        }
        if (const int level = HeadingLevel(trimmed); level > 0) {
            CloseMarkdownLists(state, body);
            CString tag;
            tag.Format("h%d", level);
            // Skips the marks and the blank: for "## Titel" the level is 2 and the text starts at
            // 3.
            body += "<" + tag + ">" + MarkdownInline(Trimmed(trimmed.Mid(level + 1))) + "</" + tag + ">\n";
            continue;
        }
        if (IsListLine(trimmed)) {
            // At most one list is open at a time; a change of marker ends the other kind before
            // the new one starts.
            if (state.numberedListOpen) {
                body += "</ol>\n";
                state.numberedListOpen = false;
            }
            if (!state.bulletListOpen) {
                body += "<ul>\n";
                state.bulletListOpen = true;
            }
            body += "<li>" + MarkdownInline(trimmed.Mid(2)) + "</li>\n";
            continue;
        }
        if (const int mark = NumberedItemMark(trimmed); mark > 0) {
            if (state.bulletListOpen) {
                body += "</ul>\n";
                state.bulletListOpen = false;
            }
            if (!state.numberedListOpen) {
                body += "<ol>\n";
                state.numberedListOpen = true;
            }
            // The written number is dropped and the ordered list counts by itself. For "12. Text"
            // the mark is 2 and the item text starts at 4.
            body += "<li>" + MarkdownInline(trimmed.Mid(mark + 2)) + "</li>\n";
            continue;
        }
        CloseMarkdownLists(state, body);
        body += "<p>" + MarkdownInline(trimmed) + "</p>\n";
    }
    // The text may end inside a list or a code block. Both are never open together, since a fence
    // closes the lists.
    CloseMarkdownLists(state, body);
    if (state.codeBlockOpen)
        body += "</code></pre>\n";
    return CString(pageHead) + body + "</body>\n</html>\n";
}

CString MarkdownInline(const CString& text)
{
    // Escaping has to come first; done later it would also turn the tags added below into text.
    QString escaped = MarkdownEscape(text).q();
    // Line breaks written as tags are the one HTML form let through, restored from their escaped
    // spelling. Only these four spellings match.
    for (const char* form : {"&lt;br&gt;", "&lt;br/&gt;", "&lt;br /&gt;", "&lt;BR&gt;"})
        escaped.replace(QLatin1String(form), QLatin1String("<br>"));
    const qsizetype length = escaped.size();
    QString html;
    html.reserve(length + 16);
    qsizetype index = 0;
    while (index < length) {
        const QChar ch = escaped.at(index);
        // Code is tested at each position before the other markers, and its content is copied as
        // it stands, so asterisks between backticks survive. Without a closing backtick the
        // character falls through to the plain copy at the end.
        if (ch == '`' && index + 1 < length) {
            if (const qsizetype close = escaped.indexOf('`', index + 1); close >= 0) {
                html += "<code>" + escaped.mid(index + 1, close - index - 1) + "</code>";
                index = close + 1;
                continue;
            }
        }
        // For "**ab**" at index 0 the closing pair is at 4, the content is the two characters from
        // 2, and reading goes on at 6. Markers inside the content are not converted.
        if (ch == '*' && index + 1 < length && escaped.at(index + 1) == '*') {
            if (const qsizetype close = escaped.indexOf(QLatin1String("**"), index + 2); close >= 0) {
                html += "<strong>" + escaped.mid(index + 2, close - index - 2) + "</strong>";
                index = close + 2;
                continue;
            }
        }
        // The test of the next character keeps a "**" without a partner from being read as an
        // empty emphasis.
        if (ch == '*' && index + 1 < length && escaped.at(index + 1) != '*') {
            if (const qsizetype close = escaped.indexOf('*', index + 1); close >= 0) {
                html += "<em>" + escaped.mid(index + 1, close - index - 1) + "</em>";
                index = close + 1;
                continue;
            }
        }
        if (ch == '[') {
            // The label runs to the first "](" and the address from there to the first ")".
            const qsizetype middle = escaped.indexOf(QLatin1String("]("), index + 1);
            const qsizetype close = middle >= 0 ? escaped.indexOf(')', middle + 2) : -1;
            if (close >= 0) {
                const QString address = escaped.mid(middle + 2, close - middle - 2);
                // Other addresses get no link; the bracket is copied and the rest is read on as
                // ordinary text.
                if (address.startsWith(QLatin1String("http://")) ||
                    address.startsWith(QLatin1String("https://"))) {
                    // A quotation mark in the address is already an entity here and cannot end the
                    // attribute.
                    html += "<a href=\"" + address + "\" target=\"_blank\">" +
                            escaped.mid(index + 1, middle - index - 1) + "</a>";
                    index = close + 1;
                    continue;
                }
            }
        }
        html += ch;
        ++index;
    }
    return html;
}

CString MarkdownEscape(const CString& text)
{
    return CString(text.q().toHtmlEscaped());
}

bool IsMarkdownTableSeparator(const CString& line)
{
    const CString trimmed = Trimmed(line);
    // Requires both characters, so a plain "---" is no separator, while "|:--|--:|" is one.
    if (trimmed.IsEmpty() || trimmed.Find('|') < 0 || trimmed.Find('-') < 0)
        return false;
    for (const QChar ch : trimmed.q()) {
        if (ch != '|' && ch != '-' && ch != ':' && ch != ' ' && ch != '\t')
            return false;
    }
    return true;
}

std::vector<CString> SplitMarkdownTableRow(const CString& line)
{
    // Trimmed before the outer bars are looked for, as blanks around them would hide them. "| a |
    // b |" becomes " a | b " and gives "a" and "b".
    QString row = Trimmed(line).q();
    if (row.startsWith('|'))
        row.remove(0, 1);
    // A lone "|" left after the leading one stands between two cells: "||" is two empty cells.
    if (row.size() > 1 && row.endsWith('|'))
        row.chop(1);
    std::vector<CString> cells;
    for (const QString& cell : row.split('|'))
        cells.push_back(Trimmed(cell));
    return cells;
}

void CloseMarkdownLists(MarkdownState& state, CString& body)
{
    // Writes nothing when no list is open, so the converter can call it before any other block
    // without a test.
    if (state.bulletListOpen)
        body += "</ul>\n";
    if (state.numberedListOpen)
        body += "</ol>\n";
    state.bulletListOpen = false;
    state.numberedListOpen = false;
}
