#pragma once
// The document file last selected or shown, which "Gehe zur letzten Datei" selects again. The pointer
// does not own the entry; when the entry is deleted, the pointer is cleared. User-interface thread only.

class CTreeEntry;

CTreeEntry* GetLastShownDocument();
// Null clears it (a binder item was shown).
void SetLastShownDocument(CTreeEntry* document);
