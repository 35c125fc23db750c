#pragma once
// How deep TinyXML would nest elements when it parses a text, found by a scan that follows its parser
// step by step without building anything. TinyXML parses nested elements recursively, so a text nesting
// tens of thousands of elements exhausts the stack; the scan tells such a text before TinyXML sees it.

#include <string>

enum class XmlScanEncoding
{
    // TinyXML told the text is UTF-8.
    utf8,
    // TinyXML left to find it: UTF-8 after a byte-order mark or a declaration naming UTF-8 (or none).
    unknown
};

// Whether no element of the text lies deeper than limit levels (the root element is level 1) up to where
// TinyXML would stop. The text ends at its first null byte, as it does for TinyXML.
bool XmlNestsWithin(const std::string& text, int limit, XmlScanEncoding encoding);
