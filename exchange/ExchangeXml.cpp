/*
 * Writes and reads texts and flags as XML, leaving out defaults. Both directions must be given the
 * same default, or an omitted value comes back changed.
 */
#include "exchange/ExchangeXml.h"

#include "platform/XmlDocument.h"
#include "tree/StoredTextEscaping.h"

void WriteXmlTextChild(TiXmlElement* element, const char* name, const CString& text,
                       const CString& defaultText)
{
    if (!element || text == defaultText)
        return;
    AppendXmlText(AppendXmlElement(element, name), EscapeStoredText(text));
}

CString ReadXmlTextChild(TiXmlElement* element, const char* name, const CString& defaultText)
{
    TiXmlElement* child = XmlFirstChildElement(element, name);
    return child ? UnescapeStoredText(GetXmlElementText(child)) : defaultText;
}

void WriteXmlFlag(TiXmlElement* element, const char* name, int flag, int defaultFlag)
{
    // Compared as truth values: flag 5 with default 1 writes nothing.
    if (!element || (flag != 0) == (defaultFlag != 0))
        return;
    SetXmlAttribute(element, name, flag ? "Y" : "N");
}

int ReadXmlFlag(TiXmlElement* element, const char* name, int defaultFlag)
{
    const CString value = GetXmlAttribute(element, name);
    if (value.IsEmpty())
        return defaultFlag;
    // Any other text clears the flag, even with default 1; "y" gives 0.
    return value == "Y" ? 1 : 0;
}
