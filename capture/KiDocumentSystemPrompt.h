#pragma once
// The built-in system prompt of every document analysis. It fixes the answer's line format (title, file
// name, date, summary, an optional task line) that the reader of the "ki" side file and the review
// dialog rely on; change it only together with them.

#include <QByteArray>

// The prompt as UTF-8, its lines joined by single LF characters.
const QByteArray& KiDocumentSystemPrompt();
