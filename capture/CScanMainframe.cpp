#include "capture/CScanMainframe.h"

#include "capture/SaveScannedImage.h"
#include "platform/DibHeader.h"
#include "platform/DibImage.h"
#include "platform/GdiplusBitmap.h"
#include "platform/TwainMemory.h"
#include "preview/PixelOperations.h"

CScanMainframe::CScanMainframe(QWidget* parent) : QMainWindow(parent) {}

// The connection closes through the CTwain destructor, before the window base is destroyed.
CScanMainframe::~CScanMainframe() = default;

std::size_t DibPixelOffset(const BITMAPINFOHEADER& header)
{
    std::size_t entries = 0;
    if (header.biBitCount > 8)
        entries = header.biCompression == BI_BITFIELDS ? 3 : 0;
    else
        entries = header.biClrUsed ? header.biClrUsed : (std::size_t{1} << header.biBitCount);
    return header.biSize + entries * 4;
}

void CScanMainframe::OnImageTransferred(TW_HANDLE dib, const TW_IMAGEINFO& /*info*/)
{
    EnsureGdiplusStarted();
    if (!dib)
        return;
    auto* header = static_cast<const BITMAPINFOHEADER*>(LockMemory(dib));
    if (!header)
        return;
    const std::size_t offset = DibPixelOffset(*header);
    // A block of this program's table tells its size, so rows beyond its end are never read.
    const std::size_t blockSize = TwainGlobalSize(dib);
    std::size_t rowsSize = 0;
    bool fits = true;
    if (blockSize != 0) {
        fits = blockSize > offset;
        rowsSize = fits ? blockSize - offset : 0;
    }
    GdiplusBitmap bitmap(fits ? ImageFromDib(header, reinterpret_cast<const BYTE*>(header) + offset, rowsSize)
                              : QImage());
    SaveScannedImage(this, &bitmap, header->biBitCount);
    UnlockMemory(dib);
}

bool CScanMainframe::event(QEvent* event)
{
    // The scanner layer's own events; everything else, and a layer event of no enabled source, goes on.
    if (ProcessEvent(event))
        return true;
    return QMainWindow::event(event);
}
