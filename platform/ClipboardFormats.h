#pragma once
// Registered clipboard formats by name. A format is a number handed out once per name and process
// (from 0xC000, as the system does); on the clipboard it is the MIME type "application/x-velk-" followed
// by the name. Texts in the program's own formats are UTF-16 (little-endian) with a terminating null.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

class QMimeData;

// The same number for the same name (compared exactly); 0 for an empty name. Callable from any thread.
UINT RegisterClipboardFormat(const CString& name);
// The name of a registered format; empty for any other number.
CString GetClipboardFormatName(UINT format);
// "application/x-velk-<name>"; empty for a format that is not registered.
QString ClipboardFormatMimeType(UINT format);

// The text as UTF-16LE code units and a terminating null.
QByteArray ToClipboardUnicode(const CString& text);
// The code units up to the first null (or the end); an odd last byte is dropped.
CString FromClipboardUnicode(const QByteArray& bytes);

// Offers the text under the format; false for a null data object or a format that is not registered.
bool SetClipboardFormatText(QMimeData* data, UINT format, const CString& text);
// Whether the data object offers the format.
bool HasClipboardFormat(const QMimeData* data, UINT format);
