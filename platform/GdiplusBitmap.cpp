/*
 * Decodes pictures with QImageReader and keeps the path or the bytes they came from, because
 * SelectActiveFrame opens a new reader on that source for each page. Failures pass through Fail
 * into m_status, where a later success does not clear them; reading the status with GetLastStatus
 * does.
 */
#include "platform/GdiplusBitmap.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Dots per metre to dots per inch; 0 stays 0. Qt keeps whole dots per metre, which is 0.0127 dpi at
// worst from the stated value: a value that close to whole dots per inch was whole in the file.
double DotsPerInch(int dotsPerMetre)
{
    if (dotsPerMetre <= 0)
        return 0.0;
    // 300 dpi is stored as 11811 dots per metre, which gives 299.9994 and is answered as 300; 2854
    // gives 72.4916, too far from 72, and stays.
    const double dpi = dotsPerMetre * 0.0254;
    const double whole = std::round(dpi);
    return std::abs(dpi - whole) <= 0.0127 ? whole : dpi;
}

} // namespace

GdiplusBitmap::GdiplusBitmap(QImage image) : m_image(std::move(image)), m_frameCount(1)
{
    if (m_image.isNull())
        m_status = GdiplusStatus::InvalidParameter;
}

std::unique_ptr<GdiplusBitmap> GdiplusBitmap::FromFile(const CString& path)
{
    auto bitmap = std::make_unique<GdiplusBitmap>();
    bitmap->m_path = path;
    if (!QFileInfo(path).isFile()) {
        bitmap->Fail(GdiplusStatus::FileNotFound);
        return bitmap;
    }
    QImageReader reader(path);
    reader.setAutoTransform(false);
    // imageCount answers -1 on an error, which is kept as 0, the count for unknown.
    bitmap->m_frameCount = std::max(0, reader.imageCount());
    if (!reader.read(&bitmap->m_image))
        bitmap->Fail(GdiplusStatus::UnknownImageFormat);
    return bitmap;
}

std::unique_ptr<GdiplusBitmap> GdiplusBitmap::FromData(const QByteArray& bytes)
{
    auto bitmap = std::make_unique<GdiplusBitmap>();
    bitmap->m_bytes = bytes;
    // The buffer reads the bitmap's own copy, which stays for later page changes.
    QBuffer buffer(&bitmap->m_bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    bitmap->m_frameCount = std::max(0, reader.imageCount());
    if (!reader.read(&bitmap->m_image))
        bitmap->Fail(GdiplusStatus::UnknownImageFormat);
    return bitmap;
}

GdiplusStatus GdiplusBitmap::GetLastStatus()
{
    const GdiplusStatus status = m_status;
    m_status = GdiplusStatus::Ok;
    return status;
}

GdiplusStatus GdiplusBitmap::SelectActiveFrame(int index)
{
    // With an unknown page count only negative indexes are refused here; jumpToImage decides on
    // the rest.
    if (index < 0 || (m_frameCount > 0 && index >= m_frameCount))
        return Fail(GdiplusStatus::InvalidParameter);
    QBuffer buffer(&m_bytes);
    std::unique_ptr<QImageReader> reader;
    if (m_bytes.isEmpty()) {
        reader = std::make_unique<QImageReader>(m_path);
    } else {
        buffer.open(QIODevice::ReadOnly);
        reader = std::make_unique<QImageReader>(&buffer);
    }
    reader->setAutoTransform(false);
    // The first page needs no jump, so it also loads from formats whose reader cannot jump.
    if (index > 0 && !reader->jumpToImage(index))
        return Fail(GdiplusStatus::InvalidParameter);
    // Decoded apart from m_image, so a failure leaves the current page in place. A success
    // replaces it with the page as stored, without earlier turns.
    QImage frame;
    if (!reader->read(&frame))
        return Fail(GdiplusStatus::UnknownImageFormat);
    m_image = std::move(frame);
    return GdiplusStatus::Ok;
}

double GdiplusBitmap::GetHorizontalResolution() const
{
    return DotsPerInch(m_image.dotsPerMeterX());
}

double GdiplusBitmap::GetVerticalResolution() const
{
    return DotsPerInch(m_image.dotsPerMeterY());
}

GdiplusStatus GdiplusBitmap::RotateFlip(RotateFlipType type)
{
    if (m_image.isNull())
        return Fail(GdiplusStatus::InvalidParameter);
    // The low two bits count clockwise quarter turns and bit 4 asks for a left-right mirror
    // afterwards: Rotate90FlipX is 5, so one turn, then the mirror.
    const int quarterTurns = static_cast<int>(type) & 3;
    const bool mirror = (static_cast<int>(type) & 4) != 0;
    QImage turned =
        quarterTurns == 0 ? m_image : m_image.transformed(QTransform().rotate(90.0 * quarterTurns));
    if (mirror)
        turned = turned.mirrored(true, false);
    if (turned.isNull())
        return Fail(GdiplusStatus::OutOfMemory);
    m_image = std::move(turned);
    return GdiplusStatus::Ok;
}

GdiplusStatus GdiplusBitmap::Fail(GdiplusStatus status)
{
    m_status = status;
    return status;
}
