/*
 * Gathers recognised text from the side files of a document and its follow-on pages.
 * GetDocumentOcrText calls AppendDocumentOcrText once per page, and a page without text leaves no
 * gap.
 */
#include "documents/DocumentOcrText.h"

#include "documents/CDokumentendatei.h"
#include "files/CStdioFileEx.h"
#include "files/PathFunctions.h"
#include "text/HtmlText.h"

CString GetDocumentIdentifierPath(CDokumentendatei& document)
{
    CString drive;
    CString folder;
    CString name;
    CString extension;
    SplitPath(document.GetFullPath(), drive, folder, name, extension);
    return drive + folder + BezeichnerStr(name) + extension;
}

void AppendDocumentOcrText(CString& text, CDokumentendatei& document)
{
    CString candidate = ChangeExtension(document.GetFullPath(), "txt");
    // The identifier form is only a fallback: when both files exist, the one with the document's
    // own name wins.
    if (!FileExists(candidate)) {
        const CString identifierCandidate = ChangeExtension(GetDocumentIdentifierPath(document), "txt");
        if (FileExists(identifierCandidate))
            candidate = identifierCandidate;
    }
    CString contents;
    if (!FileExists(candidate) || !LoadTextFile(candidate, contents, 0, 1))
        return;
    // An empty file adds no line break either, so breaks stand only between two texts.
    if (!text.IsEmpty() && !contents.IsEmpty())
        text += "\r\n";
    text += contents;
}

CString GetDocumentOcrText(CDokumentendatei& document)
{
    CString text;
    AppendDocumentOcrText(text, document);
    CObArray* pages = document.GetFollowOnPages();
    for (int index = 0; index < pages->GetSize(); ++index) {
        // List entries that are no document files are skipped.
        if (auto* page = dynamic_cast<CDokumentendatei*>(pages->GetAt(index)))
            AppendDocumentOcrText(text, *page);
    }
    return text;
}
