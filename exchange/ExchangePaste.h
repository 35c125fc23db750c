#pragma once
// The start of every export entry's CanPaste: the views are refreshed first, and a paste is only
// considered where the entry has a document and neither the entry nor its parent refuses drops.

#include "tree/PasteTrials.h"

#include <initializer_list>

class CTreeEntry;
class QMimeData;

bool MayPasteAt(CTreeEntry* entry);
// Neither the entry's parent nor the entry refuses drops.
bool GrantsPaste(CTreeEntry* entry);
// Where the entry grants a paste, the first of the formats that the data offer decides by a trial
// creation with the entry as parent; no document is needed and no view is refreshed. A trial that
// raises an exception of the framework answers false.
bool FirstOfferedFormatBuildsAt(CTreeEntry* entry, const QMimeData* data,
                                std::initializer_list<TrialFormat> formats);
