#include "documents/KiImport.h"

#include "documents/CDokumentendatei.h"
#include "documents/CDokumentendatei_Dialog.h"
#include "documents/DocumentOcrText.h"
#include "documents/FindDokumentendateiDialog.h"
#include "files/CStdioFileEx.h"
#include "files/DateReading.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "platform/MessageBox.h"
#include "text/SplitText.h"
#include "tree/CEditEntryScope.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The first candidate that exists decides: when it cannot be loaded, the result is false and the
// clipboard is not tried.
bool ReadAnswer(CDokumentendatei& document, CString& answer)
{
    for (const CString& candidate : {ChangeExtension(GetDocumentIdentifierPath(document), "ki"),
                                     ChangeExtension(document.GetFullPath(), "ki")}) {
        if (FileExists(candidate))
            return LoadTextFile(candidate, answer, 0, 1);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    answer = clipboard->text();
    return !answer.IsEmpty();
}

} // namespace

void ImportKiAnswer(CDokumentendatei& document)
{
    CString answer;
    if (!ReadAnswer(document, answer))
        return;
    // Without this, a blank third line of a CRLF answer would still hold "\r" and count as a date.
    answer.Remove('\r');
    CStringArray lines;
    StringToStringArray(answer, &lines, '\n', 32000);
    const int count = lines.GetSize();
    COleDateTime date;
    const bool hasDate = count >= 3 && !lines[2].IsEmpty();
    if (hasDate) {
        date = ParseDate(lines[2]);
        if (date.GetStatus() != COleDateTime::valid) {
            AfxMessageBox(
                CString(
                    "Die KI-Daten konnten nicht übernommen werden:\nZeile 3 enthält kein gültiges Datum."),
                MB_OK | MB_ICONWARNING);
            return;
        }
    }
    CEditEntryScope scope(&document);
    if (count >= 1 && !lines[0].IsEmpty())
        document.SetBezeichnungText(CString(lines[0].q().replace('_', ' ')));
    if (hasDate) {
        document.SetDatum(date);
        if (document.GetDatumsangabe() == 0)
            document.SetDatumsangabe(1);
    }
    CString comment;
    for (int index = 3; index < count; ++index)
        comment += lines[index] + "\r\n";
    document.SetKommentar(comment);
    // With no date in the answer the form is handed an invalid one, while the document keeps its
    // own.
    if (!hasDate)
        SetDateInvalid(date);
    if (CDokumentendatei_Dialog* form = FindDokumentendateiDialog(&document))
        form->SetTitleDateComment(document.GetBezeichnungText(), date, document.GetKommentar());
}
