#pragma once
// Resubmissions as a document file knows them: the entry class CWiedervorlage, on the clipboard in
// "Wiedervorlage_xml".

class CObject;
class CTreeEntry;
class QMimeData;

// The object is a CWiedervorlage or of a class derived from it.
bool IsWiedervorlage(const CObject* object);
// A new empty resubmission.
CTreeEntry* NewWiedervorlage();
// A new resubmission read from the element "Wiedervorlage" of the data object's text, or null.
CTreeEntry* CreateWiedervorlageFromClipboard(const QMimeData* data, CTreeEntry* parent);
