#pragma once
// The in-memory picture: a pixel buffer with width, height, bit count, pitch and an alpha flag. Rows are
// addressed from the top row with the pitch. A 24-bit picture holds 3 bytes a pixel, a 32-bit picture 4;
// the program's pixel operations treat every byte (alpha included) as one channel.

#include "platform/WinTypes.h"

#include <QImage>

class QPainter;

class CImage
{
public:
    // Flag of Create: the 32-bit picture carries alpha.
    static constexpr DWORD createAlphaChannel = 0x01;

    CImage() = default;

    // A new picture of that size filled with zeros; bit count 1, 8, 24 or 32. False for another bit
    // count or a size below 1; the old picture is gone either way.
    bool Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
    void Destroy();
    // True while there is no picture (the bitmap handle of a DIB section is none).
    bool IsNull() const { return m_image.isNull(); }

    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    int GetBPP() const { return IsNull() ? 0 : m_image.depth(); }
    int GetPitch() const { return IsNull() ? 0 : static_cast<int>(m_image.bytesPerLine()); }
    bool HasAlpha() const { return m_alpha; }
    // The first byte of the top row; null without a picture.
    BYTE* GetBits();
    const BYTE* GetBits() const;
    BYTE* GetPixelAddress(int x, int y);

    // Takes the picture over. An 8-bit grayscale picture counts as 8 bits with a gray palette; any other
    // format than 1, 8, 24 or 32 bits is converted to 32 bits with alpha.
    void Attach(QImage image);
    // Gives the picture away and is empty afterwards.
    QImage Detach();
    const QImage& GetImage() const { return m_image; }

    // Draws the picture at the position in the size, blended by alpha when the picture carries it and
    // copied otherwise.
    void Draw(QPainter* painter, int x, int y, int width, int height) const;

private:
    QImage m_image;
    bool m_alpha = false;
};
