#pragma once
// Stores one scanned page, whatever scanner delivered it: chooses its file (a pending re-scan, the
// marked folder's next name, or the next free scan-inbox name) and its format (colour depth and the
// settings "Speichern_als", "Graustufen_Speichern_als", "Farbe_Speichern_als"), writes it, shows it in
// the document view, adds an inbox page to the scan-inbox pane, tells the tree and queues its text
// recognition. Every refusal is shown as a message. User-interface thread.

class CScanMainframe;
class GdiplusBitmap;

// frame may be null (then recognition reports to nobody). True when the page file was written.
bool SaveScannedImage(CScanMainframe* frame, GdiplusBitmap* image, int bitsPerPixel);
