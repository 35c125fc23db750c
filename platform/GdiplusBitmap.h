#pragma once
// The picture of the graphics library as the program uses it: a bitmap read from a file (with the pages
// of a multi-page file) or from bytes, or made from pixels, with its resolution and the status of its
// last failed operation, which a caller reads (and thereby resets) with GetLastStatus.

#include "platform/CString.h"

#include <QByteArray>
#include <QImage>
#include <memory>

enum class GdiplusStatus
{
    Ok,
    GenericError,
    InvalidParameter,
    OutOfMemory,
    FileNotFound,
    UnknownImageFormat,
    Win32Error,
};

// The turn and mirror values of the graphics library.
enum RotateFlipType : int
{
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
};

class GdiplusBitmap
{
public:
    GdiplusBitmap() = default;
    explicit GdiplusBitmap(QImage image);

    // The first page of the file; a failure is the last status of the bitmap returned.
    static std::unique_ptr<GdiplusBitmap> FromFile(const CString& path);
    static std::unique_ptr<GdiplusBitmap> FromData(const QByteArray& bytes);

    // Answers the status of the last failed operation and resets it to Ok.
    GdiplusStatus GetLastStatus();
    void SetLastStatus(GdiplusStatus status) { m_status = status; }

    // The pages the file holds as the reader counts them (0: the reader cannot tell).
    int GetFrameCount() const { return m_frameCount; }
    GdiplusStatus SelectActiveFrame(int index);

    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    bool HasAlpha() const { return m_image.hasAlphaChannel(); }
    // Dots per inch as the file states them; 0 when it states none.
    double GetHorizontalResolution() const;
    double GetVerticalResolution() const;

    // Turns or mirrors the bitmap; its size changes with a quarter turn.
    GdiplusStatus RotateFlip(RotateFlipType type);

    const QImage& GetImage() const { return m_image; }
    QImage& Image() { return m_image; }

private:
    GdiplusStatus Fail(GdiplusStatus status);

    QImage m_image;
    CString m_path;
    QByteArray m_bytes;
    int m_frameCount = 0;
    GdiplusStatus m_status = GdiplusStatus::Ok;
};
