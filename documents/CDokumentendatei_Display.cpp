// How a document file shows in the tree and the lists: caption, long text and icon, computed from the
// record each time they are asked, and the scan-date check before the entry enters the tree.

#include "documents/CDokumentendatei.h"

#include "files/DateText.h"
#include "text/NumberText.h"
#include "tree/TreeRequests.h"
#include "ui/CApplicationImageList.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace {

// 1 January 1900 00:00 as an OLE date; within half a second counts as that moment.
constexpr double kFirstOf1900 = 2.0;
constexpr double kHalfSecond = 5.787037037037037e-6;

// The name upper-cased one unit at a time (as CString::MakeUpper does it) holds the text, which is in
// upper case, somewhere after its first character; without making the upper-cased copy.
bool NameContains(const CString& name, QLatin1StringView text)
{
    const QString& units = name.q();
    const qsizetype length = text.size();
    for (qsizetype at = 1; at + length <= units.size(); ++at) {
        qsizetype matched = 0;
        while (matched < length && units[at + matched].toUpper() == QLatin1Char(text[matched]))
            ++matched;
        if (matched == length)
            return true;
    }
    return false;
}

} // namespace

CString CDokumentendatei::GetBezeichnung()
{
    CString caption = m_Bezeichnung;
    const int pages = m_FollowOnPages.GetSize();
    if (pages > 0)
        caption += " (" + IntToStr(pages + 1) + ") ";
    // A date ticked but not filled in yet shows no date rather than the empty date's mask.
    if (m_Datumsangabe && IsDateValid(m_Datum))
        caption += " " + FormatDate(m_Datum);
    return caption;
}

CString CDokumentendatei::GetLongText()
{
    CttOrdnerinfo request;
    AcceptToTop(&request);
    return request.GetResult() + ", " + m_Bezeichnung;
}

bool CDokumentendatei::IsMultiPageTiff()
{
    if (!NameContains(m_Dateiname, QLatin1StringView(".TIF")))
        return false;
    QImageReader reader(GetFullPath().q());
    if (!reader.canRead())
        return false;
    return reader.imageCount() > 1;
}

int CDokumentendatei::GetImageIndex()
{
    if (m_Loschen)
        return g_nImage12512;
    if (m_noch_mal_uberprufen)
        return g_nImage12513;
    if (m_markiert)
        return g_nImage12514;
    if (!IsFilePresent())
        return g_nImage12515;
    if (HasFollowOnPages())
        return g_nImage12516;
    if (dynamic_cast<CDokumentendatei*>(GetParent()))
        return g_nImage12517;
    if (NameContains(m_Dateiname, QLatin1StringView(".DOC")))
        return g_nImage12518;
    if (NameContains(m_Dateiname, QLatin1StringView(".PDF")))
        return g_nImage12519;
    if (NameContains(m_Dateiname, QLatin1StringView(".XLS")))
        return g_nImage12520;
    if (NameContains(m_Dateiname, QLatin1StringView(".HTM")))
        return g_nImage12521;
    if (IsMultiPageTiff())
        return g_nImage12522;
    if (m_uberpruft)
        return g_nImage12523;
    return g_nImage12511;
}

void CDokumentendatei::RefreshScanDateFromFile()
{
    const QFileInfo info(GetFullPath().q());
    if (!info.exists())
        return;
    QDateTime created = info.birthTime();
    if (!created.isValid())
        created = info.lastModified();
    const QDate day = created.date();
    m_Scandatum = COleDateTime(day.year(), day.month(), day.day(), 0, 0, 0);
}

void CDokumentendatei::PrepareForDisplay(CTreeCtrlEx* /*treeControl*/, QTreeWidgetItem* /*item*/,
                                         int /*flag*/)
{
    if (m_Scandatum.GetStatus() != COleDateTime::valid)
        return;
    if (std::fabs(m_Scandatum.m_dt - kFirstOf1900) <= kHalfSecond)
        RefreshScanDateFromFile();
}
