// What a document file adds to the keyword index and to the calendar when their walks reach it.

#include "documents/CDokumentendatei.h"

#include "files/DateText.h"
#include "options/COptions.h"
#include "resources/StringTable.h"
#include "text/SplitText.h"
#include "tree/CKeywort_Eintrag.h"
#include "tree/TreeVisitors.h"

#include <cmath>

namespace {

// The keyword field split wraps a field longer than this at a blank.
constexpr int KeywordWrapWidth = 255;

// Dates are equal with the same status and, when valid, less than half a second apart; two invalid
// dates never are.
bool SameOleDate(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetStatus() != b.GetStatus())
        return false;
    if (a.GetStatus() == COleDateTime::null)
        return true;
    if (a.GetStatus() != COleDateTime::valid)
        return false;
    return std::fabs(a.m_dt - b.m_dt) < 0.5 / 86400.0;
}

} // namespace

bool CDokumentendatei::AddKeywordsToIndex(CspUpdateIndex* visitor, bool& goOn)
{
    goOn = true;
    KeywordIndexMap* index = visitor ? visitor->m_IndexMap : nullptr;
    if (!index)
        return true;
    const auto addKeyword = [this, index](const CString& keyword) {
        if (keyword.IsEmpty())
            return;
        auto found = index->find(keyword);
        if (found != index->end())
            found.value()->m_Entries.Add(this);
        else
            index->insert(keyword, new CKeywort_Eintrag(this));
    };
    const QString& text = m_Keywort.q();
    // The field split wraps only fields past the wrap width and treats double quotes specially; a
    // shorter text without quotes splits at ";" alone. The index walk reaches every document, so that
    // usual case splits here without building a list, and a lone keyword is looked up as it stands.
    if (text.size() > KeywordWrapWidth || text.contains(QLatin1Char('"'))) {
        CStringArray keywords;
        StringToStringArray(m_Keywort, &keywords, ';', KeywordWrapWidth);
        for (const CString& keyword : keywords)
            addKeyword(keyword);
        return true;
    }
    if (!text.contains(QLatin1Char(';'))) {
        addKeyword(m_Keywort);
        return true;
    }
    CString keyword;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = text.size();
        // Filled in place: its buffer is reused unless the index took a copy of it.
        keyword.q().resize(0);
        keyword.q().append(QStringView(text).mid(start, end - start));
        addKeyword(keyword);
        start = end + 1;
    }
    return true;
}

bool CDokumentendatei::AddCalendarDates(CTerminSpider* visitor, bool& goOn)
{
    goOn = true;
    if (!visitor || !visitor->m_AddEntry)
        return true;
    if (m_Datumsangabe)
        visitor->m_AddEntry(m_Datum, RareTextOf(Zeit), m_Bezeichnung, this, 1);
    if (theOptions.Eingangsdatum_im_Kalender_anzeigen && m_Eingangsdatumsangabe &&
        !(m_Datumsangabe && IsSameDay(m_Eingangsdatum, m_Datum)))
        visitor->m_AddEntry(m_Eingangsdatum, StringTableText(12504), m_Bezeichnung, this, 1);
    if (theOptions.Scandatum_im_Kalender_anzeigen) {
        static const COleDateTime FirstOf1900(1900, 1, 1, 0, 0, 0);
        if (SameOleDate(m_Scandatum, FirstOf1900))
            RefreshScanDateFromFile();
        if (!(m_Datumsangabe && SameOleDate(m_Scandatum, m_Datum)))
            visitor->m_AddEntry(m_Scandatum, CString(), m_Bezeichnung, this, 1);
    }
    return true;
}
