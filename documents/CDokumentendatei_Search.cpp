// What a document file does when a search run reaches it: the test of the run's mode, the result row
// and the progress of the run.

#include "documents/CDokumentendatei.h"

#include "documents/ContainsAllWords.h"
#include "documents/TextFileContainsAllWords.h"
#include "files/CStdioFileEx.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "text/NumberText.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CProgressWnd.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string_view>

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

// The path of the recognised text searched in full-text mode: ".tif", ".jpg", ".gif", ".png" (the
// images the recognition reads) and ".pdf" become ".txt" wherever they stand, compared without regard to
// case; the path keeps its own case, and an upper-case extension becomes ".TXT". Only ASCII letters fold to
// the letters of these extensions.
CString FullTextPath(CString path)
{
    QString text = std::move(path.q());
    const auto lower = [](QChar ch) { return static_cast<char16_t>(ch.unicode() | 0x20); };
    for (qsizetype at = text.indexOf(QChar('.')); at >= 0 && at + 4 <= text.size();
         at = text.indexOf(QChar('.'), at + 1)) {
        bool ascii = true;
        for (qsizetype k = 1; k < 4; ++k)
            ascii = ascii && text[at + k].isLetter() && text[at + k].unicode() < 0x80;
        if (!ascii)
            continue;
        const char16_t a = lower(text[at + 1]), b = lower(text[at + 2]), c = lower(text[at + 3]);
        if (!((a == u't' && b == u'i' && c == u'f') || (a == u'j' && b == u'p' && c == u'g') ||
              (a == u'g' && b == u'i' && c == u'f') || (a == u'p' && b == u'n' && c == u'g') ||
              (a == u'p' && b == u'd' && c == u'f')))
            continue;
        const bool upper = text[at + 1].isUpper() && text[at + 2].isUpper() && text[at + 3].isUpper();
        // Written in place: the path is the walk's own copy.
        const char* extension = upper ? "TXT" : "txt";
        for (qsizetype k = 0; k < 3; ++k)
            text[at + 1 + k] = QLatin1Char(extension[k]);
        at += 3;
    }
    return CString(std::move(text));
}

// A name that BuildFilename appends to its folder as it stands: no separator, no drive, not "." or "..".
bool IsPlainFileName(const CString& name)
{
    const QString& text = name.q();
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String(".."))
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](QChar ch) { return ch == '/' || ch == '\\' || ch == ':'; });
}

// The document's full path (GetFullPath) with its folder part built once per parent for the walk.
CString SearchPathOf(CDokumentendatei* document, const CString& name, CspUpdateSearchInfo* visitor)
{
    CTreeEntry* parent = document->GetParent();
    if (!parent || !IsPlainFileName(name))
        return document->GetFullPath();
    if (parent != visitor->m_PathParent) {
        CttPfadstring request;
        document->AcceptToTop(&request);
        // The folder part is what BuildFilename puts before a plain name.
        const CString probe = BuildFilename(request.GetResult(), "x");
        if (!probe.q().endsWith('x'))
            return document->GetFullPath();
        visitor->m_PathParent = parent;
        visitor->m_PathBase = probe.Left(probe.GetLength() - 1);
    }
    return visitor->m_PathBase + name;
}

// The run's window is pumped at its first document and then whenever 50 milliseconds have passed:
// often enough that the window answers at once, while a pump per document (a poll of the event loop
// each) cost more than reading the document's text. A cancel is seen at every document still. True
// when the window was pumped.
bool PumpProgress(CProgressWnd* progress, const CspUpdateSearchInfo* visitor)
{
    static const CspUpdateSearchInfo* run = nullptr;
    static int examined = -1;
    static std::chrono::steady_clock::time_point last;
    const auto now = std::chrono::steady_clock::now();
    // A new run, or one that counts no examined documents (or started anew at the same address).
    const bool fresh = visitor != run || visitor->GetExamined() <= examined;
    if (!fresh && now - last < std::chrono::milliseconds(50)) {
        examined = visitor->GetExamined();
        return false;
    }
    run = visitor;
    examined = visitor->GetExamined();
    // The bar shows the documents examined so far whenever the window can paint.
    if (!fresh && progress->GetPos() != examined)
        progress->SetPos(examined);
    progress->PeekAndPump(TRUE);
    last = std::chrono::steady_clock::now();
    return true;
}

// The status line of the run, built in one piece whenever the window takes a text.
CString ProgressText(int examined, int found)
{
    char line[96];
    char* end = std::to_chars(line, line + 12, examined).ptr;
    constexpr std::string_view middle = " untersuchte Dokumente, ";
    end = std::copy(middle.begin(), middle.end(), end);
    end = std::to_chars(end, end + 12, found).ptr;
    constexpr std::string_view tail = " Dokumente gefunden.";
    end = std::copy(tail.begin(), tail.end(), end);
    return CString(QString::fromLatin1(line, end - line));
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
    visitor->m_OnHit(date, document->GetBezeichnungText(), request.GetResult(), document->GetDateiname(),
                     document);
}

bool CDokumentendatei::UpdateSearchInfo(CspUpdateSearchInfo* visitor, bool& goOn)
{
    goOn = true;
    if (!visitor)
        return true;
    bool pumped = false;
    if (CProgressWnd* progress = visitor->m_ProgressWnd) {
        pumped = PumpProgress(progress, visitor);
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
        // The bar is set where the window is pumped: setting it (a repaint each) cost more than the
        // document's test, and nothing shows it in between.
        if (pumped)
            progress->SetPos(visitor->GetExamined());
        if (progress->TakesTextNow())
            progress->SetText(ProgressText(visitor->GetExamined(), visitor->GetFound()));
    }
    return true;
}

void CDokumentendatei::MatchTitleKeywordsComment(CspUpdateSearchInfo* visitor)
{
    const CString* const texts[] = {&m_Bezeichnung, &m_Keywort, &RareTextOf(Kommentar)};
    for (const CString* text : texts) {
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
    const CString textPath = FullTextPath(SearchPathOf(this, m_Dateiname, visitor));
    if (visitor->m_TextFileTest ? visitor->m_TextFileTest(textPath)
                                : TextFileContainsAllWords(textPath, visitor->m_Words))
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
