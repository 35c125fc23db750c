#pragma once
// The small Markdown subset of the AI answers as an HTML page: headings, bullet and numbered lists,
// tables, code fences and paragraphs, line by line, with inline strong, emphasis, code and links. Any
// input converts; unmatched markers stay as characters and other HTML in the text is shown as text.

#include "platform/CString.h"

#include <vector>

// Whether the answer reads as Markdown: "**" or "```" anywhere, a heading of one to four "#", a table
// separator after a "|...|" line, or a second list line.
bool LooksLikeMarkdown(const CString& text);
// The complete page: the fixed head with its style sheet, the converted body, "</body>" and "</html>".
CString MarkdownToHtml(const CString& text);
// One line's or cell's text as an HTML fragment.
CString MarkdownInline(const CString& text);
// "&", "<", ">" and the quotation mark as entities, in one pass.
CString MarkdownEscape(const CString& text);
bool IsMarkdownTableSeparator(const CString& line);
// The cells of a table line, each trimmed; one outer "|" at each end is dropped.
std::vector<CString> SplitMarkdownTableRow(const CString& line);

// What the converter has open while it reads the lines.
struct MarkdownState
{
    bool bulletListOpen = false;
    bool numberedListOpen = false;
    bool codeBlockOpen = false;
};

// Writes the end tags of the open lists (bullet first) and marks them closed.
void CloseMarkdownLists(MarkdownState& state, CString& body);
