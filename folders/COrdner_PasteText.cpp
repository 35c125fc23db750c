// The folder command "Text aus Zwischenablage als Dokument einfügen": the clipboard text becomes an
// HTML page with a ".txt" beside it and a document entry for the page.

#include "folders/COrdner.h"

#include "documents/CDokumentendatei.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "folders/ClipboardTextPage.h"
#include "platform/AtomicSaveFile.h"
#include "platform/CException.h"
#include "platform/MessageBox.h"
#include "text/HtmlText.h"
#include "tree/CTreeDocument.h"
#include "tree/FolderRequests.h"
#include "tree/NewChildGuard.h"
#include "ui/CEingabe_Dateiname.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The three steps run in order and the first that fails throws, so a short write is not committed.
// The caller goes on only when the file has been written completely.
void WriteWholeFile(const CString& path, const QByteArray& bytes)
{
    AtomicSaveFile file(path.q());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw CException(CString("Die Datei '") + path + "' konnte nicht geschrieben werden.");
}

// The base itself while neither its page nor its text file exists, else the first free of base002,
// base003, ...
CString FreeBaseName(const CString& directory, const CString& base)
{
    // Page and text file share one base name, so a name counts as taken as soon as either of them
    // exists.
    const auto taken = [&](const CString& candidate) {
        return FileExists(BuildFilename(directory, candidate + ".html")) ||
               FileExists(BuildFilename(directory, candidate + ".txt"));
    };
    if (!taken(base))
        return base;
    // Counting starts at 2, the unnumbered base being the first. If only "Notiz.txt" exists,
    // "Notiz" is taken and "Notiz002" is tried next.
    for (int number = 2;; ++number) {
        const CString candidate = base + QString::asprintf("%03d", number);
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace

// All questions come before the first file is written, so leaving the dialog creates neither files
// nor an entry. The files are then written before the entry is added; if writing throws, the tree
// stays without a new document.
void COrdner::PasteTextAsDocument()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    QString clipboardText = clipboard->text();
    // The text ends at its first null character: "ab", a null and "cd" become "ab". The test for
    // empty text comes after this, so a text that begins with a null is treated as empty.
    if (const qsizetype zero = clipboardText.indexOf(QChar(0)); zero >= 0)
        clipboardText.truncate(zero);
    if (clipboardText.isEmpty())
        return;
    const CString text(clipboardText);
    const CString page = BuildTextPage(text);
    const CString directory = GetDirectory();
    WriteDir(directory, 0);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Without manual naming the formatted date serves as the description and the timestamp as the
    // file name. The timestamp is also the proposal shown in the dialog.
    CString description = FormatDate(now);
    CString base = TimestampName(now);
    if (m_Dateiname_manuell_vergeben) {
        CEingabe_Dateiname input;
        input.SetName(base);
        if (!CEingabe_Dateiname::Edit(&input))
            return;
        if (input.GetName().q().trimmed().isEmpty()) {
            AfxMessageBox("Bitte einen Dateinamen eingeben.", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The typed text stays unchanged as the description, while the file name takes the form
        // BezeichnerStr gives it.
        description = input.GetName();
        base = BezeichnerStr(input.GetName());
    }
    // The search for a free name follows the dialog, so a typed name is checked as well and
    // existing files are not overwritten.
    base = FreeBaseName(directory, base);
    WriteWholeFile(BuildFilename(directory, base + ".html"), EncodePage(page));
    WriteWholeFile(BuildFilename(directory, base + ".txt"), EncodeTextFile(text));
    AddHtmlDocument(base, description);
}

// Adds the entry for a page already on disk. Insertion at the top and the date depend on the
// answered rules alone; the program options used for scans are not consulted here.
CDokumentendatei* COrdner::AddHtmlDocument(const CString& base, const CString& description)
{
    CttNewDocumentRules rules;
    AcceptToTop(&rules);
    // Unanswered rules count as "not at top", so the document is then appended.
    const bool atTop = rules.GetAnswered() && rules.GetInsertAtTop();
    auto* document = new CDokumentendatei;
    {
        // The guard owns the document until Finish. The braces end its life before the hint is
        // sent and the cache rebuilt, so both see the finished entry.
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(document), this, &m_Documents, atTop ? 0 : 1);
        guard.SetIndex(0);
        guard.SetMark(1);
        document->SetDateiname(base + ".html");
        document->SetBezeichnungText(description);
        if (rules.GetAnswered() && rules.GetTakeScanDate()) {
            document->SetDatumsangabe(1);
            document->SetDatum(COleDateTime::GetCurrentTime());
            document->SetZeit(GetCurrentTimeText());
        }
        guard.Finish();
    }
    // A folder that belongs to no tree document skips the hint and the modified flag but still
    // gets its entry and its cache.
    if (CTreeDocument* treeDocument = FindTreeDocument(this)) {
        treeDocument->SendModifyHint(document, nullptr);
        treeDocument->SetModifiedFlag(TRUE);
    }
    RebuildDocumentCache();
    return document;
}
