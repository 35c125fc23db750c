#pragma once
// The document form beside the active project tree, when it shows the entry.

class CDokumentendatei_Dialog;
class CTreeEntry;

// Null when the active project's form is of another class or shows another entry.
CDokumentendatei_Dialog* FindDokumentendateiDialog(CTreeEntry* entry);
