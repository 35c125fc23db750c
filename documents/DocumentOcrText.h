#pragma once
// The recognised text of a document file and the identifier form of its path, as the AI analyses read
// them: the text lies in the page's ".txt" side file, the AI answer under the identifier path with the
// extension "ki".

#include "platform/CString.h"

class CDokumentendatei;

// The document's full path with its base name passed through BezeichnerStr (drive, folder and
// extension kept).
CString GetDocumentIdentifierPath(CDokumentendatei& document);
// Appends the text of the document's own ".txt" file (the full path's, else the identifier path's),
// with "\r\n" between it and a text already there; a missing or unreadable file adds nothing.
void AppendDocumentOcrText(CString& text, CDokumentendatei& document);
// The text of the document and of its follow-on pages, in the order of the follow-on list; not trimmed.
CString GetDocumentOcrText(CDokumentendatei& document);
