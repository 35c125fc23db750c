#pragma once
// Resubmissions as a document file knows them: by the run-time class name "CWiedervorlage", made
// through the entry factory by the type name "Wiedervorlage", on the clipboard in "Wiedervorlage_xml".
// The class itself lives above this folder and is never included here.

#include "platform/CString.h"

class CObject;
class CTreeEntry;
class QMimeData;

// The object is a CWiedervorlage or of a class derived from it.
bool IsWiedervorlage(const CObject* object);
// A new empty resubmission, or null while the program has no such class.
CTreeEntry* NewWiedervorlage();
// A new resubmission read from the element "Wiedervorlage" of the data object's text, or null.
CTreeEntry* CreateWiedervorlageFromClipboard(const QMimeData* data, CTreeEntry* parent);
