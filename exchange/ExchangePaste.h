#pragma once
// The start of every export entry's CanPaste: the views are refreshed first, and a paste is only
// considered where the entry has a document and neither the entry nor its parent refuses drops.

class CTreeEntry;

bool MayPasteAt(CTreeEntry* entry);
