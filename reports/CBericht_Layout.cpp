/*
 * Lays out and draws a report page by page. PrintPage puts down the picture, then header and
 * footer, and then walks the entries, which call back into Advance and EnsureSpace as they use up
 * room. These move the shared vertical cursor and start a new page when the body is full. The
 * whole report is run through for each output page, and the comparison of current page and output
 * page decides what appears.
 */
#include "reports/CBericht.h"

#include "files/CFilename.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "platform/COleDateTime.h"
#include "reports/ReportDC.h"
#include "reports/ReportEntryWalk.h"
#include "text/NumberText.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <cstdint>

namespace {

// Dots per metre of a picture that does not say: 96 dots per inch.
constexpr int kDefaultDotsPerMeter = 3780;

// A picture side in HIMETRIC (hundredths of a millimetre) from its pixels and dots per metre.
int HimetricOf(int pixels, int dotsPerMeter)
{
    if (dotsPerMeter <= 0)
        dotsPerMeter = kDefaultDotsPerMeter;
    // A metre has 100000 units, so 96 pixels at 3780 dots per metre give 2539. The 64-bit product
    // matters from about 21475 pixels on, where 32 bits would overflow.
    return static_cast<int>(static_cast<std::int64_t>(pixels) * 100000 / dotsPerMeter);
}

int DevicePixelsOf(int logPixels, int himetric)
{
    // An inch has 2540 units, and adding half of that rounds to the nearest pixel: 2539 units at
    // 600 dots per inch give 600, where plain division would give 599.
    return static_cast<int>((static_cast<std::int64_t>(logPixels) * himetric + 1270) / 2540);
}

} // namespace

void CBericht::StartNewPage(ReportDC* dc, CBerichteintrag* entry)
{
    m_CursorY = GetBodyTop();
    ++m_CurrentPage;
    m_PageCount = m_CurrentPage;
    if (entry && dc)
        entry->PageBreakHook(dc);
    // Running past the output page is how OnPrint learns that another page follows.
    if (m_CurrentPage > m_OutputPage)
        m_MorePages = 1;
}

void CBericht::Advance(ReportDC* dc, int height, CBerichteintrag* entry)
{
    m_CursorY += height;
    // A cursor exactly on the limit stays on the page. After a break the rest of the height is
    // dropped, not carried over to the new page.
    if (m_CursorY > GetBodyLimit())
        StartNewPage(dc, entry);
}

void CBericht::EnsureSpace(ReportDC* dc, int height, CBerichteintrag* entry)
{
    // Unlike Advance, this leaves the cursor alone when the height still fits.
    if (m_CursorY + height > GetBodyLimit())
        StartNewPage(dc, entry);
}

bool CBericht::IsAtPageTop() const
{
    return m_CursorY == -GetBodyTop();
}

void CBericht::PrintPage(ReportDC* dc)
{
    if (!dc)
        return;
    m_CursorX = m_LeftMargin;
    m_CursorY = -GetBodyTop();
    // Drawn first, so that header, footer and text lie over the picture where they overlap.
    DrawPicture(dc);
    DrawHeaderFooter(dc);
    m_CursorY = GetBodyTop();
    MeasureAll(dc);
    WalkReportEntries(m_Entries.get(), [dc](CBerichteintrag& entry) { entry.Draw(dc); });
}

CString CBericht::ReplacePlaceholders(CString text)
{
    // The closing bracket belongs to the search text, so "[Seiten]" is not touched here and the
    // order of the two replacements does not matter.
    text.Replace(CString("[Seite]"), IntToStr(m_OutputPage));
    // In a print run this is the total from the counting pass, because the header and footer are
    // drawn before the entries break any page.
    text.Replace(CString("[Seiten]"), IntToStr(m_PageCount));
    const CString today = FormatDate(COleDateTime::GetCurrentTime());
    text.Replace(CString("[Druckdatum]"), today);
    text.Replace(CString("[Datum]"), today);
    return text;
}

void CBericht::DrawHeaderFooter(ReportDC* dc)
{
    if (!dc)
        return;
    // An existing template file turns the built-in header and footer off, and the two band heights
    // then keep their earlier values.
    const bool templateExists = m_HeaderTemplate && !m_HeaderTemplate->IsEmpty() &&
                                FileExists(BuildFilename(GetProgramFolder(), *m_HeaderTemplate));
    if (!templateExists) {
        const QFont previous = dc->SelectFont(ReportFont(*dc, "Helvetica", m_HeaderFontSize, 400));
        const int bandHeight = dc->TextExtent(CString("A")).height();
        m_HeaderHeight = bandHeight;
        m_FooterHeight = bandHeight;
        const int rightEdge = GetRightEdge();
        // The first page may go without a header, but the band heights are set above in either
        // case and the footer is drawn regardless.
        if (m_OutputPage != 1 || m_HeaderOnFirstPage) {
            dc->TextOut(m_LeftMargin, m_TopMargin, ReplacePlaceholders(m_HeaderLeft));
            dc->TextOut(rightEdge, m_TopMargin, ReplacePlaceholders(m_HeaderRight), Qt::AlignRight);
            if (m_HeaderRule)
                dc->Line(m_LeftMargin, m_TopMargin + m_HeaderHeight, rightEdge, m_TopMargin + m_HeaderHeight);
        }
        // Counted up from the lower edge: a page height of 3000, a footer of 50 and a margin of
        // 100 put the footer at 2850.
        const int footerY = m_PageHeight - m_FooterHeight - m_BottomMargin;
        dc->TextOut(m_LeftMargin, footerY, ReplacePlaceholders(m_FooterLeft));
        dc->TextOut(rightEdge, footerY, ReplacePlaceholders(m_FooterRight), Qt::AlignRight);
        if (m_FooterRule)
            dc->Line(m_LeftMargin, footerY, rightEdge, footerY);
        dc->SelectFont(previous);
    }
    m_CursorY = GetBodyTop();
}

void CBericht::DrawPicture(ReportDC* dc)
{
    if (!dc || m_OutputPage != 1 || m_PicturePath.IsEmpty())
        return;
    const QImage picture(m_PicturePath.q());
    if (picture.isNull())
        return;
    const int width = DevicePixelsOf(dc->LogPixelsX(), HimetricOf(picture.width(), picture.dotsPerMeterX()));
    const int height =
        DevicePixelsOf(dc->LogPixelsY(), HimetricOf(picture.height(), picture.dotsPerMeterY()));
    // A very small picture can round down to zero pixels, and an image of that size could not be
    // painted on.
    if (width <= 0 || height <= 0)
        return;
    // The picture is put on the window colour first, as a transparent picture would show it.
    QImage composed(width, height, QImage::Format_RGB32);
    composed.fill(QPalette().color(QPalette::Base));
    {
        // The inner block ends this painter before the finished image is handed to the device.
        QPainter painter(&composed);
        painter.drawImage(QRect(0, 0, width, height), picture);
    }
    dc->DrawImage(QRect(m_PictureX, m_PictureY, width, height), composed);
}
