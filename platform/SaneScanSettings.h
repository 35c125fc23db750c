#pragma once
// The main settings of a SANE scanner: the document source ("Vorlage"), the colour mode, the
// resolution and the scan area. What a device offers is read from its options; what the user chose is
// kept per device in "scanners.json" of the program's settings folder, so that the next scan of that
// device starts with it. A device used for the first time starts with its own values, but never below
// 150 dpi (a page at the test device's 50 dpi is unreadable): 300 dpi or the nearest it offers.

#include "platform/CString.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <sane/sane.h>

struct SaneScanChoice
{
    QString source;
    QString mode;
    // Dots per inch; 0: the device's own.
    int resolution = 0;
    // In millimetres from the top left corner of the glass; empty: the device's own.
    QRectF area;
};

struct SaneScanOptions
{
    QStringList sources;
    QStringList modes;
    // The resolutions to offer, ascending.
    QList<int> resolutions;
    // The largest area, in millimetres; empty when the device has no area in millimetres.
    QRectF maximumArea;
    // The device's values when it was read.
    SaneScanChoice current;
};

// Reads what the opened device offers. Any thread; not while the device scans.
SaneScanOptions ReadSaneScanOptions(SANE_Handle handle);
// Sets the choice's values the device offers; the others stay. Any thread; not while the device scans.
void ApplySaneScanChoice(SANE_Handle handle, const SaneScanChoice& choice);
// The stored choice of the device, or the first-time values.
SaneScanChoice InitialSaneScanChoice(const CString& device, const SaneScanOptions& options);
// Keeps the choice for the device's next scan; false when the file cannot be written.
bool StoreSaneScanChoice(const CString& device, const SaneScanChoice& choice);
// The device's resolution in dots per inch; 0 when it has none.
double ReadSaneResolution(SANE_Handle handle);
// Whether a source name is a document feeder, whose pages are scanned until it is empty.
bool IsSaneFeeder(const QString& source);
