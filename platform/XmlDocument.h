#pragma once
// The XML layer over TinyXML: the program's UTF-16 texts go in and out as UTF-8, the encoding of a
// declaration without an encoding attribute. Narrow text that is not valid UTF-8 (files written by old
// versions in the ANSI code page) is read as Windows-1252, so that no character is lost either way.
//
// Lookups by name compare exactly. Every function accepts null nodes and then does nothing or answers
// the neutral value.

#include "platform/CString.h"

#include <tinyxml.h>

#include <memory>
#include <string>

// UTF-8 bytes of a text, as TinyXML takes names and values.
std::string ToXmlString(const CString& text);
// A narrow TinyXML text as UTF-8, or as Windows-1252 when it is not valid UTF-8; empty for null.
CString FromXmlString(const char* text);
CString FromXmlString(const std::string& text);

// Elements nest at most this deep in a parsed document (the root element is level 1): TinyXML parses
// and frees nested elements recursively, and a deeper text would exhaust the stack.
constexpr int kMaxXmlNesting = 1000;

// A document parsed from text; null when TinyXML reports an error or elements nest deeper than
// kMaxXmlNesting, which is told before TinyXML sees the text.
std::unique_ptr<TiXmlDocument> ParseXml(const CString& text);
// A document parsed from the bytes of a file: the encoding follows the declaration (none means UTF-8).
// Null as for ParseXml.
std::unique_ptr<TiXmlDocument> ParseXmlBytes(const std::string& bytes);

// The declaration with version "1.0" and neither encoding nor standalone.
TiXmlDeclaration* AppendXmlDeclaration(TiXmlNode* parent);
// A new element appended as the last child of the parent (also a document); the element when the
// parent is null, which the caller then owns.
TiXmlElement* AppendXmlElement(TiXmlNode* parent, const CString& name);
// Appends an element made elsewhere; the parent takes it over. Null when the parent is null (the
// element is then deleted).
TiXmlElement* LinkXmlElement(TiXmlNode* parent, TiXmlElement* element);
// A new text node appended to the element.
TiXmlText* AppendXmlText(TiXmlElement* element, const CString& text);

TiXmlElement* XmlRootElement(TiXmlDocument* document);
// The first child element of that name; with an empty name, the first child element of any name.
TiXmlElement* XmlFirstChildElement(TiXmlNode* parent, const CString& name = CString());
// The next sibling element of that name; with an empty name, of any name.
TiXmlElement* XmlNextSiblingElement(TiXmlElement* element, const CString& name = CString());
CString XmlElementName(const TiXmlElement* element);

bool HasXmlAttribute(const TiXmlElement* element, const CString& name);
// The attribute's value; empty when it is missing.
CString GetXmlAttribute(const TiXmlElement* element, const CString& name);
void SetXmlAttribute(TiXmlElement* element, const CString& name, const CString& value);
// The element's text (its first child when that is a text node); empty when it has none.
CString GetXmlElementText(const TiXmlElement* element);

// The document printed with an indent of four blanks per level and "\n" after every line.
CString PrintXml(const TiXmlNode* node);
