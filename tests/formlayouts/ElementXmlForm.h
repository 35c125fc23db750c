#pragma once
// The XML form of an element in a short text for comparisons: the element's name, its attributes as
// "name=value" in document order, then "|" and its child elements as "name:text".

#include "platform/CString.h"

#include <QString>

#include <memory>

class CTreeEntry;

std::unique_ptr<CTreeEntry> MakeFormLayoutElement(const QString& typeName);

// The element written under a root element "Root", printed.
CString WriteXmlForm(CTreeEntry& element, const CString& elementName);
QString XmlForm(CTreeEntry& element, const CString& elementName);
// Loads the first element of that name below the root of the text; false when there is none.
bool ReadXmlForm(CTreeEntry& element, const QString& text, const CString& elementName);
