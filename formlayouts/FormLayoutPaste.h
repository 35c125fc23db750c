#pragma once
// The paste test of the drawing elements of a form layout.

#include "tree/PasteTrials.h"

class CTreeEntry;
class QMimeData;

// The paste test of texts, lines, bitmaps and page settings.
int CanPasteDrawingElement(CTreeEntry* entry, const QMimeData* data);
