/*
 * Maps a format list index to an upper-case extension, with index 1 and unknown values sharing the
 * default.
 */
#include "capture/ScanFormatExtension.h"

CString ScanFormatExtension(int format)
{
    switch (format) {
    case 0:
        return ".JPG";
    case 2:
        return ".PDF";
    case 3:
        return ".PNG";
    default:
        return ".TIF";
    }
}
