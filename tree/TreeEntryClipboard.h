#pragma once
// Copy and paste of entries through the clipboard, in the pattern every entry class follows. Each
// class registers two clipboard formats, its type name and its type name followed by "_xml"; the
// second carries the entry's clipboard text (ToXmlText). Text from the clipboard is outside input:
// reading it only fills fields, and anything that does not fit the pasting class is refused.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>

class CTreeEntry;
class QMimeData;

using NewEntryFunction = std::function<CTreeEntry*()>;

// Registers the type name and the type name followed by "_xml"; answers the "_xml" format.
UINT RegisterEntryClipboardFormats(const CString& typeName);

// The clipboard text: from the "_xml" format, else from plain text; empty when neither is offered.
CString ReadClipboardEntryText(const QMimeData* data, UINT xmlFormat);
// A new entry of the class that create makes, read from the data object with the given parent (not
// yet in a list, without a document); null when the data hold no element of that class.
CTreeEntry* ReadEntryFromClipboardData(const QMimeData* data, const NewEntryFunction& create,
                                       CTreeEntry* parent);
// Whether the entry could paste the data object: a trial reading with the entry's parent.
int CanPasteEntry(CTreeEntry* entry, const QMimeData* data, const NewEntryFunction& create);
// Reads an entry from the data object (the clipboard's without one) and inserts it right behind the
// entry; answers the new entry or null.
CTreeEntry* PasteEntryBehind(CTreeEntry* entry, const NewEntryFunction& create,
                             const QMimeData* data = nullptr);
// Hands the entry's clipboard text to the clipboard, which owns the data from then on.
void CopyEntryToClipboard(CTreeEntry* entry);
