#pragma once
// The base of the main window: an MDI main window that is also the in-process scanner client. Each
// image the source transfers is stored as a scanned page; the scanner layer's events reach the
// connection before the window handles them.

#include "capture/CTwain.h"

#include <QMainWindow>
#include <cstddef>

struct BITMAPINFOHEADER;

class CScanMainframe : public QMainWindow, public CTwain
{
public:
    explicit CScanMainframe(QWidget* parent = nullptr);
    ~CScanMainframe() override;

    // Reads the packed bitmap in the block and stores it through the page store.
    void OnImageTransferred(TW_HANDLE dib, const TW_IMAGEINFO& info) override;

protected:
    bool event(QEvent* event) override;
};

// Where the pixel rows of a packed bitmap start, counted from the header's start: the header, then the
// colour table (biClrUsed entries, or 2 to the bit count when it is 0) up to 8 bits, or the three masks
// of BI_BITFIELDS above 8 bits.
std::size_t DibPixelOffset(const BITMAPINFOHEADER& header);
