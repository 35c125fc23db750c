#pragma once
// "KI-Daten übernehmen": takes an AI answer into the document from its "ki" side file (under the
// identifier form of its name, else under its own name, where the page-group analysis writes it), or
// else from the clipboard's text.

class CDokumentendatei;

void ImportKiAnswer(CDokumentendatei& document);
