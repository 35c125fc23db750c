#pragma once
// How the fields of tree entries look in their XML form. Truth values ("Y"/"N"), ints and dates are
// attributes, texts are child elements holding the stored form of the text. A field equal to its
// default is not written; a reader takes the attribute, then a child element of the same name, then
// the default. All of them accept a null element (writers do nothing, readers give the default).

#include "platform/COleDateTime.h"
#include "platform/CString.h"

class TiXmlElement;

void XmlWriteBool(TiXmlElement* element, const CString& name, bool value, bool defaultValue);
void XmlWriteInt(TiXmlElement* element, const CString& name, int value, int defaultValue);
void XmlWriteText(TiXmlElement* element, const CString& name, const CString& value,
                  const CString& defaultValue);
// Only a valid date is written; there is no default.
void XmlWriteDate(TiXmlElement* element, const CString& name, const COleDateTime& date);
void XmlWriteDateTime(TiXmlElement* element, const CString& name, const COleDateTime& date);

// True exactly when the first character is "1", "Y", "J" or "y"; an empty child element reads false.
void XmlReadBool(TiXmlElement* element, const CString& name, bool& value, bool defaultValue);
void XmlReadInt(TiXmlElement* element, const CString& name, int& value, int defaultValue);
// Texts are read from child elements only.
void XmlReadText(TiXmlElement* element, const CString& name, CString& value, const CString& defaultValue);
// Text that cannot be read gives the parser's invalid date, not the default.
void XmlReadDate(TiXmlElement* element, const CString& name, COleDateTime& value,
                 const COleDateTime& defaultValue);
void XmlReadDateTime(TiXmlElement* element, const CString& name, COleDateTime& value,
                     const COleDateTime& defaultValue);
