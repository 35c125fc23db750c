#pragma once
// Names read from outside (an info file, XML, the clipboard) that must stay one name inside the folder's
// directory: a subfolder's Pfad or a document's Dateiname.

#include "platform/CString.h"

// Whether the name is one name: no separator of either kind and no NUL, neither "." nor "..".
bool IsOneName(const CString& name);
// The name itself when it is one name, else its safe form, logged with the reader's text in front.
CString AsOneName(const CString& name, const CString& readerText);
