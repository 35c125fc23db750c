#pragma once
// "Alle markierten Dokumente kopieren": the files of the marked document files of a project go on the
// clipboard as one file list, in tree order.

#include <QStringList>

class CTreeDocument;

// The full paths of the marked document files below the document's root, in tree order.
QStringList MarkedDocumentPaths(CTreeDocument* document);
// Puts those paths on the clipboard as a file list; no marked document gives an empty list. Nothing
// without a document.
void CopyMarkedDocumentsToClipboard(CTreeDocument* document);
