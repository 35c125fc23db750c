// What a document file does when a search run reaches it: the test of the run's mode, the result row
// and the progress of the run.

#include "documents/CDokumentendatei.h"

#include "documents/ContainsAllWords.h"
#include "files/CStdioFileEx.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "text/NumberText.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CProgressWnd.h"


namespace {

enum SearchMode : int
{
    kTitle = 0,
    kFullText = 1,
    kUncheckedImage = 2,
    kToReview = 3,
    kToDelete = 4,
    kWithoutText = 5,
    kWithoutFile = 6,
    kWithoutDate = 7
};

// The path of the recognised text searched in full-text mode: ".tif", ".jpg", ".gif" and ".pdf" become
// ".txt" wherever they stand, compared without regard to case; the path keeps its own case, and an
// upper-case extension becomes ".TXT".
CString FullTextPath(const CString& path)
{
    QString text = path.q();
    for (const QLatin1StringView extension : {QLatin1StringView(".tif"), QLatin1StringView(".jpg"),
                                              QLatin1StringView(".gif"), QLatin1StringView(".pdf")}) {
        for (qsizetype at = text.indexOf(extension, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(extension, at + 4, Qt::CaseInsensitive)) {
            const QStringView found = QStringView(text).mid(at, 4);
            text.replace(at, 4, found == found.toString().toUpper() ? QStringLiteral(".TXT") : QStringLiteral(".txt"));
        }
    }
    return CString(text);
}

CString Upper(CString text)
{
    text.MakeUpper();
    return text;
}

} // namespace

CString CDokumentendatei::GetDateColumnText()
{
    return m_Datumsangabe ? FormatDate(m_Datum) : CString();
}

// One result row; the date column is left empty in the mode that lists documents without a date.
static void AddHit(CDokumentendatei* document, CspUpdateSearchInfo* visitor)
{
    visitor->SetFound(visitor->GetFound() + 1);
    if (!visitor->m_OnHit)
        return;
    CttOrdnerinfo request;
    document->AcceptToTop(&request);
    const CString date = visitor->GetMode() == kWithoutDate ? CString() : document->GetDateColumnText();
    visitor->m_OnHit(date, document->GetBezeichnungText(), request.GetResult(), document->GetDateiname(), document);
}

bool CDokumentendatei::UpdateSearchInfo(CspUpdateSearchInfo* visitor, bool& goOn)
{
    goOn = true;
    if (!visitor)
        return true;
    if (CProgressWnd* progress = visitor->m_ProgressWnd) {
        progress->PeekAndPump(TRUE);
        if (progress->m_bCancelled)
            return true;
    }
    switch (visitor->GetMode()) {
    case kTitle:
        MatchTitleKeywordsComment(visitor);
        break;
    case kFullText:
        MatchFullText(visitor);
        break;
    case kUncheckedImage:
        MatchUncheckedImage(visitor);
        break;
    case kToReview:
        if (m_noch_mal_uberprufen)
            AddHit(this, visitor);
        break;
    case kToDelete:
        if (m_Loschen)
            AddHit(this, visitor);
        break;
    case kWithoutText:
        MatchMissingText(visitor);
        break;
    case kWithoutFile:
        MatchMissingFile(visitor);
        break;
    case kWithoutDate:
        if (!m_Datumsangabe)
            AddHit(this, visitor);
        // Neither progress nor the follow-on pages in this mode.
        goOn = false;
        return true;
    default:
        break;
    }
    visitor->SetExamined(visitor->GetExamined() + 1);
    if (CProgressWnd* progress = visitor->m_ProgressWnd) {
        progress->SetPos(visitor->GetExamined());
        progress->SetText(IntToStr(visitor->GetExamined()) + " untersuchte Dokumente, " +
                          IntToStr(visitor->GetFound()) + " Dokumente gefunden.");
    }
    return true;
}

void CDokumentendatei::MatchTitleKeywordsComment(CspUpdateSearchInfo* visitor)
{
    for (const CString* text : {&m_Bezeichnung, &m_Keywort, &m_Kommentar}) {
        if (ContainsAllWords(*text, visitor->m_Words)) {
            AddHit(this, visitor);
            return;
        }
    }
}

void CDokumentendatei::MatchFullText(CspUpdateSearchInfo* visitor)
{
    if (ContainsAllWords(m_Bezeichnung, visitor->m_Words) || ContainsAllWords(m_Keywort, visitor->m_Words)) {
        AddHit(this, visitor);
        return;
    }
    // Read only when neither title nor keywords matched.
    // A missing text file fails to load.
    CString text;
    if (LoadTextFile(FullTextPath(GetFullPath()), text, 0, 1) && ContainsAllWords(text, visitor->m_Words))
        AddHit(this, visitor);
}

void CDokumentendatei::MatchUncheckedImage(CspUpdateSearchInfo* visitor)
{
    CString name = m_Dateiname;
    name.MakeLower();
    bool image = false;
    for (const char* extension : {".tif", ".jpg", ".gif"}) {
        if (name.Find(extension, 1) >= 1)
            image = true;
    }
    if (image && !m_uberpruft && !m_Loschen)
        AddHit(this, visitor);
}

void CDokumentendatei::MatchMissingText(CspUpdateSearchInfo* visitor)
{
    CString drive, folder, name, extension;
    SplitPath(GetFullPath(), drive, folder, name, extension);
    const CString upper = Upper(extension);
    if (upper != ".TIF" && upper != ".JPG")
        return;
    if (!FileExists(drive + folder + name + ".txt"))
        AddHit(this, visitor);
}

void CDokumentendatei::MatchMissingFile(CspUpdateSearchInfo* visitor)
{
    if (!FileExists(GetFullPath()))
        AddHit(this, visitor);
}
