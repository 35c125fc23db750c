#pragma once
// Reads one page from an opened SANE device: every frame of it (one, or red, green and blue), made
// into a packed device-independent bitmap. Any thread; one read per device at a time.

#include <QByteArray>
#include <atomic>
#include <sane/sane.h>

// SANE_STATUS_CANCELLED when cancel became true meanwhile; SANE_STATUS_INVAL when the frames make no
// page.
SANE_Status ReadSanePage(SANE_Handle handle, const std::atomic<bool>& cancel, QByteArray* dib,
                         double dotsPerInch);
