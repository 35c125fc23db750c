/*
 * Collects the frames of one page from a SANE device and has PackedDibFromFrames join them. Each
 * round starts a frame, asks for its parameters and reads data until end of file; the frame marked
 * as last ends the loop. A failure or cancellation on the way returns at once, drops the frames
 * read so far and leaves the output untouched.
 */
#include "platform/SanePageReader.h"

#include "platform/SaneDib.h"

#include <vector>

SANE_Status ReadSanePage(SANE_Handle handle, const std::atomic<bool>& cancel, QByteArray* dib,
                         double dotsPerInch)
{
    std::vector<ScanFrame> frames;
    std::vector<SANE_Byte> buffer(64 * 1024);
    for (;;) {
        SANE_Status status = sane_start(handle);
        if (status != SANE_STATUS_GOOD)
            return status;
        SANE_Parameters parameters{};
        // Asked after sane_start, because before it SANE guarantees only an estimate.
        status = sane_get_parameters(handle, &parameters);
        if (status != SANE_STATUS_GOOD)
            return status;
        ScanFrame frame;
        switch (parameters.format) {
        case SANE_FRAME_GRAY:
            frame.kind = ScanFrame::Gray;
            break;
        case SANE_FRAME_RGB:
            frame.kind = ScanFrame::Rgb;
            break;
        case SANE_FRAME_RED:
            frame.kind = ScanFrame::Red;
            break;
        case SANE_FRAME_GREEN:
            frame.kind = ScanFrame::Green;
            break;
        case SANE_FRAME_BLUE:
            frame.kind = ScanFrame::Blue;
            break;
        default:
            return SANE_STATUS_UNSUPPORTED;
        }
        frame.bytesPerLine = parameters.bytes_per_line;
        frame.pixelsPerLine = parameters.pixels_per_line;
        frame.lines = parameters.lines;
        frame.depth = parameters.depth;
        for (;;) {
            // Checked before each read, so a read already waiting for the device delays the
            // cancellation until it returns.
            if (cancel)
                return SANE_STATUS_CANCELLED;
            SANE_Int length = 0;
            status = sane_read(handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD)
                return status;
            // A read may fill only part of the buffer; just the reported length counts.
            frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
        }
        frames.push_back(std::move(frame));
        if (parameters.last_frame)
            break;
    }
    *dib = PackedDibFromFrames(frames, dotsPerInch);
    return dib->isEmpty() ? SANE_STATUS_INVAL : SANE_STATUS_GOOD;
}
