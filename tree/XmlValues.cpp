/*
 * Writes single field values into an XML element and reads them back. Booleans, ints and dates
 * travel as attributes and texts as escaped child elements, while most readers also accept a child
 * element in place of the attribute. Because a writer leaves out a value equal to its default,
 * writer and reader must be given the same default: a 0 skipped under default 0 comes back as 1
 * from a reader whose default is 1.
 */
#include "tree/XmlValues.h"

#include "files/DateReading.h"
#include "files/DateText.h"
#include "platform/XmlDocument.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tree/StoredTextEscaping.h"

namespace {

bool IsTrueText(const CString& text)
{
    // Needed before at(0), which requires a non-empty string.
    if (text.IsEmpty())
        return false;
    const QChar first = text.q().at(0);
    // Only the first character counts, and case matters: "10" and "Yes" are true, "true" and "j"
    // are false.
    return first == '1' || first == 'Y' || first == 'J' || first == 'y';
}

// The attribute when it is there and not empty.
bool ReadAttribute(TiXmlElement* element, const CString& name, CString& text)
{
    // An attribute that is present but empty counts as absent, so the caller goes on to the child
    // element.
    text = GetXmlAttribute(element, name);
    return !text.IsEmpty();
}

TiXmlElement* ChildElement(TiXmlElement* element, const CString& name)
{
    return XmlFirstChildElement(element, name);
}

} // namespace

void XmlWriteBool(TiXmlElement* element, const CString& name, bool value, bool defaultValue)
{
    if (!element || value == defaultValue)
        return;
    SetXmlAttribute(element, name, value ? "Y" : "N");
}

void XmlWriteInt(TiXmlElement* element, const CString& name, int value, int defaultValue)
{
    if (!element || value == defaultValue)
        return;
    SetXmlAttribute(element, name, IntStr(value, 0));
}

void XmlWriteText(TiXmlElement* element, const CString& name, const CString& value,
                  const CString& defaultValue)
{
    if (!element || value.q() == defaultValue.q())
        return;
    // Each call appends another child while XmlReadText takes the first, so a name should be
    // written once per element.
    AppendXmlText(AppendXmlElement(element, name), EscapeStoredText(value));
}

void XmlWriteDate(TiXmlElement* element, const CString& name, const COleDateTime& date)
{
    // An invalid date leaves no trace in the element, so on reading the caller's default stands in
    // for it.
    if (!element || date.GetStatus() != COleDateTime::valid)
        return;
    SetXmlAttribute(element, name, FormatDate(date));
}

void XmlWriteDateTime(TiXmlElement* element, const CString& name, const COleDateTime& date)
{
    if (!element || date.GetStatus() != COleDateTime::valid)
        return;
    SetXmlAttribute(element, name, FormatDateTime(date));
}

void XmlReadBool(TiXmlElement* element, const CString& name, bool& value, bool defaultValue)
{
    CString text;
    if (ReadAttribute(element, name, text)) {
        value = IsTrueText(text);
        return;
    }
    if (TiXmlElement* child = ChildElement(element, name)) {
        // A child element holds text in its stored form, so it is unescaped before the test; the
        // attribute above is tested as it stands.
        value = IsTrueText(UnescapeStoredText(GetXmlElementText(child)));
        return;
    }
    value = defaultValue;
}

void XmlReadInt(TiXmlElement* element, const CString& name, int& value, int defaultValue)
{
    CString text;
    if (ReadAttribute(element, name, text)) {
        value = StringToInt(text);
        return;
    }
    // The child's presence decides, not its content: an empty one still goes through StringToInt
    // and does not give the default.
    if (TiXmlElement* child = ChildElement(element, name)) {
        value = StringToInt(GetXmlElementText(child));
        return;
    }
    value = defaultValue;
}

void XmlReadText(TiXmlElement* element, const CString& name, CString& value, const CString& defaultValue)
{
    // An empty text written under a non-empty default has its own child element, which keeps it
    // apart from a missing field.
    if (TiXmlElement* child = ChildElement(element, name)) {
        value = UnescapeStoredText(GetXmlElementText(child));
        return;
    }
    value = defaultValue;
}

void XmlReadDate(TiXmlElement* element, const CString& name, COleDateTime& value,
                 const COleDateTime& defaultValue)
{
    CString text;
    if (ReadAttribute(element, name, text)) {
        value = ParseDate(text);
        return;
    }
    if (TiXmlElement* child = ChildElement(element, name)) {
        value = ParseDate(GetXmlElementText(child));
        return;
    }
    value = defaultValue;
}

void XmlReadDateTime(TiXmlElement* element, const CString& name, COleDateTime& value,
                     const COleDateTime& defaultValue)
{
    CString text;
    if (ReadAttribute(element, name, text)) {
        // Must stay the counterpart of FormatDateTime in the writer, as ParseDate is of
        // FormatDate.
        value = TextToDateTime(text);
        return;
    }
    if (TiXmlElement* child = ChildElement(element, name)) {
        value = TextToDateTime(GetXmlElementText(child));
        return;
    }
    value = defaultValue;
}
