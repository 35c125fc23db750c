#pragma once
// The XML values of the export entries, whose defaults are not all empty or 0: a text child element
// written only when it differs from its default, flags and numbers as attributes, and their reading
// back, where a missing or empty attribute gives the default.

#include "platform/CString.h"

class TiXmlElement;

// The escaped text in a child element of that name, unless the text equals the default.
void WriteXmlTextChild(TiXmlElement* element, const char* name, const CString& text,
                       const CString& defaultText = CString());
// The unescaped text of the child element, the default without one.
CString ReadXmlTextChild(TiXmlElement* element, const char* name, const CString& defaultText = CString());
// "Y" for a set flag, "N" for a cleared one, unless the flag equals its default (any set value counts
// as 1).
void WriteXmlFlag(TiXmlElement* element, const char* name, int flag, int defaultFlag);
// Missing or empty: the default; otherwise set exactly by "Y".
int ReadXmlFlag(TiXmlElement* element, const char* name, int defaultFlag);
