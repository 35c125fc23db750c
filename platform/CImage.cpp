/*
 * Keeps one picture in a QImage, together with a flag that says whether its fourth byte means
 * transparency. Create and Attach let only a few pixel formats in, so that pixel access and
 * drawing can rely on the layout. The flag is separate from the format because a 32-bit picture is
 * stored as ARGB32 with or without alpha; Draw has to consult both.
 */
#include "platform/CImage.h"

#include <QPainter>
#include <cstring>

bool CImage::Create(int width, int height, int bitsPerPixel, DWORD flags)
{
    // Done before the arguments are checked, so a refused size or bit count also leaves the object
    // empty.
    Destroy();
    if (width < 1 || height < 1)
        return false;
    QImage::Format format = QImage::Format_Invalid;
    switch (bitsPerPixel) {
    case 1:
        format = QImage::Format_Mono;
        break;
    case 8:
        format = QImage::Format_Indexed8;
        break;
    case 24:
        format = QImage::Format_RGB888;
        break;
    case 32:
        format = QImage::Format_ARGB32;
        break;
    default:
        return false;
    }
    QImage image(width, height, format);
    if (image.isNull())
        return false;
    // A palette picture needs its colour table: here byte value 128 shows as the gray (128, 128,
    // 128), and in a 1-bit picture 0 is black and 1 is white.
    if (bitsPerPixel == 8) {
        QList<QRgb> gray(256);
        for (int level = 0; level < 256; ++level)
            gray[level] = qRgb(level, level, level);
        image.setColorTable(gray);
    } else if (bitsPerPixel == 1) {
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    // QImage leaves new pixels uninitialised. The fill covers the padding at the row ends too, and
    // makes a picture with alpha fully transparent.
    std::memset(image.bits(), 0, static_cast<size_t>(image.sizeInBytes()));
    m_image = std::move(image);
    m_alpha = bitsPerPixel == 32 && (flags & createAlphaChannel) != 0;
    return true;
}

void CImage::Destroy()
{
    m_image = QImage();
    m_alpha = false;
}

BYTE* CImage::GetBits()
{
    // The non-const bits() first separates the pixels from other QImage copies that share them, so
    // writing through the pointer does not change those copies.
    return IsNull() ? nullptr : m_image.bits();
}

const BYTE* CImage::GetBits() const
{
    return IsNull() ? nullptr : m_image.constBits();
}

BYTE* CImage::GetPixelAddress(int x, int y)
{
    if (IsNull())
        return nullptr;
    // The column is counted in whole bytes: at 24 bits, x = 5 lies 15 bytes into the row. x and y
    // are not checked, so the caller keeps them inside the picture.
    return m_image.scanLine(y) + static_cast<ptrdiff_t>(x) * (GetBPP() / 8);
}

void CImage::Attach(QImage image)
{
    // The parameter is a copy that holds its own share of the pixels, so even the picture from
    // this object's GetImage survives this call.
    Destroy();
    if (image.isNull())
        return;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB888:
        m_alpha = false;
        break;
    case QImage::Format_ARGB32:
        m_alpha = true;
        break;
    case QImage::Format_RGB32:
        image = image.convertToFormat(QImage::Format_ARGB32);
        m_alpha = false;
        break;
    default:
        // The alpha question must be asked before the conversion replaces the picture. Without
        // alpha the result has 24 bits, with alpha 32.
        m_alpha = image.hasAlphaChannel();
        image = image.convertToFormat(m_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
        break;
    }
    m_image = std::move(image);
}

QImage CImage::Detach()
{
    QImage image = std::move(m_image);
    // Resets the alpha flag, which moving the picture out does not touch.
    Destroy();
    return image;
}

void CImage::Draw(QPainter* painter, int x, int y, int width, int height) const
{
    if (!painter || IsNull())
        return;
    painter->save();
    painter->setCompositionMode(m_alpha ? QPainter::CompositionMode_SourceOver
                                        : QPainter::CompositionMode_Source);
    // Pictures with alpha and those without a fourth byte can be drawn as stored; only ARGB32
    // without alpha needs the opaque copy below.
    if (m_alpha || m_image.format() != QImage::Format_ARGB32) {
        painter->drawImage(QRect(x, y, width, height), m_image);
    } else {
        // A 32-bit picture without alpha: its fourth byte is a channel, not coverage.
        painter->drawImage(QRect(x, y, width, height), m_image.convertToFormat(QImage::Format_RGB32));
    }
    painter->restore();
}
