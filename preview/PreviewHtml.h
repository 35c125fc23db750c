#pragma once
// The page of the information pane: a header card with the file's name, its extension, the folders
// above it and its path with a copy button, and a card with the document's text in paragraphs.

#include "platform/CString.h"

#include <QStringList>

// "&", "<", ">", the double quote and the apostrophe as entities.
CString PreviewEscapeHtml(const CString& text);
// CR LF and lone CR become LF; every LF ends a line, and the rest after the last one is a line too.
QStringList PreviewSplitLines(const CString& text);
// The parts of the line between ", " as crumbs with separators; empty parts are dropped.
CString PreviewBreadcrumbs(const CString& line);

struct PreviewParagraphs
{
    CString html;
    // The lines as the copy button hands them on, joined with CR LF.
    CString plainText;
};
PreviewParagraphs PreviewTextToParagraphs(const QStringList& lines, int firstIndex);

// Buttons: copy buttons with their hidden sources and script, for a browser that runs scripts and
// hides what its style sheet hides. None: a renderer without scripts would show the hidden sources as
// a second copy of the path and of the text, and the buttons could not copy.
enum class PreviewCopy
{
    Buttons,
    None
};

// The whole page for the text the callers pass: an optional breadcrumb line, "Dateiname: " and the
// path, then the body.
CString BuildPreviewHtml(const CString& text, PreviewCopy copy = PreviewCopy::Buttons);
